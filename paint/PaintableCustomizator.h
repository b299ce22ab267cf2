#pragma once
// Sets up the paintable texture of a car mesh when the mesh is created: the texture-coordinate set
// the decals and the bake paint in, and the texture's size. A value is written only when it
// differs, since every write rebuilds the package's texture.
#include "engine/core/Component.h"
#include "paint/PaintableMeshTexture.h"

class PaintableCustomizator : public Engine::Component {
public:
    MeshUVChannel TolvCoord = MeshUVChannel::UV1; // the car's second UV set holds its skin layout
    int WidthSize = 2048;                         // pixels
    int HeightSize = 2048;                        // pixels

    void OnCreate() override;
};
