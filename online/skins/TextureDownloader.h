#pragma once
// Fetches skin PNGs from their public address, {base}/{file name}, with plain GETs (no
// credentials) and checks what comes back: a bounded size and a PNG that decodes.
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/tasks/Task.h"
#include "engine/ui/UiEvent.h"
#include "online/skins/SkinShareFormat.h"

namespace Platform {
class WebRequest;
}

namespace SkinShare {

class TextureDownloader {
public:
    // Encoded bytes accepted for one file.
    static constexpr std::size_t MaxFileBytes = 32u * 1024 * 1024;

    Engine::UiEvent<std::string, Texture> OnDownloadComplete;
    Engine::UiEvent<std::string, float> OnDownloadProgress;
    Engine::UiEvent<std::string, std::string> OnDownloadError;

    // `bucketAddress` is the public address of the bucket ({endpoint}/{bucket}); the web requests
    // are not owned.
    void Initialize(Platform::WebRequest* web, const std::string& bucketAddress, const std::string& skinsFolder);
    const std::string& BaseUrl() const { return baseUrl_; }
    Engine::Task<Texture> DownloadTextureAsync(std::string fileName);
    Engine::Task<std::optional<std::vector<std::uint8_t>>> DownloadTextureBytesAsync(std::string fileName);
    // None for empty, oversized or undecodable bytes.
    static Texture CreateTextureFromBytes(std::span<const std::uint8_t> bytes, std::string* error = nullptr);

private:
    Platform::WebRequest* web_ = nullptr;
    std::string baseUrl_;
    // A request that answers after the downloader is gone (its manager's scene unloaded) touches nothing.
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

} // namespace SkinShare
