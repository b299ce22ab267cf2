/*
 * Names objects in the file storage and turns operations on them into tasks against the backend's
 * store. A path is normalized at construction, and a bad one is remembered in valid_ instead of
 * being thrown. Each request refuses an invalid path and the bucket root, then hands
 * CloudBackend::Call a closure that does the store work. A refusal comes back as a faulted task,
 * so callers handle it where they handle the failures of the request itself.
 */
#include "platform/backend/StorageReference.h"

#include "engine/io/Files.h"
#include "platform/backend/Auth.h"
#include "platform/backend/BackendCall.h"
#include "platform/backend/BackendErrors.h"
#include "platform/backend/BackendStore.h"
#include "platform/backend/DatabasePath.h"
#include "platform/backend/Storage.h"

namespace Platform {

namespace {

template <typename T>
Engine::Task<T> Fail(StorageError code, const std::string& message = {}) {
    return Engine::Task<T>::FromException(std::make_exception_ptr(StorageException(code, message)));
}

// The root of the bucket is a valid reference but not an object.
bool Normalize(std::string_view path, std::string& out) {
    // True for "" and for slashes alone, which all name the root and leave `out` empty.
    bool blank = path.find_first_not_of('/') == std::string_view::npos;
    if (blank) {
        out.clear();
        return true;
    }
    // Leading slashes are dropped before the check, so "/uploads/a.jpg" is treated as
    // "uploads/a.jpg".
    std::string_view trimmed = path;
    while (!trimmed.empty() && trimmed.front() == '/') trimmed.remove_prefix(1);
    return DatabasePath::TryNormalizeObjectPath(trimmed, out);
}

} // namespace

StorageReference::StorageReference(CloudBackend& backend, std::string_view path) : backend_(&backend) {
    valid_ = Normalize(path, path_);
}

// An empty or all-slash `path` makes the result invalid instead of naming this object again.
// Invalidity is inherited: a child of a bad reference stays bad, however good its own segment is.
// Both parts are already normalized, so the private constructor takes the joined path as it is.
StorageReference StorageReference::Child(std::string_view path) const {
    std::string child;
    bool ok = Normalize(path, child) && !child.empty();
    std::string full = path_.empty() ? child : path_ + "/" + child;
    return StorageReference(backend_, full, valid_ && ok);
}

std::string StorageReference::Name() const { return Engine::Files::GetFileName(path_); }

Engine::Task<StorageMetadata> StorageReference::PutBytesAsync(std::vector<std::uint8_t> bytes, MetadataChange metadata) const {
    if (!valid_ || path_.empty()) return Fail<StorageMetadata>(StorageError::InvalidPath);
    // The closure captures copies of the pointer and the path, not `this`, so the reference may be
    // destroyed while the request is pending. The other requests do the same.
    CloudBackend* backend = backend_;
    std::string path = path_;
    return backend->Call<StorageMetadata>(FaultService::Storage, path, AuthOperation::Any,
                                          [backend, path, bytes = std::move(bytes), metadata] {
                                              return backend->Store().PutObject(path, bytes, metadata.ContentType,
                                                                                metadata.CustomMetadata);
                                          });
}

Engine::Task<StorageMetadata> StorageReference::PutFileAsync(std::string localPath, MetadataChange metadata) const {
    // The file is read in full before PutBytesAsync checks the path, so a missing file is reported
    // as ObjectNotFound even when the reference is invalid too.
    auto bytes = Engine::Files::ReadAllBytes(localPath);
    if (!bytes) return Fail<StorageMetadata>(StorageError::ObjectNotFound, "File does not exist: " + localPath);
    return PutBytesAsync(std::move(*bytes), std::move(metadata));
}

Engine::Task<std::vector<std::uint8_t>> StorageReference::GetBytesAsync(std::int64_t maxDownloadSizeBytes) const {
    if (!valid_ || path_.empty()) return Fail<std::vector<std::uint8_t>>(StorageError::InvalidPath);
    CloudBackend* backend = backend_;
    std::string path = path_;
    return backend->Call<std::vector<std::uint8_t>>(
        FaultService::Storage, path, AuthOperation::Any, [backend, path, maxDownloadSizeBytes] {
            auto bytes = backend->Store().GetObject(path);
            // A negative limit means no limit, and an object of exactly the limit passes. The size
            // is checked after the store has returned the whole object, so the limit bounds what
            // the caller receives, not what is loaded.
            if (maxDownloadSizeBytes >= 0 && static_cast<std::int64_t>(bytes.size()) > maxDownloadSizeBytes) {
                throw StorageException(StorageError::Unknown, "The object is larger than the allowed download size.");
            }
            return bytes;
        });
}

Engine::Task<std::string> StorageReference::GetDownloadUrlAsync() const {
    if (!valid_ || path_.empty()) return Fail<std::string>(StorageError::InvalidPath);
    CloudBackend* backend = backend_;
    std::string path = path_;
    return backend->Call<std::string>(FaultService::Storage, path, AuthOperation::Any,
                                      [backend, path] { return backend->Store().DownloadUrl(path); });
}

Engine::Task<StorageMetadata> StorageReference::GetMetadataAsync() const {
    if (!valid_ || path_.empty()) return Fail<StorageMetadata>(StorageError::InvalidPath);
    CloudBackend* backend = backend_;
    std::string path = path_;
    return backend->Call<StorageMetadata>(FaultService::Storage, path, AuthOperation::Any,
                                          [backend, path] { return backend->Store().GetMetadata(path); });
}

Engine::Task<void> StorageReference::DeleteAsync() const {
    if (!valid_ || path_.empty()) return Fail<void>(StorageError::InvalidPath);
    CloudBackend* backend = backend_;
    std::string path = path_;
    return backend->Call<void>(FaultService::Storage, path, AuthOperation::Any,
                               [backend, path] { backend->Store().DeleteObject(path); });
}

StorageReference Storage::ReferenceFromAddress(std::string_view url) const {
    std::string_view bucket = backend_.Options().StorageBucket;
    if (url.substr(0, bucket.size()) == bucket && (url.size() == bucket.size() || url[bucket.size()] == '/')) {
        return StorageReference(backend_, url.substr(bucket.size()));
    }
    // ".." is refused by the path check, which makes this an invalid reference.
    return StorageReference(backend_, "..");
}

} // namespace Platform
