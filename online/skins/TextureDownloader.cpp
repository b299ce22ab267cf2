/*
 * Downloads skin files by name and turns them into textures, reporting through events as well as
 * to the awaiting caller. Initialize must come first, since it supplies the web requests and the
 * base address. CreateTextureFromBytes checks size and header before decoding, so a bad file is
 * refused before the costly step. The weak reference to alive_ guards the object's members after a
 * wait.
 */
#include "online/skins/TextureDownloader.h"

#include "engine/log/Debug.h"
#include "engine/render/PixelTexture.h"
#include "platform/WebRequest.h"

namespace SkinShare {

using Engine::Debug;

namespace {
// Width and height from the PNG header, before anything is allocated for the pixels.
bool PngSize(std::span<const std::uint8_t> bytes, std::uint32_t& width, std::uint32_t& height) {
    static constexpr std::uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    // The signature takes 8 bytes, the first chunk's length and type 4 each, and width and height
    // 4 each: 24 in all, so the reads at 16 and 20 stay in range.
    if (bytes.size() < 24) return false;
    for (int i = 0; i < 8; ++i)
        if (bytes[i] != kSignature[i]) return false;
    // PNG stores the high byte first: 00 00 04 00 gives 4 << 8 = 1024. Each byte is widened to
    // unsigned 32 bits before shifting, so a high first byte cannot run into a sign bit.
    auto be32 = [&](std::size_t at) {
        return (std::uint32_t(bytes[at]) << 24) | (std::uint32_t(bytes[at + 1]) << 16) |
               (std::uint32_t(bytes[at + 2]) << 8) | std::uint32_t(bytes[at + 3]);
    };
    width = be32(16);
    height = be32(20);
    return true;
}
} // namespace

void TextureDownloader::Initialize(Platform::WebRequest* web, const std::string& bucketAddress,
                                   const std::string& skinsFolder) {
    web_ = web;
    baseUrl_ = bucketAddress + "/" + skinsFolder;
    Debug::Log("[TextureDownloader] Initialized with base URL: " + baseUrl_);
}

Texture TextureDownloader::CreateTextureFromBytes(std::span<const std::uint8_t> bytes, std::string* error) {
    // Refusals go through here, which lets callers pass no `error`; on success the string is left
    // untouched.
    auto fail = [&](const std::string& why) -> Texture {
        if (error) *error = why;
        return nullptr;
    };
    if (bytes.empty()) return fail("Texture bytes are null or empty");
    if (bytes.size() > MaxFileBytes) return fail("File too large: " + std::to_string(bytes.size()) + " bytes");
    std::uint32_t width = 0, height = 0;
    if (!PngSize(bytes, width, height)) return fail("Not a PNG image");
    // A small file can declare a huge image, so the encoded size alone does not bound the memory.
    // At the limit, 4096 x 4096 pixels of four bytes take 64 MiB; a side of 4097 is refused.
    // Comparing as unsigned keeps very large values from turning negative.
    if (width == 0 || height == 0 || width > std::uint32_t(MaxSkinSide) || height > std::uint32_t(MaxSkinSide))
        return fail("Image size " + std::to_string(width) + "x" + std::to_string(height) + " out of bounds");
    auto texture = Engine::PixelTexture::Create(2, 2);
    if (!texture->LoadImage(bytes)) return fail("Image could not be decoded");
    texture->SetWrapMode(Engine::TextureWrapMode::Clamp);
    texture->SetFilterMode(Engine::FilterMode::Bilinear);
    return texture;
}

// Yields the bytes as received, without the PNG checks, and raises no completion event. The name
// is taken by value because the coroutine may outlive the caller's string.
Engine::Task<std::optional<std::vector<std::uint8_t>>> TextureDownloader::DownloadTextureBytesAsync(
    std::string fileName) {
    if (fileName.empty()) {
        Debug::LogError("[TextureDownloader] File name is null or empty");
        co_return std::nullopt;
    }
    if (!web_ || baseUrl_.empty()) {
        Debug::LogError("[TextureDownloader] Not initialized - _baseUrl is null or empty");
        OnDownloadError.Invoke(fileName, "Downloader not initialized");
        co_return std::nullopt;
    }
    const std::string url = baseUrl_ + "/" + fileName;
    // Taken before the wait. A weak reference tells afterwards whether the downloader still
    // exists; a strong copy would keep alive_ from expiring and make the checks below pointless.
    std::weak_ptr<int> alive = alive_;
    Platform::DownloadProgressHandler progress = [this, alive, fileName](float p) {
        if (!alive.expired()) OnDownloadProgress.Invoke(fileName, p);
    };
    Engine::Task<Platform::WebResponse> request = web_->GetAsync(url, std::move(progress));
    Platform::WebResponse response = co_await std::move(request);
    // Has to come before any use of a member or event, as the object may have gone during the
    // wait.
    if (alive.expired()) co_return {};
    if (!response.Success) {
        Debug::LogError("[TextureDownloader] Web request failed: " + response.Error);
        OnDownloadError.Invoke(fileName, response.Error);
        co_return std::nullopt;
    }
    std::optional<std::vector<std::uint8_t>> bytes = std::move(response.Bytes);
    co_return bytes;
}

// A null result covers each kind of failure. All of them raise OnDownloadError too, except when
// the downloader itself has gone.
Engine::Task<Texture> TextureDownloader::DownloadTextureAsync(std::string fileName) {
    if (fileName.empty()) {
        Debug::LogError("[TextureDownloader] File name is null or empty");
        OnDownloadError.Invoke(fileName, "File name is null or empty");
        co_return nullptr;
    }
    if (!web_ || baseUrl_.empty()) {
        Debug::LogError("[TextureDownloader] Not initialized - _baseUrl is null or empty");
        OnDownloadError.Invoke(fileName, "Downloader not initialized");
        co_return nullptr;
    }
    Debug::Log("[TextureDownloader] Starting download: " + fileName);
    const std::string url = baseUrl_ + "/" + fileName;
    Debug::Log("[TextureDownloader] Download URL: " + url);
    std::weak_ptr<int> alive = alive_;
    // The handler can run while this coroutine is suspended, so it carries its own copies of the
    // name and the weak reference.
    Platform::DownloadProgressHandler progress = [this, alive, fileName](float p) {
        if (!alive.expired()) OnDownloadProgress.Invoke(fileName, p);
    };
    Engine::Task<Platform::WebResponse> request = web_->GetAsync(url, std::move(progress));
    Platform::WebResponse response = co_await std::move(request);
    if (alive.expired()) co_return {};
    if (!response.Success) {
        Debug::LogError("[TextureDownloader] Web request failed: " + response.Error);
        OnDownloadError.Invoke(fileName, response.Error);
        co_return nullptr;
    }
    std::string why;
    // A successful response may still carry something other than a usable PNG, so the body is
    // checked before completion is announced.
    Texture texture = CreateTextureFromBytes(response.Bytes, &why);
    if (!texture) {
        Debug::LogError("[TextureDownloader] Download failed: " + fileName + " - " + why + " (" +
                        std::to_string(response.Bytes.size()) + " bytes)");
        OnDownloadError.Invoke(fileName, why);
        co_return nullptr;
    }
    Debug::Log("[TextureDownloader] Download completed: " + fileName + " (" + std::to_string(texture->Width()) + "x" +
               std::to_string(texture->Height()) + ")");
    OnDownloadComplete.Invoke(fileName, texture);
    co_return texture;
}

} // namespace SkinShare
