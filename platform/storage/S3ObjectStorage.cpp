#include "platform/storage/S3ObjectStorage.h"

#include <chrono>
#include <cstdlib>
#include <optional>
#include <mutex>

#include <curl/curl.h>

#include "engine/log/Debug.h"
#include "platform/storage/ObjectKey.h"
#include "platform/storage/SigV4Signer.h"

namespace Platform {

namespace {

void InitCurlOnce() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

std::string Lower(std::string text) {
    for (char& c : text)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return text;
}

std::string Trim(const std::string& text) {
    const auto begin = text.find_first_not_of(" \t\r\n");
    if (begin == std::string::npos) return {};
    const auto end = text.find_last_not_of(" \t\r\n");
    return text.substr(begin, end - begin + 1);
}

std::string XmlUnescape(const std::string& text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '&') {
            out += text[i];
            continue;
        }
        static const std::pair<const char*, char> entities[] = {
            {"&amp;", '&'}, {"&lt;", '<'}, {"&gt;", '>'}, {"&quot;", '"'}, {"&apos;", '\''}};
        bool matched = false;
        for (const auto& [name, c] : entities) {
            const std::size_t n = std::char_traits<char>::length(name);
            if (text.compare(i, n, name) == 0) {
                out += c;
                i += n - 1;
                matched = true;
                break;
            }
        }
        if (!matched) out += '&';
    }
    return out;
}

// The text of the first <tag>...</tag> at or after `from`; `from` moves past it.
std::optional<std::string> XmlElement(const std::string& xml, const std::string& tag, std::size_t& from,
                                      std::size_t limit = std::string::npos) {
    const std::string open = "<" + tag + ">";
    const std::string close = "</" + tag + ">";
    const std::size_t start = xml.find(open, from);
    if (start == std::string::npos || start >= limit) return std::nullopt;
    const std::size_t end = xml.find(close, start + open.size());
    if (end == std::string::npos) return std::nullopt;
    from = end + close.size();
    return XmlUnescape(xml.substr(start + open.size(), end - start - open.size()));
}

std::size_t WriteBody(char* data, std::size_t size, std::size_t count, void* user) {
    static_cast<std::string*>(user)->append(data, size * count);
    return size * count;
}

std::size_t WriteHeader(char* data, std::size_t size, std::size_t count, void* user) {
    auto* headers = static_cast<std::map<std::string, std::string>*>(user);
    const std::string line(data, size * count);
    const auto colon = line.find(':');
    if (colon != std::string::npos) (*headers)[Lower(Trim(line.substr(0, colon)))] = Trim(line.substr(colon + 1));
    return size * count;
}

} // namespace

S3ObjectStorage::S3ObjectStorage(S3Settings settings, Clock clock)
    : settings_(std::move(settings)), clock_(std::move(clock)) {
    InitCurlOnce();
    if (!clock_) {
        clock_ = [] {
            return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
                .count();
        };
    }
    settingsProblem_ = settings_.Validate();
    if (!settingsProblem_.empty()) {
        Engine::Debug::LogError("[ObjectStorage] S3 settings unusable: " + settingsProblem_);
        return;
    }
    std::string rest = settings_.Endpoint.substr(settings_.Endpoint.find("://") + 3);
    const auto slash = rest.find('/');
    host_ = rest.substr(0, slash);
    basePath_ = slash == std::string::npos ? "" : rest.substr(slash);
    while (!basePath_.empty() && basePath_.back() == '/') basePath_.pop_back();
    // The default port is not part of the Host header curl sends.
    const bool https = settings_.Endpoint.rfind("https://", 0) == 0;
    const std::string defaultPort = https ? ":443" : ":80";
    if (host_.size() > defaultPort.size() && host_.compare(host_.size() - defaultPort.size(), defaultPort.size(), defaultPort) == 0)
        host_.resize(host_.size() - defaultPort.size());
}

std::string S3ObjectStorage::Check(const std::string& bucket, const std::string* key) const {
    if (!settingsProblem_.empty()) return "S3 settings unusable: " + settingsProblem_;
    std::string why = ObjectKey::ValidateBucket(bucket);
    if (why.empty() && key) why = ObjectKey::Validate(*key);
    return why;
}

std::string S3ObjectStorage::ObjectUrl(const std::string& bucket, const std::string& key) const {
    const std::string scheme = settings_.Endpoint.substr(0, settings_.Endpoint.find("://") + 3);
    return scheme + host_ + SigV4Signer::UriEncode(basePath_ + "/" + bucket + "/" + key, false);
}

