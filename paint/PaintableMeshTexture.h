#pragma once
// Stand-in for the decal-painting package's paintable texture of a car mesh: the texture-coordinate
// set it paints in, its size in pixels and its pixels (transparent until painted). Each change of
// set or size counts as one rebuild of the texture, which clears it; that is what makes needless
// writes costly in the package. Enabled textures are listed in the order they were enabled, which
// is the order a hit looks at them in.
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Color.h"

namespace Engine {
class PixelTexture;
}

enum class MeshUVChannel : int { UV0 = 0, UV1 = 1, UV2 = 2, UV3 = 3 };

class PaintableMeshTexture : public Engine::Component {
public:
    MeshUVChannel UVChannel() const { return uvChannel_; }
    int Width() const { return width_; }
    int Height() const { return height_; }

    void SetUVChannel(MeshUVChannel channel);
    void SetWidth(int width);
    void SetHeight(int height);

    // How many times the texture was rebuilt by a change.
    int Rebuilds() const { return rebuilds_; }

    // Transparent black outside the texture and before anything is painted.
    Engine::Color GetPixel(int x, int y) const;
    // Blends `color` over the pixel by `alpha` (0..1); outside the texture nothing happens.
    void BlendPixel(int x, int y, Engine::Color color, float alpha);

    // A texture the processor can read, holding the current pixels (row y of the paint is row y of
    // the copy); the caller owns it.
    std::shared_ptr<Engine::PixelTexture> ReadableCopy() const;

    static const std::vector<PaintableMeshTexture*>& Enabled();

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override { OnDisable(); }

private:
    void Rebuild();

    MeshUVChannel uvChannel_ = MeshUVChannel::UV0;
    int width_ = 1024;
    int height_ = 1024;
    int rebuilds_ = 0;
    std::vector<Engine::Color> pixels_; // made on the first paint
};
