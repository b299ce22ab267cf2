#pragma once
// Writes skin textures as PNG objects {skins folder}/{file name} into the object store, straight
// from memory, so overlapping uploads never share a file and a failure leaves nothing behind.
// The store comes configured from the program; the uploader holds no credentials.
#include <memory>
#include <string>
#include <vector>

#include "engine/tasks/Task.h"
#include "engine/ui/UiEvent.h"
#include "online/skins/SkinShareFormat.h"

namespace Engine {
class WorkerPool;
}

namespace Platform {
class IObjectStorage;
struct StorageStatus;
}

namespace SkinShare {

class TextureUploader {
public:
    Engine::UiEvent<std::string> OnUploadComplete;
    Engine::UiEvent<std::string, std::string> OnUploadError;

    // The store is not owned and must outlive the uploader. With `workers` (not owned; it must go
    // before the store) each store call runs on a worker, so a store across the network never
    // holds up the main thread; without, calls run on the caller's thread.
    void Initialize(Platform::IObjectStorage* storage, std::string bucketName, std::string skinsFolder,
                    Engine::WorkerPool* workers = nullptr);
    Engine::Task<bool> UploadTextureAsync(Texture texture, std::string fileName);
    Engine::Task<bool> UploadTextureBytesAsync(std::vector<std::uint8_t> textureBytes, std::string fileName);
    Engine::Task<bool> FileExistsAsync(std::string fileName);
    Engine::Task<bool> DeleteFileAsync(std::string fileName);
    // A readable RGBA copy of a texture whose pixels the processor cannot read back; the source stays.
    static Texture CreateReadableTexture(const Texture& source);
    std::string KeyOf(const std::string& fileName) const { return skinsFolder_ + "/" + fileName; }

private:
    Engine::Task<bool> Put(std::vector<std::uint8_t> bytes, std::string fileName);
    Engine::Task<Platform::StorageStatus> PutObject(std::vector<std::uint8_t> bytes, std::string key);
    Platform::IObjectStorage* storage_ = nullptr;
    Engine::WorkerPool* workers_ = nullptr;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0); // a store call that ends after the uploader finds it gone
    std::string bucketName_;
    std::string skinsFolder_ = "Content/Skins";
};

} // namespace SkinShare
