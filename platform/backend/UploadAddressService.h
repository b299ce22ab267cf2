#pragma once
// The backend's side of uploads to the object store: it alone holds the storage secret, and hands
// a signed-in caller a short-lived PUT address for a key that the caller owns, so no client can
// overwrite or delete another player's objects. Without signing settings every request is refused.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/storage/ObjectStorageTypes.h"
#include "platform/storage/S3Settings.h"

namespace Platform {

class BackendStore;
class S3ObjectStorage;

class UploadAddressService {
public:
    // Whether the account `userId` may write `key`.
    using KeyRule = std::function<bool(const std::string& userId, const std::string& key)>;
    using Clock = std::function<std::int64_t()>;  // seconds since 1970-01-01 UTC

    // Does not own `store`, which checks the callers' identity tokens. No `signing`: refuse all.
    UploadAddressService(BackendStore& store, std::optional<S3Settings> signing, std::string bucket, KeyRule ownsKey,
                         long lifetimeSeconds = 300, Clock clock = {});
    ~UploadAddressService();

    // The address, signed for exactly this content type, or 503 (not configured), 401 (no valid
    // token), 403 (another bucket or a key the caller does not own) with the reason.
    StorageResult<std::string> IssuePutAddress(const std::string& idToken, const std::string& bucket,
                                               const std::string& key, const std::string& contentType);
    long LifetimeSeconds() const { return lifetime_; }
    const std::string& Bucket() const { return bucket_; }

private:
    BackendStore& store_;
    std::unique_ptr<S3ObjectStorage> signer_;
    std::string bucket_;
    KeyRule ownsKey_;
    long lifetime_;
};

} // namespace Platform
