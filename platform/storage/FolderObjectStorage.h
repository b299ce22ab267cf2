#pragma once
// The embedded object store: every bucket is a folder under the root, each object a file named by
// its key, with its content type and entity tag beside it. Keys and bucket names are checked
// first (ObjectKey), so nothing outside the root can be read, written or removed.
//
// Layout: <root>/<bucket>/objects/<key> and <root>/<bucket>/meta/<key>.json. Writes are atomic.
// Thread-safe.
#include <mutex>
#include <string>

#include "platform/storage/IObjectStorage.h"

namespace Platform {

class FolderObjectStorage final : public IObjectStorage {
public:
    // The root is created on the first write.
    explicit FolderObjectStorage(std::string rootFolder);

    const std::string& RootFolder() const { return root_; }

    StorageStatus PutObject(const std::string& bucket, const std::string& key, std::span<const std::uint8_t> body,
                            const std::string& contentType) override;
    StorageResult<std::vector<std::uint8_t>> GetObject(const std::string& bucket, const std::string& key) override;
    StorageResult<ObjectMetadata> HeadObject(const std::string& bucket, const std::string& key) override;
    StorageResult<std::vector<ObjectMetadata>> ListObjects(const std::string& bucket,
                                                           const std::string& prefix) override;
    StorageStatus DeleteObject(const std::string& bucket, const std::string& key) override;

private:
    // Empty when bucket and key pass; else a 400 failure already logged.
    StorageStatus Check(const std::string& bucket, const std::string* key, const char* operation) const;
    std::string ObjectPath(const std::string& bucket, const std::string& key) const;
    std::string MetaPath(const std::string& bucket, const std::string& key) const;
    ObjectMetadata ReadMetadata(const std::string& bucket, const std::string& key) const;

    std::string root_;
    mutable std::mutex mutex_;
};

} // namespace Platform
