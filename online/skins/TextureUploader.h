#pragma once
// Writes skin textures as PNG objects {skins folder}/{file name} into the object store, straight
// from memory, so overlapping uploads never share a file and a failure leaves nothing behind.
// The store comes configured from the program; the uploader holds no credentials.
#include <string>
#include <vector>

#include "engine/tasks/Task.h"
#include "engine/ui/UiEvent.h"
#include "online/skins/SkinShareFormat.h"

namespace Platform {
class IObjectStorage;
}

namespace SkinShare {

class TextureUploader {
public:
    Engine::UiEvent<std::string> OnUploadComplete;
    Engine::UiEvent<std::string, std::string> OnUploadError;

    // The store is not owned and must outlive the uploader.
    void Initialize(Platform::IObjectStorage* storage, std::string bucketName, std::string skinsFolder);
    Engine::Task<bool> UploadTextureAsync(Texture texture, std::string fileName);
    Engine::Task<bool> UploadTextureBytesAsync(std::vector<std::uint8_t> textureBytes, std::string fileName);
    Engine::Task<bool> FileExistsAsync(std::string fileName);
    Engine::Task<bool> DeleteFileAsync(std::string fileName);
    // A readable RGBA copy of a texture whose pixels the processor cannot read back; the source stays.
    static Texture CreateReadableTexture(const Texture& source);
    std::string KeyOf(const std::string& fileName) const { return skinsFolder_ + "/" + fileName; }

private:
    bool Put(const std::vector<std::uint8_t>& bytes, const std::string& fileName);
    Platform::IObjectStorage* storage_ = nullptr;
    std::string bucketName_;
    std::string skinsFolder_ = "Content/Skins";
};

} // namespace SkinShare
