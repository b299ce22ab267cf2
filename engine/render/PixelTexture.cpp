/*
 * Reads and writes a pixel buffer stored row by row from the bottom, and converts it to and from
 * colours, raw bytes and PNG. Block and whole-image writes check their sizes before touching the
 * buffer, so a refused call changes nothing. Apply can switch readability off, after which the
 * calls that go through CheckReadable log an error and return an empty result or do nothing. PNG
 * data runs from the top row down, so EncodeToPNG and LoadImage flip the rows on the way.
 */
#include "engine/render/PixelTexture.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/format/Png.h"
#include "engine/log/Debug.h"
#include "engine/render/RenderTexture.h"

namespace Engine {

PixelTexture::PixelTexture(int width, int height, std::string name) : Texture(std::move(name), width, height) {}

// The text in `what` names the refused operation in the log, so callers pass their public name.
bool PixelTexture::CheckReadable(const char* what) const {
    if (readable_) return true;
    Debug::LogError(std::string("[Texture] ") + what + ": texture '" + Name() + "' is not readable", this);
    return false;
}

Color8 PixelTexture::GetPixel32(int x, int y) const {
    if (!CheckReadable("GetPixel")) return {};
    return pixels_[WrappedIndex(x, y)];
}

Color PixelTexture::GetPixel(int x, int y) const { return GetPixel32(x, y); }

Color PixelTexture::GetPixelBilinear(float u, float v) const {
    if (!CheckReadable("GetPixelBilinear")) return {};
    // Pixel centres lie at half positions, hence the shift by 0.5. With width 4, u = 0.5 gives fx
    // = 1.5, an equal blend of pixels 1 and 2.
    const float fx = u * static_cast<float>(Width()) - 0.5f;
    const float fy = v * static_cast<float>(Height()) - 0.5f;
    // Floor rather than a plain cast, which rounds toward zero: u = 0 gives fx = -0.5, so x0 is -1
    // and tx is 0.5, where a cast would give 0 and a negative weight.
    const int x0 = static_cast<int>(std::floor(fx));
    const int y0 = static_cast<int>(std::floor(fy));
    const float tx = fx - static_cast<float>(x0);
    const float ty = fy - static_cast<float>(y0);
    // Neighbours can fall one pixel outside the texture, at -1 or at Width(), so each lookup goes
    // through WrappedIndex.
    const auto at = [this](int x, int y) { return static_cast<Color>(pixels_[WrappedIndex(x, y)]); };
    const Color bottom = Color::LerpUnclamped(at(x0, y0), at(x0 + 1, y0), tx);
    const Color top = Color::LerpUnclamped(at(x0, y0 + 1), at(x0 + 1, y0 + 1), tx);
    return Color::LerpUnclamped(bottom, top, ty);
}

void PixelTexture::SetPixel(int x, int y, Color color) {
    if (!CheckReadable("SetPixel")) return;
    if (x < 0 || y < 0 || x >= Width() || y >= Height()) return;
    pixels_[static_cast<std::size_t>(y) * Width() + x] = Color8(color);
}

std::vector<Color> PixelTexture::GetPixels() const { return GetPixels(0, 0, Width(), Height()); }

std::vector<Color> PixelTexture::GetPixels(int x, int y, int w, int h) const {
    if (!CheckReadable("GetPixels")) return {};
    // A block of zero width or height inside the texture passes and gives an empty list.
    if (x < 0 || y < 0 || w < 0 || h < 0 || x + w > Width() || y + h > Height()) {
        Debug::LogError("[Texture] GetPixels: the block reaches outside the texture", this);
        return {};
    }
    std::vector<Color> out;
    out.reserve(static_cast<std::size_t>(w) * h);
    // Rows go from the bottom of the block upwards, each from left to right; SetPixels takes its
    // colours in the same order, so a block read here can be written back as it is.
    for (int j = 0; j < h; ++j)
        for (int i = 0; i < w; ++i) out.push_back(pixels_[static_cast<std::size_t>(y + j) * Width() + x + i]);
    return out;
}

std::vector<Color8> PixelTexture::GetPixels32() const {
    if (!CheckReadable("GetPixels32")) return {};
    return pixels_;
}

bool PixelTexture::SetPixels(std::span<const Color> colors) { return SetPixels(0, 0, Width(), Height(), colors); }

bool PixelTexture::SetPixels(int x, int y, int w, int h, std::span<const Color> colors) {
    if (!CheckReadable("SetPixels")) return false;
    if (x < 0 || y < 0 || w < 0 || h < 0 || x + w > Width() || y + h > Height()) {
        Debug::LogError("[Texture] SetPixels: the block reaches outside the texture", this);
        return false;
    }
    // Both sides are widened before multiplying, so the product is formed in std::size_t.
    if (colors.size() != static_cast<std::size_t>(w) * static_cast<std::size_t>(h)) {
        Debug::LogError("[Texture] SetPixels: " + std::to_string(colors.size()) + " colours for a block of " +
                            std::to_string(w * h) + " pixels",
                        this);
        return false;
    }
    std::size_t k = 0;
    for (int j = 0; j < h; ++j)
        for (int i = 0; i < w; ++i) pixels_[static_cast<std::size_t>(y + j) * Width() + x + i] = Color8(colors[k++]);
    return true;
}

bool PixelTexture::SetPixels32(std::span<const Color8> colors) {
    if (!CheckReadable("SetPixels32")) return false;
    if (colors.size() != pixels_.size()) {
        Debug::LogError("[Texture] SetPixels32: " + std::to_string(colors.size()) + " colours for " +
                            std::to_string(pixels_.size()) + " pixels",
                        this);
        return false;
    }
    pixels_.assign(colors.begin(), colors.end());
    return true;
}

std::vector<std::uint8_t> PixelTexture::GetRawTextureData() const {
    std::vector<std::uint8_t> bytes;
    bytes.reserve(pixels_.size() * 4);
    // Four bytes per pixel, red first; LoadRawTextureData relies on this layout, where pixel 2
    // starts at byte 8.
    for (const Color8& p : pixels_) bytes.insert(bytes.end(), {p.r, p.g, p.b, p.a});
    return bytes;
}

bool PixelTexture::LoadRawTextureData(std::span<const std::uint8_t> bytes) {
    if (bytes.size() != pixels_.size() * 4) {
        Debug::LogError("[Texture] LoadRawTextureData: " + std::to_string(bytes.size()) + " bytes for " +
                            std::to_string(pixels_.size() * 4),
                        this);
        return false;
    }
    for (std::size_t i = 0; i < pixels_.size(); ++i)
        pixels_[i] = Color8(bytes[4 * i], bytes[4 * i + 1], bytes[4 * i + 2], bytes[4 * i + 3]);
    return true;
}

void PixelTexture::Apply(bool updateMipmaps, bool makeNoLongerReadable) {
    (void)updateMipmaps;
    ++applyCount_;
    // Passing false leaves the flag as it is, so a later Apply does not make the texture readable
    // again; LoadImage can.
    if (makeNoLongerReadable) readable_ = false;
}

bool PixelTexture::Reinitialize(int width, int height) {
    // Tested before Resize, so a refused size leaves the present pixels alone.
    if (width < 1 || height < 1 || width > MaxSize || height > MaxSize) {
        Debug::LogError("[Texture] Reinitialize: size " + std::to_string(width) + "x" + std::to_string(height) +
                            " is not allowed",
                        this);
        return false;
    }
    Resize(width, height);
    return true;
}

std::vector<std::uint8_t> PixelTexture::EncodeToPNG() const {
    if (!CheckReadable("EncodeToPNG")) return {};
    const int w = Width(), h = Height();
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(w) * h * 4);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // Row 0 of the PNG is the top one, which is stored last: with h = 3, y = 0 reads row 2
            // and y = 2 reads row 0.
            const Color8 p = pixels_[static_cast<std::size_t>(h - 1 - y) * w + x];
            std::uint8_t* out = &rgba[(static_cast<std::size_t>(y) * w + x) * 4];
            out[0] = p.r;
            out[1] = p.g;
            out[2] = p.b;
            out[3] = p.a;
        }
    std::string error;
    auto png = Png::Encode(w, h, rgba, &error);
    // An empty result is how a failed encode shows itself, and the caller receives it too.
    if (png.empty()) Debug::LogError("[Texture] EncodeToPNG: " + error, this);
    return png;
}

