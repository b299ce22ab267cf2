#pragma once
// A texture whose pixels game code reads and writes (the paint bake, the skins), saved and loaded
// as PNG. Changes are kept at once; Apply is recorded so tests can see the upload was asked for.
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/render/Texture.h"

namespace Engine {

class PixelTexture : public Texture {
public:
    // Every pixel transparent black. Sizes outside 1..MaxSize become 1 with an error.
    PixelTexture(int width, int height, std::string name = {});
    PixelTexture(const PixelTexture& other) = default;

    static std::shared_ptr<PixelTexture> Create(int width, int height, std::string name = {}) {
        return std::make_shared<PixelTexture>(width, height, std::move(name));
    }

    // Reading pixels of a texture made unreadable by Apply logs an error and gives clear black.
    bool IsReadable() const { return readable_; }

    // Coordinates outside the texture follow the wrap mode.
    Color GetPixel(int x, int y) const;
    Color8 GetPixel32(int x, int y) const;
    // Bilinear sample at u, v in 0..1 (wrap mode outside).
    Color GetPixelBilinear(float u, float v) const;
    // Outside the texture: ignored.
    void SetPixel(int x, int y, Color color);
    std::vector<Color> GetPixels() const;
    // A block inside the texture; a block reaching outside logs an error and gives nothing.
    std::vector<Color> GetPixels(int x, int y, int blockWidth, int blockHeight) const;
    std::vector<Color8> GetPixels32() const;
    // Exactly width * height colours, else an error and nothing changes. Returns whether it took them.
    bool SetPixels(std::span<const Color> colors);
    bool SetPixels(int x, int y, int blockWidth, int blockHeight, std::span<const Color> colors);
    bool SetPixels32(std::span<const Color8> colors);
    // RGBA bytes, bottom row first.
    std::vector<std::uint8_t> GetRawTextureData() const;
    bool LoadRawTextureData(std::span<const std::uint8_t> bytes);

    void Apply(bool updateMipmaps = true, bool makeNoLongerReadable = false);
    // Whether the texture was made with a mip chain, and how many levels that gives.
    bool HasMipChain() const { return mipChain_; }
    void SetMipChain(bool mipChain) { mipChain_ = mipChain; }
    int MipCount() const;
    // Block compression for the device; the pixels stay as they were (a headless device draws nothing).
    void Compress(bool highQuality);
    bool IsCompressed() const { return compressed_; }
    // "RGBA8", or "RGBA8 compressed" / "RGBA8 compressed HQ" after Compress.
    std::string FormatName() const;
    int ApplyCount() const { return applyCount_; }
    // New size; every pixel transparent black.
    bool Reinitialize(int width, int height);

    // PNG of the pixels (top row first, as PNG stores them); empty when unreadable.
    std::vector<std::uint8_t> EncodeToPNG() const;
    // Replaces size and pixels with a PNG's. Damaged data returns false and leaves the texture as it was.
    bool LoadImage(std::span<const std::uint8_t> bytes, bool markNonReadable = false);

    // Copies a block of the active render texture to (destX, destY) of this one; the parts outside
    // either picture are skipped. False (with an error) without an active render texture.
    bool ReadPixels(Rect source, int destX, int destY);

    // The pixel buffer itself, bottom row first, for code that works on whole images.
    const std::vector<Color8>& Pixels32() const { return pixels_; }

private:
    bool CheckReadable(const char* what) const;

    int applyCount_ = 0;
    bool readable_ = true;
    bool mipChain_ = false;
    bool compressed_ = false;
    bool highQuality_ = false;
};

} // namespace Engine
