#pragma once
// The embedded web requests: "file://" addresses (as the backend storage hands them out) are read
// from disk; any other scheme answers "Cannot connect to destination host". Tests make addresses
// starting with a prefix fail, answer late (unscaled), or never answer.
#include <memory>
#include <string>
#include <vector>

#include "platform/WebRequest.h"

namespace Platform {

enum class WebFault { Fail, Delay, NeverAnswer };

class FileWebRequest final : public WebRequest {
public:
    FileWebRequest();
    ~FileWebRequest() override;

    void AddFault(std::string urlPrefix, WebFault fault, int delayMs = 0, std::string error = "Request failed");
    void ClearFaults() { faults_.clear(); }
    // Every address asked for, in order.
    const std::vector<std::string>& RequestedUrls() const { return requested_; }

    Engine::Task<WebResponse> GetAsync(std::string url, DownloadProgressHandler progress = {},
                                       Engine::CancellationToken token = {}) override;

    // "file:///a%20b" -> "/a b"; empty for anything that is not a file address.
    static std::string FilePathOf(const std::string& url);

private:
    struct Rule {
        std::string Prefix;
        WebFault Fault;
        int DelayMs;
        std::string Error;
    };
    static WebResponse Fetch(const std::string& url, const DownloadProgressHandler& progress);
    Engine::Task<WebResponse> Delayed(int ms, std::string url, std::string error, DownloadProgressHandler progress,
                                      Engine::CancellationToken token);

    std::vector<Rule> faults_;
    std::vector<std::string> requested_;
    std::vector<std::shared_ptr<void>> neverAnswered_;
};

} // namespace Platform
