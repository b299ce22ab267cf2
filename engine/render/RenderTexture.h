#pragma once
// A picture that cameras and blits draw into; here a plain pixel buffer that code fills and reads.
// One render texture may be active at a time (ReadPixels reads it).
#include <memory>

#include "engine/math/Color.h"
#include "engine/render/Texture.h"

namespace Engine {

class PixelTexture;

class RenderTexture : public Texture {
public:
    RenderTexture(int width, int height, int depth = 24, std::string name = {});
    ~RenderTexture() override;
    RenderTexture(const RenderTexture&) = delete;
    RenderTexture& operator=(const RenderTexture&) = delete;

    static std::shared_ptr<RenderTexture> GetTemporary(int width, int height, int depth = 24);
    // Temporary textures are plain shared ones here; kept for the callers' symmetry.
    static void ReleaseTemporary(const std::shared_ptr<RenderTexture>& texture) { (void)texture; }

    // Does not own; cleared when that texture goes away.
    static RenderTexture* Active();
    static void SetActive(RenderTexture* texture);

    int Depth() const { return depth_; }
    // Compute kernels may write any pixel of a target with random write on; set before Create.
    bool RandomWrite() const { return randomWrite_; }
    void SetRandomWrite(bool enabled) { randomWrite_ = enabled; }
    bool Create() { return created_ = true; }
    void Release() { created_ = false; }
    bool IsCreated() const { return created_; }

    Color8 GetPixel32(int x, int y) const { return pixels_[WrappedIndex(x, y)]; }
    void SetPixel32(int x, int y, Color8 c);
    void Clear(Color color);
    // Nearest-neighbour copy of `source` scaled to this texture.
    void Blit(const PixelTexture& source);

private:
    int depth_ = 24;
    bool created_ = false;
    bool randomWrite_ = false;
};

} // namespace Engine
