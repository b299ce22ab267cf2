#pragma once
// The store of a client that holds no storage secret: each upload goes to an address that the
// backend signed for that one key, and reads go anonymously to the objects' public addresses.
// Listing and deleting need the secret, so they are refused here (403) without a request.
#include <functional>
#include <string>

#include "platform/storage/HttpTransfer.h"
#include "platform/storage/IObjectStorage.h"

namespace Platform {

class PresignedUploadStorage final : public IObjectStorage {
public:
    // The signed PUT address of (bucket, key, content type), or why there is none.
    using AddressSource =
        std::function<StorageResult<std::string>(const std::string& bucket, const std::string& key,
                                                 const std::string& contentType)>;

    // `publicEndpoint`: "http(s)://host[:port][/path]", objects at {endpoint}/{bucket}/{key}.
    PresignedUploadStorage(std::string publicEndpoint, AddressSource addresses, HttpRequestLimits limits = {});

    StorageStatus PutObject(const std::string& bucket, const std::string& key, std::span<const std::uint8_t> body,
                            const std::string& contentType) override;
    StorageResult<std::vector<std::uint8_t>> GetObject(const std::string& bucket, const std::string& key) override;
    StorageResult<ObjectMetadata> HeadObject(const std::string& bucket, const std::string& key) override;
    StorageResult<std::vector<ObjectMetadata>> ListObjects(const std::string& bucket,
                                                           const std::string& prefix) override;
    StorageStatus DeleteObject(const std::string& bucket, const std::string& key) override;

    std::string ObjectUrl(const std::string& bucket, const std::string& key) const;

private:
    std::string Check(const std::string& bucket, const std::string& key) const;

    std::string endpoint_;
    AddressSource addresses_;
    HttpRequestLimits limits_;
};

} // namespace Platform
