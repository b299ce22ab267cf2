/*
 * Answers web requests from the local disk, with scripted faults in front of the read. GetAsync
 * logs the address, lets the fault rules decide, and then returns a task that never completes,
 * hands over to Delayed, or answers at once. Unless a fault replaces the answer, both paths end in
 * Fetch, which turns the address into a path and the file into an HTTP-like response.
 */
#include "platform/FileWebRequest.h"

#include "engine/io/Files.h"
#include "engine/tasks/TaskCompletionSource.h"
#include "engine/tasks/Waits.h"

namespace Platform {

FileWebRequest::FileWebRequest() = default;
FileWebRequest::~FileWebRequest() = default;

void FileWebRequest::AddFault(std::string urlPrefix, WebFault fault, int delayMs, std::string error) {
    faults_.push_back({std::move(urlPrefix), fault, delayMs, std::move(error)});
}

std::string FileWebRequest::FilePathOf(const std::string& url) {
    static const std::string scheme = "file://";
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    if (url.rfind(scheme, 0) != 0) return {};
    std::string path;
    for (std::size_t i = scheme.size(); i < url.size(); ++i) {
        char c = url[i];
        // An escape needs two characters after the '%'. A cut-off one such as "%4" at the end, or
        // one with non-hex digits, is kept literally.
        if (c == '%' && i + 2 < url.size()) {
            auto hex = [](char h) -> int {
                if (h >= '0' && h <= '9') return h - '0';
                if (h >= 'a' && h <= 'f') return h - 'a' + 10;
                if (h >= 'A' && h <= 'F') return h - 'A' + 10;
                return -1;
            };
            int hi = hex(url[i + 1]), lo = hex(url[i + 2]);
            if (hi >= 0 && lo >= 0) {
                // "%20" gives 2 * 16 + 0 = 32, a space; skipping two here and one in the loop
                // passes the whole escape.
                path += static_cast<char>(hi * 16 + lo);
                i += 2;
                continue;
            }
        }
        path += c;
    }
    // A NUL smuggled in by escaping would cut the path short at the system call.
    if (path.find('\0') != std::string::npos) return {};
    return path;
}

WebResponse FileWebRequest::Fetch(const std::string& url, const DownloadProgressHandler& progress) {
    WebResponse response;
    std::string path = FilePathOf(url);
    if (path.empty()) {
        response.Error = "Cannot connect to destination host";
        return response;
    }
    if (progress) progress(0.0f);
    auto bytes = Engine::Files::ReadAllBytes(path);
    if (!bytes) {
        response.StatusCode = 404;
        response.Error = "HTTP/1.1 404 Not Found";
        return response;
    }
    response.Success = true;
    response.StatusCode = 200;
    response.Bytes = std::move(*bytes);
    std::string ext = Engine::Files::GetExtension(path);
    response.ContentType = ext == ".png" ? "image/png"
                         : (ext == ".jpg" || ext == ".jpeg") ? "image/jpeg"
                         : ext == ".json" ? "application/json"
                                          : "application/octet-stream";
    if (progress) progress(1.0f);
    return response;
}

// Text and handler are taken by value because the coroutine outlives the call that started it. An
// empty error means the wait ends in a normal read.
Engine::Task<WebResponse> FileWebRequest::Delayed(int ms, std::string url, std::string error,
                                                  DownloadProgressHandler progress, Engine::CancellationToken token) {
    co_await Engine::Delay(ms, token, true);
    if (!error.empty()) {
        WebResponse failed;
        failed.Error = error;
        co_return failed;
    }
    co_return Fetch(url, progress);
}

Engine::Task<WebResponse> FileWebRequest::GetAsync(std::string url, DownloadProgressHandler progress,
                                                   Engine::CancellationToken token) {
    // Logged before the cancellation check, so cancelled requests appear in RequestedUrls too.
    requested_.push_back(url);
    if (token.IsCancellationRequested()) return Engine::Task<WebResponse>::FromCanceled();
    int delay = 0;
    std::string error;
    // Matching rules add up: the longest delay and the first failure text win, whatever their
    // order. A 100 ms Delay and a Fail with 50 ms give a failure after 100 ms. A matching
    // NeverAnswer ends the search at once.
    for (const auto& rule : faults_) {
        if (url.rfind(rule.Prefix, 0) != 0) continue;
        if (rule.Fault == WebFault::NeverAnswer) {
            auto source = std::make_shared<Engine::TaskCompletionSource<WebResponse>>();
            // Holding the source keeps the unanswered task's other end alive as long as this
            // object.
            neverAnswered_.push_back(source);
            return source->Task();
        }
        delay = std::max(delay, rule.DelayMs);
        if (rule.Fault == WebFault::Fail && error.empty()) error = rule.Error;
    }
    if (delay > 0) return Delayed(delay, std::move(url), std::move(error), std::move(progress), token);
    if (!error.empty()) {
        WebResponse failed;
        failed.Error = error;
        return Engine::Task<WebResponse>::FromResult(std::move(failed));
    }
    // The file is read on the calling thread, so progress has been reported before the caller gets
    // the task.
    return Engine::Task<WebResponse>::FromResult(Fetch(url, progress));
}

} // namespace Platform
