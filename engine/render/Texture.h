#pragma once
// Base of the pictures: a size, how it is sampled, and its RGBA8 pixels, rows from the bottom up
// (pixel (0, 0) is the bottom-left corner). Textures are assets shared through std::shared_ptr.
#include <cstdint>
#include <vector>

#include "engine/core/Object.h"
#include "engine/math/Color8.h"

namespace Engine {

enum class FilterMode { Point, Bilinear, Trilinear };
enum class TextureWrapMode { Repeat, Clamp, Mirror, MirrorOnce };

class Texture : public Object {
public:
    int Width() const { return width_; }
    int Height() const { return height_; }
    FilterMode GetFilterMode() const { return filterMode_; }
    void SetFilterMode(FilterMode mode) { filterMode_ = mode; }
    TextureWrapMode WrapMode() const { return wrapMode_; }
    void SetWrapMode(TextureWrapMode mode) { wrapMode_ = mode; }
    int AnisoLevel() const { return anisoLevel_; }
    void SetAnisoLevel(int level) { anisoLevel_ = level; }
    // Shifts the mip level the sampler picks: negative values sharpen, positive values blur.
    float MipBias() const { return mipBias_; }
    void SetMipBias(float bias) { mipBias_ = bias; }

    // Largest side accepted.
    static constexpr int MaxSize = 16384;

    // Bytes of pixels held by every texture alive now, and how many textures hold them: what a
    // device would keep in its texture memory, so leaks of pictures show in tests and logs.
    static std::int64_t LiveBytes();
    static int LiveCount();
    std::int64_t ByteSize() const { return static_cast<std::int64_t>(pixels_.size()) * 4; }

    ~Texture() override;

protected:
    Texture(std::string name, int width, int height);
    Texture(const Texture& other);
    Texture& operator=(const Texture&) = delete;
    // Sizes outside 1..MaxSize become 1 with an error naming `who`.
    static int CheckedSize(int size, const char* who);
    void Resize(int width, int height);
    // The pixel at (x, y) after the wrap mode is applied.
    std::size_t WrappedIndex(int x, int y) const;

    std::vector<Color8> pixels_; // width * height, bottom row first

private:
    int width_ = 0;
    int height_ = 0;
    FilterMode filterMode_ = FilterMode::Bilinear;
    TextureWrapMode wrapMode_ = TextureWrapMode::Repeat;
    int anisoLevel_ = 1;
    float mipBias_ = 0.0f;
};

} // namespace Engine
