/*
 * Allocates and copies texture pixels, keeps running totals of live textures and their bytes, and
 * turns coordinates into buffer indices. The totals rely on constructors and the destructor being
 * balanced, and on ByteSize() reflecting the buffer at that moment.
 */
#include "engine/render/Texture.h"

#include <string>

#include "engine/log/Debug.h"

namespace Engine {

namespace {
std::int64_t liveBytes = 0;
int liveCount = 0;
} // namespace

Texture::Texture(std::string name, int width, int height) : Object(std::move(name)) {
    ++liveCount;
    Resize(width, height);
}

Texture::Texture(const Texture& other)
    : Object(other), pixels_(other.pixels_), width_(other.width_), height_(other.height_),
      filterMode_(other.filterMode_), wrapMode_(other.wrapMode_), anisoLevel_(other.anisoLevel_) {
    ++liveCount;
    liveBytes += ByteSize();
}

Texture::~Texture() {
    --liveCount;
    // pixels_ still exists in the destructor body, so its size can be subtracted here.
    liveBytes -= ByteSize();
}

std::int64_t Texture::LiveBytes() { return liveBytes; }
int Texture::LiveCount() { return liveCount; }

int Texture::CheckedSize(int size, const char* who) {
    if (size >= 1 && size <= MaxSize) return size;
    Debug::LogError(std::string("[Texture] ") + who + ": size " + std::to_string(size) + " is outside 1.." +
                    std::to_string(MaxSize) + "; 1 is used");
    return 1;
}

void Texture::Resize(int width, int height) {
    // The old size must come off before assign() changes the buffer; on construction it is 0. Old
    // pixels are not kept.
    liveBytes -= ByteSize();
    width_ = CheckedSize(width, "Texture");
    height_ = CheckedSize(height, "Texture");
    pixels_.assign(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_), Color8{});
    liveBytes += ByteSize();
}

namespace {
int Wrap(int v, int size, TextureWrapMode mode) {
    switch (mode) {
    case TextureWrapMode::Clamp: return v < 0 ? 0 : (v >= size ? size - 1 : v);
    case TextureWrapMode::Repeat: {
        // The remainder of a negative number is negative or zero in C++: with size 4, -1 gives -1
        // and becomes 3.
        const int m = v % size;
        return m < 0 ? m + size : m;
    }
    case TextureWrapMode::Mirror: {
        // One period is the row followed by its reflection: with size 4, v = 5 gives 8 - 1 - 5 =
        // 2, and v = -1 becomes 7, then 0.
        const int period = size * 2;
        int m = v % period;
        if (m < 0) m += period;
        return m < size ? m : period - 1 - m;
    }
    case TextureWrapMode::MirrorOnce: {
        // Reflects only below zero, then clamps: with size 4, -3 gives 2, while -9 and 9 both give
        // 3.
        const int a = v < 0 ? -v - 1 : v;
        return a >= size ? size - 1 : a;
    }
    }
    return 0;
}
} // namespace

std::size_t Texture::WrappedIndex(int x, int y) const {
    const int wx = Wrap(x, width_, wrapMode_);
    const int wy = Wrap(y, height_, wrapMode_);
    return static_cast<std::size_t>(wy) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(wx);
}

} // namespace Engine
