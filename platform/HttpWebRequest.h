#pragma once
// Web requests over libcurl: "http://" and "https://" addresses are fetched anonymously on a worker
// thread (the main thread never waits on the network); "file://" addresses go to the embedded
// FileWebRequest as before. Answers above the size limit fail instead of filling memory.
#include <memory>
#include <string>

#include "platform/WebRequest.h"
#include "platform/storage/HttpTransfer.h"

namespace Engine {
class WorkerPool;
}

namespace Platform {

class FileWebRequest;

class HttpWebRequest final : public WebRequest {
public:
    explicit HttpWebRequest(HttpRequestLimits limits = {});
    // Waits for the requests still running; destroy it before the main loop's scheduler.
    ~HttpWebRequest() override;

    Engine::Task<WebResponse> GetAsync(std::string url, DownloadProgressHandler progress = {},
                                       Engine::CancellationToken token = {}) override;
    // The status and headers of an address without its body (blocking; any thread).
    WebResponse Head(const std::string& url) const;

private:
    static WebResponse FromExchange(HttpExchange exchange);

    HttpRequestLimits limits_;
    std::unique_ptr<FileWebRequest> files_;
    std::unique_ptr<Engine::WorkerPool> workers_;
};

} // namespace Platform
