#pragma once
// Stand-in for the decal-painting package's paintable texture of a car mesh: the texture-coordinate
// set it paints in and its size in pixels. Each change counts as one rebuild of the texture, which
// is what makes needless writes costly in the package.
#include "engine/core/Component.h"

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

private:
    MeshUVChannel uvChannel_ = MeshUVChannel::UV0;
    int width_ = 1024;
    int height_ = 1024;
    int rebuilds_ = 0;
};