bool PixelTexture::LoadImage(std::span<const std::uint8_t> bytes, bool markNonReadable) {
    std::string error;
    // Decoding finishes before the texture is resized, so damaged data cannot leave it half
    // replaced.
    auto image = Png::Decode(bytes, &error);
    if (!image) {
        Debug::LogWarning("[Texture] LoadImage: the data is not a readable image (" + error + ")", this);
        return false;
    }
    Resize(image->Width, image->Height);
    // Read after Resize, since the loops must cover the new size.
    const int w = Width(), h = Height();
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const std::uint8_t* in = &image->Rgba[(static_cast<std::size_t>(y) * w + x) * 4];
            pixels_[static_cast<std::size_t>(h - 1 - y) * w + x] = Color8(in[0], in[1], in[2], in[3]);
        }
    // Set both ways, so loading a picture also makes a previously unreadable texture readable
    // unless markNonReadable is given.
    readable_ = !markNonReadable;
    ++applyCount_; // loading uploads the picture
    return true;
}

bool PixelTexture::ReadPixels(Rect source, int destX, int destY) {
    const RenderTexture* rt = RenderTexture::Active();
    if (!rt) {
        Debug::LogError("[Texture] ReadPixels: no render texture is active", this);
        return false;
    }
    if (!CheckReadable("ReadPixels")) return false;
    // The casts drop fractions: a source x of 2.9 starts at column 2.
    const int sx = static_cast<int>(source.x), sy = static_cast<int>(source.y);
    const int sw = static_cast<int>(source.width), sh = static_cast<int>(source.height);
    for (int j = 0; j < sh; ++j)
        for (int i = 0; i < sw; ++i) {
            const int rx = sx + i, ry = sy + j, dx = destX + i, dy = destY + j;
            // Clipping is done per pixel, so the rest of a block still lands in the right place: 4
            // columns copied to destX = -1 fill columns 0 to 2 from source columns 1 to 3. The
            // call returns true even when every pixel is skipped.
            if (rx < 0 || ry < 0 || rx >= rt->Width() || ry >= rt->Height()) continue;
            if (dx < 0 || dy < 0 || dx >= Width() || dy >= Height()) continue;
            pixels_[static_cast<std::size_t>(dy) * Width() + dx] = rt->GetPixel32(rx, ry);
        }
    return true;
}

int PixelTexture::MipCount() const {
    if (!mipChain_) return 1;
    int levels = 1;
    // The longer side decides, halved with rounding down until it is 1: 8x2 gives 8, 4, 2, 1, so 4
    // levels, and a side of 5 gives 5, 2, 1, so 3.
    for (int side = std::max(Width(), Height()); side > 1; side /= 2) ++levels;
    return levels;
}

void PixelTexture::Compress(bool highQuality) {
    // Records the request for FormatName and IsCompressed.
    compressed_ = true;
    highQuality_ = highQuality;
}

std::string PixelTexture::FormatName() const {
    if (!compressed_) return "RGBA8";
    return highQuality_ ? "RGBA8 compressed HQ" : "RGBA8 compressed";
}

} // namespace Engine
