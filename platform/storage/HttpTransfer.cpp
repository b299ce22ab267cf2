/*
 * Runs one libcurl request to its end and gathers status, headers and body in an HttpExchange.
 * libcurl calls WriteBody and WriteHeader from inside curl_easy_perform, on the calling thread, so
 * what they fill can live on Send's stack without a lock. A failed transfer leaves its reason in
 * TransportError and the status at 0, while an HTTP error status counts as an answer. Redirects
 * are not followed, so a 301 comes back as it is.
 */
#include "platform/storage/HttpTransfer.h"

#include <mutex>

#include <curl/curl.h>

namespace Platform {

namespace {

// Overflow records why WriteBody stopped, since curl itself would report only a write error.
struct BodySink {
    std::vector<std::uint8_t>* Body;
    std::size_t Limit;
    bool Overflow = false;
};

std::size_t WriteBody(char* data, std::size_t size, std::size_t count, void* user) {
    auto* sink = static_cast<BodySink*>(user);
    const std::size_t n = size * count;
    // Tested before the insert, so the body never grows past the limit. With a limit of 10 and 8
    // bytes held, 2 more are taken and 3 are refused.
    if (sink->Body->size() + n > sink->Limit) {
        sink->Overflow = true;
        return 0;  // curl ends the transfer
    }
    sink->Body->insert(sink->Body->end(), data, data + n);
    return n;
}

std::string Trim(const std::string& text) {
    const auto begin = text.find_first_not_of(" \t\r\n");
    if (begin == std::string::npos) return {};
    const auto end = text.find_last_not_of(" \t\r\n");
    return text.substr(begin, end - begin + 1);
}

// curl calls this once per header line. The status line and the closing blank line have no colon
// and are dropped; when a name repeats, the last value stays.
std::size_t WriteHeader(char* data, std::size_t size, std::size_t count, void* user) {
    auto* headers = static_cast<std::map<std::string, std::string>*>(user);
    const std::string line(data, size * count);
    const auto colon = line.find(':');
    if (colon != std::string::npos) {
        std::string name = Trim(line.substr(0, colon));
        for (char& c : name)
            if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        (*headers)[name] = Trim(line.substr(colon + 1));
    }
    // Ignored lines must be reported as taken too, or curl ends the transfer.
    return size * count;
}

} // namespace

bool HttpTransfer::IsHttpAddress(const std::string& url) {
    return url.rfind("http://", 0) == 0 || url.rfind("https://", 0) == 0;
}

HttpExchange HttpTransfer::Send(const std::string& method, const std::string& url,
                                const std::vector<std::pair<std::string, std::string>>& headers,
                                std::span<const std::uint8_t> body, const HttpRequestLimits& limits) {
    HttpExchange exchange;
    if (!IsHttpAddress(url)) {
        exchange.TransportError = "not an http:// or https:// address";
        return exchange;
    }
    static std::once_flag once;
    // Global setup must be done before any handle is made; threads that arrive together wait here
    // until it is.
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
    CURL* curl = curl_easy_init();
    if (!curl) {
        exchange.TransportError = "curl_easy_init failed";
        return exchange;
    }
    curl_slist* list = nullptr;
    for (const auto& [name, value] : headers) list = curl_slist_append(list, (name + ": " + value).c_str());
    list = curl_slist_append(list, "Expect:");  // no 100-continue round trip
    BodySink sink{&exchange.Body, limits.MaxBodyBytes};

    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_HTTPHEADER, list);
    // Keeps curl from using signals for timeouts, which is unsuitable with several threads.
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT, limits.TimeoutSeconds);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, limits.ConnectTimeoutSeconds);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, WriteBody);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &sink);
    curl_easy_setopt(curl, CURLOPT_HEADERFUNCTION, WriteHeader);
    curl_easy_setopt(curl, CURLOPT_HEADERDATA, &exchange.Headers);
    if (method == "HEAD") {
        curl_easy_setopt(curl, CURLOPT_NOBODY, 1L);
    } else if (method == "PUT") {
        curl_easy_setopt(curl, CURLOPT_CUSTOMREQUEST, "PUT");
        // curl does not copy these bytes, so `body` must live until the transfer ends. The
        // explicit size lets it hold zero bytes.
        curl_easy_setopt(curl, CURLOPT_POSTFIELDS, reinterpret_cast<const char*>(body.data()));
        curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body.size()));
    } else if (method != "GET") {
        curl_easy_setopt(curl, CURLOPT_CUSTOMREQUEST, method.c_str());
    }
    const CURLcode code = curl_easy_perform(curl);
    // Asked before the curl code, which is also an error in this case but a less telling one.
    if (sink.Overflow) {
        exchange.TransportError = "the answer is longer than " + std::to_string(limits.MaxBodyBytes) + " bytes";
    } else if (code != CURLE_OK) {
        exchange.TransportError = curl_easy_strerror(code);
    } else {
        curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &exchange.Status);
    }
    curl_slist_free_all(list);
    curl_easy_cleanup(curl);
    return exchange;
}

} // namespace Platform
