/*
 * Issues signed upload addresses after checking who asks and what for. The constructor creates
 * signer_ only from settings that validate, and a null signer_ is the lasting sign that every
 * request is refused. IssuePutAddress checks configuration, identity, ownership and signing in
 * that order and stops at the first failure.
 */
#include "platform/backend/UploadAddressService.h"

#include "engine/log/Debug.h"
#include "platform/backend/BackendStore.h"
#include "platform/storage/S3ObjectStorage.h"

namespace Platform {

UploadAddressService::UploadAddressService(BackendStore& store, std::optional<S3Settings> signing, std::string bucket,
                                           KeyRule ownsKey, long lifetimeSeconds, Clock clock)
    : store_(store), bucket_(std::move(bucket)), ownsKey_(std::move(ownsKey)), lifetime_(lifetimeSeconds) {
    if (!signing) {
        Engine::Debug::LogWarning("[Backend] No storage signing settings: upload addresses are refused");
        return;
    }
    if (const std::string why = signing->Validate(); !why.empty()) {
        // The reason names what is missing, never a value.
        Engine::Debug::LogError("[Backend] Storage signing settings unusable (" + why + "): upload addresses are refused");
        return;
    }
    signer_ = std::make_unique<S3ObjectStorage>(std::move(*signing), std::move(clock));
}

// Defined here because the header only forward-declares S3ObjectStorage, and unique_ptr needs the
// complete type to delete it.
UploadAddressService::~UploadAddressService() = default;

StorageResult<std::string> UploadAddressService::IssuePutAddress(const std::string& idToken, const std::string& bucket,
                                                                 const std::string& key,
                                                                 const std::string& contentType) {
    using Result = StorageResult<std::string>;
    if (!signer_) return Result::Failure(503, "uploads are not configured on the backend");
    const std::optional<std::string> uid = store_.VerifyIdToken(idToken);
    if (!uid) {
        Engine::Debug::LogWarning("[Backend] Upload address refused: no valid identity token");
        return Result::Failure(401, "no valid identity token");
    }
    // The order matters: a foreign bucket is refused before the rule is asked, and a missing rule
    // refuses everyone instead of throwing when called.
    if (bucket != bucket_ || !ownsKey_ || !ownsKey_(*uid, key)) {
        Engine::Debug::LogWarning("[Backend] Upload address refused to " + *uid + " for " + bucket + "/" + key);
        return Result::Failure(403, "the key " + key + " is not the caller's");
    }
    std::string address = signer_->PresignedPutAddress(bucket, key, contentType, lifetime_);
    if (address.empty()) return Result::Failure(400, "the key " + key + " cannot be signed");
    // The address is left out of the log, since whoever holds it can upload until it expires.
    Engine::Debug::Log("[Backend] Upload address for " + *uid + ": " + bucket + "/" + key + ", " +
                       std::to_string(lifetime_) + " s");
    return Result::Success(std::move(address));
}

} // namespace Platform
