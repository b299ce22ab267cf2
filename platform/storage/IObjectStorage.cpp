/*
 * Gives every store a default upload from a file, which reads the whole file into memory and
 * passes it to the store's own PutObject.
 */
#include "platform/storage/IObjectStorage.h"

#include "engine/io/Files.h"

namespace Platform {

StorageStatus IObjectStorage::PutObjectFromFile(const std::string& bucket, const std::string& key,
                                                const std::string& filePath, const std::string& contentType) {
    auto bytes = Engine::Files::ReadAllBytes(filePath);
    if (!bytes) return StorageStatus::Failure(0, bytes.Error);
    return PutObject(bucket, key, *bytes, contentType);
}

} // namespace Platform
