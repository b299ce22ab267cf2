/*
 * Reads objects from their public address and uploads each one to an address obtained from a
 * callback, so no storage secret is needed here. Uploads and reads check the names first and then
 * make one HttpTransfer call under the limits given at construction. Listing and deleting send
 * nothing and end with 403. The methods change no member after construction.
 */
#include "platform/storage/PresignedUploadStorage.h"

#include <cstdlib>

#include "engine/log/Debug.h"
#include "platform/storage/ObjectKey.h"
#include "platform/storage/SigV4Signer.h"

namespace Platform {

namespace {

constexpr const char* kNeedsSecret = "needs the storage secret, which this client does not hold";

// The transport error comes first because the status is then 0 and would explain nothing.
std::string Reason(const HttpExchange& exchange) {
    if (!exchange.TransportError.empty()) return exchange.TransportError;
    return "HTTP " + std::to_string(exchange.Status);
}

} // namespace

// Trailing slashes are dropped because ObjectUrl adds its own; two at the end would both go.
PresignedUploadStorage::PresignedUploadStorage(std::string publicEndpoint, AddressSource addresses,
                                               HttpRequestLimits limits)
    : endpoint_(std::move(publicEndpoint)), addresses_(std::move(addresses)), limits_(limits) {
    while (!endpoint_.empty() && endpoint_.back() == '/') endpoint_.pop_back();
}

// Empty when all is well. The endpoint is tested at each call rather than in the constructor, so a
// bad one shows as a 400 result and not as an exception.
std::string PresignedUploadStorage::Check(const std::string& bucket, const std::string& key) const {
    if (!HttpTransfer::IsHttpAddress(endpoint_)) return "the store's address must start with http:// or https://";
    std::string why = ObjectKey::ValidateBucket(bucket);
    if (why.empty()) why = ObjectKey::Validate(key);
    return why;
}

std::string PresignedUploadStorage::ObjectUrl(const std::string& bucket, const std::string& key) const {
    return endpoint_ + "/" + SigV4Signer::UriEncode(bucket + "/" + key, false);
}

StorageStatus PresignedUploadStorage::PutObject(const std::string& bucket, const std::string& key,
                                                std::span<const std::uint8_t> body, const std::string& contentType) {
    if (auto why = Check(bucket, key); !why.empty()) return StorageStatus::Failure(400, why);
    // Settled before the address is asked for, because the same type goes to the address source
    // and into the request header. A signature that covers the content type holds only if the two
    // agree.
    const std::string type = contentType.empty() ? "application/octet-stream" : contentType;
    if (!addresses_) return StorageStatus::Failure(403, "no upload addresses can be had");
    const StorageResult<std::string> address = addresses_(bucket, key, type);
    if (!address) {
        Engine::Debug::LogWarning("[ObjectStorage] No upload address for " + key + ": " + address.Error);
        // The source's own status is passed on, so the caller can tell a refusal from a request
        // that got no answer.
        return StorageStatus::Failure(address.StatusCode, address.Error);
    }
    // The limit on body size bounds the store's answer, not the bytes sent.
    const HttpExchange answer = HttpTransfer::Send("PUT", *address, {{"Content-Type", type}}, body, limits_);
    // Any 2xx status is a success and is handed on unchanged.
    if (answer.Answered() && answer.Status >= 200 && answer.Status < 300)
        return StorageStatus::Success(static_cast<int>(answer.Status));
    Engine::Debug::LogWarning("[ObjectStorage] Upload of " + key + " failed: " + Reason(answer));
    // The status is 0 when no HTTP answer came.
    return StorageStatus::Failure(static_cast<int>(answer.Status), Reason(answer));
}

StorageResult<std::vector<std::uint8_t>> PresignedUploadStorage::GetObject(const std::string& bucket,
                                                                           const std::string& key) {
    using Result = StorageResult<std::vector<std::uint8_t>>;
    if (auto why = Check(bucket, key); !why.empty()) return Result::Failure(400, why);
    HttpExchange answer = HttpTransfer::Send("GET", ObjectUrl(bucket, key), {}, {}, limits_);
    // Stricter than the upload: a 206, for example, would carry only part of the object.
    if (!answer.Answered() || answer.Status != 200)
        return Result::Failure(static_cast<int>(answer.Status), Reason(answer));
    return Result::Success(std::move(answer.Body));
}

StorageResult<ObjectMetadata> PresignedUploadStorage::HeadObject(const std::string& bucket, const std::string& key) {
    using Result = StorageResult<ObjectMetadata>;
    if (auto why = Check(bucket, key); !why.empty()) return Result::Failure(400, why);
    const HttpExchange answer = HttpTransfer::Send("HEAD", ObjectUrl(bucket, key), {}, {}, limits_);
    if (!answer.Answered() || answer.Status != 200)
        return Result::Failure(static_cast<int>(answer.Status), Reason(answer));
    ObjectMetadata meta;
    meta.Key = key;
    // Ask in lower case, since HttpTransfer stores header names that way. A header the store left
    // out gives an empty string.
    auto header = [&answer](const char* name) {
        auto it = answer.Headers.find(name);
        return it == answer.Headers.end() ? std::string() : it->second;
    };
    meta.ETag = header("etag");
    meta.ContentType = header("content-type");
    // An absent length header reads as size 0.
    meta.Size = std::strtoull(header("content-length").c_str(), nullptr, 10);
    return Result::Success(std::move(meta));
}

StorageResult<std::vector<ObjectMetadata>> PresignedUploadStorage::ListObjects(const std::string&,
                                                                               const std::string&) {
    return StorageResult<std::vector<ObjectMetadata>>::Failure(403, std::string("listing ") + kNeedsSecret);
}

// Refused before the names are checked, so even an invalid key gets 403 here rather than 400.
StorageStatus PresignedUploadStorage::DeleteObject(const std::string&, const std::string& key) {
    Engine::Debug::LogWarning("[ObjectStorage] Delete of " + key + " refused: it " + kNeedsSecret);
    return StorageStatus::Failure(403, std::string("deleting ") + kNeedsSecret);
}

} // namespace Platform
