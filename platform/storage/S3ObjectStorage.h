#pragma once
// The real object-store client: the S3 HTTP protocol over libcurl, path-style addressing
// ({endpoint}/{bucket}/{key}), every request signed with signature version 4. Each call makes its
// own curl handle, so calls from several worker threads do not share state. The clock that dates
// the signatures is injectable.
#include <cstdint>
#include <functional>
#include <map>
#include <string>

#include "platform/storage/IObjectStorage.h"
#include "platform/storage/S3Settings.h"

namespace Platform {

class S3ObjectStorage final : public IObjectStorage {
public:
    using Clock = std::function<std::int64_t()>;  // seconds since 1970-01-01 UTC

    // Settings that do not pass S3Settings::Validate make every call fail (logged once here).
    explicit S3ObjectStorage(S3Settings settings, Clock clock = {});

    const S3Settings& Settings() const { return settings_; }

    StorageStatus PutObject(const std::string& bucket, const std::string& key, std::span<const std::uint8_t> body,
                            const std::string& contentType) override;
    StorageResult<std::vector<std::uint8_t>> GetObject(const std::string& bucket, const std::string& key) override;
    StorageResult<ObjectMetadata> HeadObject(const std::string& bucket, const std::string& key) override;
    StorageResult<std::vector<ObjectMetadata>> ListObjects(const std::string& bucket,
                                                           const std::string& prefix) override;
    StorageStatus DeleteObject(const std::string& bucket, const std::string& key) override;

    // An address through which anyone may PUT this one object, with exactly this content type,
    // for `lifetimeSeconds` from now, without the secret; empty when the settings or names do not
    // pass. Only a service that decides who may write the key should hand it out.
    std::string PresignedPutAddress(const std::string& bucket, const std::string& key,
                                    const std::string& contentType, long lifetimeSeconds) const;

    // The public address of an object ({endpoint}/{bucket}/{key}, key segments encoded).
    std::string ObjectUrl(const std::string& bucket, const std::string& key) const;

private:
    struct Response {
        long Status = 0;
        std::string TransportError;  // set when no HTTP answer came
        std::map<std::string, std::string> Headers;  // lower-case names
        std::string Body;
    };

    Response Send(const std::string& method, const std::string& path,
                  const std::vector<std::pair<std::string, std::string>>& query, std::span<const std::uint8_t> body,
                  const std::string& contentType) const;
    StorageStatus Refusal(const Response& response, const char* operation, const std::string& key) const;
    std::string Check(const std::string& bucket, const std::string* key) const;

    S3Settings settings_;
    std::string settingsProblem_;
    Clock clock_;
    std::string host_;      // host[:port] as sent in the Host header
    std::string basePath_;  // path of the endpoint, without a trailing '/'
};

} // namespace Platform