std::string S3ObjectStorage::PresignedPutAddress(const std::string& bucket, const std::string& key,
                                                 const std::string& contentType, long lifetimeSeconds) const {
    if (!Check(bucket, &key).empty() || lifetimeSeconds <= 0) return {};
    SigningRequest request;
    request.Method = "PUT";
    request.Path = basePath_ + "/" + bucket + "/" + key;
    request.Headers = {{"host", host_}};
    if (!contentType.empty()) request.Headers.emplace_back("content-type", contentType);
    const SigningRequest signedRequest =
        SigV4Signer::Presigned(request, settings_.AccessKeyId, settings_.SecretAccessKey, SigV4Signer::AmzDate(clock_()),
                               settings_.Region, "s3", lifetimeSeconds, settings_.SessionToken);
    const std::string scheme = settings_.Endpoint.substr(0, settings_.Endpoint.find("://") + 3);
    return scheme + host_ + SigV4Signer::UriEncode(request.Path, false) + "?" +
           SigV4Signer::CanonicalQuery(signedRequest);
}

S3ObjectStorage::Response S3ObjectStorage::Send(const std::string& method, const std::string& path,
                                                const std::vector<std::pair<std::string, std::string>>& query,
                                                std::span<const std::uint8_t> body,
                                                const std::string& contentType) const {
    Response response;
    const std::string amzDate = SigV4Signer::AmzDate(clock_());
    SigningRequest request;
    request.Method = method;
    request.Path = path;
    request.Query = query;
    request.PayloadHash = SigV4Signer::PayloadHash(
        std::string_view(reinterpret_cast<const char*>(body.data()), body.size()));
    request.Headers = {{"host", host_}, {"x-amz-content-sha256", request.PayloadHash}, {"x-amz-date", amzDate}};
    if (!contentType.empty()) request.Headers.emplace_back("content-type", contentType);
    if (!settings_.SessionToken.empty()) request.Headers.emplace_back("x-amz-security-token", settings_.SessionToken);
    const std::string authorization = SigV4Signer::Authorization(request, settings_.AccessKeyId,
                                                                 settings_.SecretAccessKey, amzDate, settings_.Region, "s3");

    std::string url = settings_.Endpoint.substr(0, settings_.Endpoint.find("://") + 3) + host_ +
                      SigV4Signer::UriEncode(path, false);
    const std::string canonicalQuery = SigV4Signer::CanonicalQuery(request);
    if (!canonicalQuery.empty()) url += "?" + canonicalQuery;

    CURL* curl = curl_easy_init();
    if (!curl) {
        response.TransportError = "curl_easy_init failed";
        return response;
    }
    curl_slist* headers = nullptr;
    for (const auto& [name, value] : request.Headers) {
        if (name == "host") continue;  // curl writes the same Host itself
        headers = curl_slist_append(headers, (name + ": " + value).c_str());
    }
    headers = curl_slist_append(headers, ("Authorization: " + authorization).c_str());
    headers = curl_slist_append(headers, "Expect:");  // no 100-continue round trip
    if (contentType.empty()) headers = curl_slist_append(headers, "Content-Type:");  // nothing unsigned

    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT, settings_.TimeoutSeconds);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, settings_.ConnectTimeoutSeconds);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, WriteBody);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &response.Body);
    curl_easy_setopt(curl, CURLOPT_HEADERFUNCTION, WriteHeader);
    curl_easy_setopt(curl, CURLOPT_HEADERDATA, &response.Headers);
    if (method == "HEAD") {
        curl_easy_setopt(curl, CURLOPT_NOBODY, 1L);
    } else if (method == "PUT") {
        curl_easy_setopt(curl, CURLOPT_CUSTOMREQUEST, "PUT");
        curl_easy_setopt(curl, CURLOPT_POSTFIELDS, reinterpret_cast<const char*>(body.data()));
        curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body.size()));
    } else if (method != "GET") {
        curl_easy_setopt(curl, CURLOPT_CUSTOMREQUEST, method.c_str());
    }
    const CURLcode code = curl_easy_perform(curl);
    if (code != CURLE_OK) {
        response.TransportError = curl_easy_strerror(code);
    } else {
        curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &response.Status);
    }
    curl_slist_free_all(headers);
    curl_easy_cleanup(curl);
    return response;
}

StorageStatus S3ObjectStorage::Refusal(const Response& response, const char* operation, const std::string& key) const {
    std::string reason;
    if (!response.TransportError.empty()) {
        reason = response.TransportError;
    } else {
        std::size_t at = 0;
        auto code = XmlElement(response.Body, "Code", at);
        at = 0;
        auto message = XmlElement(response.Body, "Message", at);
        reason = "HTTP " + std::to_string(response.Status);
        if (code) reason += " " + *code;
        if (message) reason += ": " + *message;
    }
    const int status = static_cast<int>(response.Status);
    // A missing object is an answer, not a fault: HeadObject callers test for it quietly.
    if (status != 404) Engine::Debug::LogWarning(std::string("[ObjectStorage] ") + operation + " " + key + " failed: " + reason);
    return StorageStatus::Failure(status, reason);
}

