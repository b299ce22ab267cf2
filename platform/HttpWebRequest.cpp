/*
 * Routes a request by its address: HTTP addresses run as blocking transfers on a worker pool, the
 * rest goes to the embedded file requests. FromExchange turns a finished transfer into the
 * response, for GetAsync and the blocking Head alike.
 */
#include "platform/HttpWebRequest.h"

#include "engine/tasks/WorkerPool.h"
#include "platform/FileWebRequest.h"

namespace Platform {

HttpWebRequest::HttpWebRequest(HttpRequestLimits limits)
    : limits_(limits), files_(std::make_unique<FileWebRequest>()), workers_(std::make_unique<Engine::WorkerPool>(2)) {}

// Defined here because the header only forward-declares the two owned types, and unique_ptr needs
// them complete to delete them.
HttpWebRequest::~HttpWebRequest() = default;

WebResponse HttpWebRequest::FromExchange(HttpExchange exchange) {
    WebResponse response;
    response.StatusCode = exchange.Status;
    // A transport error outranks any status already received, so callers see status 0 with the
    // error text.
    if (!exchange.TransportError.empty()) {
        response.StatusCode = 0;
        response.Error = exchange.TransportError;
        return response;
    }
    // Set before the status check, so a refused request still tells its content type.
    if (auto it = exchange.Headers.find("content-type"); it != exchange.Headers.end()) response.ContentType = it->second;
    // Outside 200 to 299 the body is dropped: a 404 gives "HTTP/1.1 404" and no bytes.
    if (exchange.Status < 200 || exchange.Status >= 300) {
        response.Error = "HTTP/1.1 " + std::to_string(exchange.Status);
        return response;
    }
    response.Success = true;
    response.Bytes = std::move(exchange.Body);
    return response;
}

WebResponse HttpWebRequest::Head(const std::string& url) const {
    return FromExchange(HttpTransfer::Send("HEAD", url, {}, {}, limits_));
}

Engine::Task<WebResponse> HttpWebRequest::GetAsync(std::string url, DownloadProgressHandler progress,
                                                   Engine::CancellationToken token) {
    if (!HttpTransfer::IsHttpAddress(url)) {
        Engine::Task<WebResponse> reading = files_->GetAsync(std::move(url), std::move(progress), token);
        WebResponse read = co_await std::move(reading);
        co_return read;
    }
    if (token.IsCancellationRequested()) throw Engine::OperationCanceledException();
    if (progress) progress(0.0f);
    const HttpRequestLimits limits = limits_;
    // The job captures copies, so the worker thread uses no members of this object.
    Engine::Task<HttpExchange> fetching =
        workers_->Run([url, limits] { return HttpTransfer::Send("GET", url, {}, {}, limits); });
    HttpExchange exchange = co_await std::move(fetching);
    // The transfer is not given the token. A cancel during it takes effect only here, once the
    // transfer has ended, and its result is discarded.
    if (token.IsCancellationRequested()) throw Engine::OperationCanceledException();
    WebResponse response = FromExchange(std::move(exchange));
    if (progress && response.Success) progress(1.0f);
    co_return response;
}

} // namespace Platform
