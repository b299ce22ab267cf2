#pragma once
// An S3-compatible object store: objects named by bucket and key, with a content type and an
// entity tag. Calls block until the store answers and are safe to make from worker threads; game
// code runs them through the engine's worker pool so the main thread never waits on them.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "platform/storage/ObjectStorageTypes.h"

namespace Platform {

class IObjectStorage {
public:
    virtual ~IObjectStorage() = default;

    virtual StorageStatus PutObject(const std::string& bucket, const std::string& key,
                                    std::span<const std::uint8_t> body, const std::string& contentType) = 0;
    // The file's bytes as the body; a missing file fails with status 0 and the file's error.
    virtual StorageStatus PutObjectFromFile(const std::string& bucket, const std::string& key,
                                            const std::string& filePath, const std::string& contentType);
    virtual StorageResult<std::vector<std::uint8_t>> GetObject(const std::string& bucket, const std::string& key) = 0;
    // 404 when there is no such object.
    virtual StorageResult<ObjectMetadata> HeadObject(const std::string& bucket, const std::string& key) = 0;
    // Every object whose key starts with `prefix`, in key order.
    virtual StorageResult<std::vector<ObjectMetadata>> ListObjects(const std::string& bucket,
                                                                   const std::string& prefix) = 0;
    // Deleting an object that is not there succeeds, as it does on S3.
    virtual StorageStatus DeleteObject(const std::string& bucket, const std::string& key) = 0;
};

} // namespace Platform