StorageStatus S3ObjectStorage::PutObject(const std::string& bucket, const std::string& key,
                                         std::span<const std::uint8_t> body, const std::string& contentType) {
    if (auto why = Check(bucket, &key); !why.empty()) return StorageStatus::Failure(400, why);
    const Response r = Send("PUT", basePath_ + "/" + bucket + "/" + key, {}, body,
                            contentType.empty() ? "application/octet-stream" : contentType);
    if (r.TransportError.empty() && r.Status >= 200 && r.Status < 300) return StorageStatus::Success(static_cast<int>(r.Status));
    return Refusal(r, "PutObject", key);
}

StorageResult<std::vector<std::uint8_t>> S3ObjectStorage::GetObject(const std::string& bucket, const std::string& key) {
    using Result = StorageResult<std::vector<std::uint8_t>>;
    if (auto why = Check(bucket, &key); !why.empty()) return Result::Failure(400, why);
    const Response r = Send("GET", basePath_ + "/" + bucket + "/" + key, {}, {}, {});
    if (!r.TransportError.empty() || r.Status != 200) return Result::Failure(Refusal(r, "GetObject", key));
    return Result::Success(std::vector<std::uint8_t>(r.Body.begin(), r.Body.end()));
}

StorageResult<ObjectMetadata> S3ObjectStorage::HeadObject(const std::string& bucket, const std::string& key) {
    using Result = StorageResult<ObjectMetadata>;
    if (auto why = Check(bucket, &key); !why.empty()) return Result::Failure(400, why);
    const Response r = Send("HEAD", basePath_ + "/" + bucket + "/" + key, {}, {}, {});
    if (!r.TransportError.empty() || r.Status != 200) return Result::Failure(Refusal(r, "HeadObject", key));
    ObjectMetadata meta;
    meta.Key = key;
    auto header = [&r](const char* name) {
        auto it = r.Headers.find(name);
        return it == r.Headers.end() ? std::string() : it->second;
    };
    meta.ETag = header("etag");
    meta.ContentType = header("content-type");
    const std::string length = header("content-length");
    meta.Size = length.empty() ? 0 : std::strtoull(length.c_str(), nullptr, 10);
    return Result::Success(std::move(meta));
}

StorageResult<std::vector<ObjectMetadata>> S3ObjectStorage::ListObjects(const std::string& bucket,
                                                                        const std::string& prefix) {
    using Result = StorageResult<std::vector<ObjectMetadata>>;
    if (auto why = Check(bucket, nullptr); !why.empty()) return Result::Failure(400, why);
    std::vector<ObjectMetadata> list;
    std::string token;
    // Pages of up to 1000 keys; the bound keeps a misbehaving server from looping us forever.
    for (int page = 0; page < 10000; ++page) {
        std::vector<std::pair<std::string, std::string>> query{{"list-type", "2"}, {"prefix", prefix}};
        if (!token.empty()) query.emplace_back("continuation-token", token);
        const Response r = Send("GET", basePath_ + "/" + bucket, query, {}, {});
        if (!r.TransportError.empty() || r.Status != 200) return Result::Failure(Refusal(r, "ListObjects", prefix));
        std::size_t at = 0;
        for (;;) {
            std::size_t contents = at;
            auto block = XmlElement(r.Body, "Contents", contents);
            if (!block) break;
            at = contents;
            std::size_t inner = 0;
            ObjectMetadata meta;
            if (auto k = XmlElement(*block, "Key", inner)) meta.Key = *k;
            inner = 0;
            if (auto s = XmlElement(*block, "Size", inner)) meta.Size = std::strtoull(s->c_str(), nullptr, 10);
            inner = 0;
            if (auto e = XmlElement(*block, "ETag", inner)) meta.ETag = *e;
            list.push_back(std::move(meta));
        }
        std::size_t flag = 0;
        auto truncated = XmlElement(r.Body, "IsTruncated", flag);
        flag = 0;
        auto next = XmlElement(r.Body, "NextContinuationToken", flag);
        if (!truncated || *truncated != "true" || !next || next->empty()) return Result::Success(std::move(list));
        token = *next;
    }
    return Result::Failure(500, "listing did not end");
}

StorageStatus S3ObjectStorage::DeleteObject(const std::string& bucket, const std::string& key) {
    if (auto why = Check(bucket, &key); !why.empty()) return StorageStatus::Failure(400, why);
    const Response r = Send("DELETE", basePath_ + "/" + bucket + "/" + key, {}, {}, {});
    if (r.TransportError.empty() && (r.Status == 204 || r.Status == 200 || r.Status == 404))
        return StorageStatus::Success(static_cast<int>(r.Status));
    return Refusal(r, "DeleteObject", key);
}

} // namespace Platform
