/*
 * Fills a render texture's inherited pixel buffer by single pixels, whole clears or scaled copies,
 * and tracks the active target in one file-wide raw pointer.
 */
#include "engine/render/RenderTexture.h"

#include "engine/render/PixelTexture.h"

namespace Engine {

namespace {
RenderTexture* active = nullptr;
} // namespace

RenderTexture::RenderTexture(int width, int height, int depth, std::string name)
    : Texture(std::move(name), width, height), depth_(depth) {}

RenderTexture::~RenderTexture() {
    // The pointer owns nothing, so a dying texture must withdraw itself or Active() would return a
    // dangling address.
    if (active == this) active = nullptr;
}

std::shared_ptr<RenderTexture> RenderTexture::GetTemporary(int width, int height, int depth) {
    auto rt = std::make_shared<RenderTexture>(width, height, depth, "TempBuffer");
    rt->Create();
    return rt;
}

RenderTexture* RenderTexture::Active() { return active; }
void RenderTexture::SetActive(RenderTexture* texture) { active = texture; }

void RenderTexture::SetPixel32(int x, int y, Color8 c) {
    // Writes outside the texture are dropped, whereas GetPixel32 wraps such coordinates.
    if (x < 0 || y < 0 || x >= Width() || y >= Height()) return;
    pixels_[static_cast<std::size_t>(y) * Width() + x] = c;
}

void RenderTexture::Clear(Color color) { pixels_.assign(pixels_.size(), Color8(color)); }

void RenderTexture::Blit(const PixelTexture& source) {
    const auto& src = source.Pixels32();
    for (int y = 0; y < Height(); ++y)
        for (int x = 0; x < Width(); ++x) {
            // Integer division rounds down: from width 4 to width 8, x = 5 reads column 5 * 4 / 8
            // = 2. As x < Width(), sx stays below the source width.
            const int sx = static_cast<int>(static_cast<long long>(x) * source.Width() / Width());
            const int sy = static_cast<int>(static_cast<long long>(y) * source.Height() / Height());
            pixels_[static_cast<std::size_t>(y) * Width() + x] = src[static_cast<std::size_t>(sy) * source.Width() + sx];
        }
}

} // namespace Engine
