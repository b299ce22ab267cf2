#pragma once
// One plain HTTP exchange over libcurl, for addresses that need no signing of ours: the public
// address of a stored object, or an upload address the backend signed. Blocks until it ends; each
// call has its own handle, so worker threads may call it at once.
#include <cstdint>
#include <map>
#include <span>
#include <string>
#include <utility>
#include <vector>

namespace Platform {

struct HttpExchange {
    long Status = 0;             // 0 when no HTTP answer came
    std::string TransportError;  // why no answer came
    std::map<std::string, std::string> Headers;  // lower-case names
    std::vector<std::uint8_t> Body;

    bool Answered() const { return TransportError.empty() && Status != 0; }
};

struct HttpRequestLimits {
    long TimeoutSeconds = 60;
    long ConnectTimeoutSeconds = 10;
    std::size_t MaxBodyBytes = 64u << 20;  // a longer answer is cut off and reported as a failure
};

class HttpTransfer {
public:
    // `method` is "GET", "HEAD", "PUT" or "DELETE"; only http:// and https:// addresses are sent.
    static HttpExchange Send(const std::string& method, const std::string& url,
                             const std::vector<std::pair<std::string, std::string>>& headers,
                             std::span<const std::uint8_t> body, const HttpRequestLimits& limits = {});
    static bool IsHttpAddress(const std::string& url);
};

} // namespace Platform
