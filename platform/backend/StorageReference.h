#pragma once
// An object of the backend file storage by path ("uploads/<uid>.jpg"). A value type naming a
// backend client (not owned; it must outlive the reference and its requests). A bad path
// ("..", a backslash, an absolute path) fails every request with InvalidPath.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/tasks/Task.h"
#include "platform/backend/StorageMetadata.h"

namespace Platform {

class CloudBackend;

class StorageReference {
public:
    // Does not own `backend`.
    StorageReference(CloudBackend& backend, std::string_view path);

    StorageReference Child(std::string_view path) const;
    const std::string& Path() const { return path_; }
    // The last segment of the path.
    std::string Name() const;
    bool IsValid() const { return valid_; }

    Engine::Task<StorageMetadata> PutBytesAsync(std::vector<std::uint8_t> bytes, MetadataChange metadata = {}) const;
    // Reads the local file when called; a missing file faults the task with ObjectNotFound.
    Engine::Task<StorageMetadata> PutFileAsync(std::string localPath, MetadataChange metadata = {}) const;
    // Faults with Unknown when the object is larger than `maxDownloadSizeBytes`.
    Engine::Task<std::vector<std::uint8_t>> GetBytesAsync(std::int64_t maxDownloadSizeBytes) const;
    // A "file://" address of the stored object; ObjectNotFound when there is none.
    Engine::Task<std::string> GetDownloadUrlAsync() const;
    Engine::Task<StorageMetadata> GetMetadataAsync() const;
    Engine::Task<void> DeleteAsync() const;

private:
    StorageReference(CloudBackend* backend, std::string path, bool valid)
        : backend_(backend), path_(std::move(path)), valid_(valid) {}

    CloudBackend* backend_; // not owned
    std::string path_;
    bool valid_ = true;
};

} // namespace Platform
