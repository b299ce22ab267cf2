#pragma once
// Stand-in for the decal-painting package's decal and its hit, the two components a vinyl layer
// object carries.
//
// `PaintDecal` describes the picture: texture, shape, tint, angle (degrees about the projection
// direction) and the three-axis size factors.
//
// `DecalHit` stamps it once when asked (`HitOnce`), deterministically:
//  1. a ray starts at the hit object's world position along its forward axis, `MaxDistance` long;
//  2. for each enabled paintable texture in registry order whose object has a mesh, the ray is
//     intersected with the mesh's triangles in that object's space; the nearest hit over all of
//     them wins;
//  3. its barycentric coordinates give the uv of the hit on the texture's coordinate set (a mesh
//     holds one set; the other sets fall back to it);
//  4. a quad centred there, `Scale.x` × `Scale.y` × `QuadSize` of the texture's width and height,
//     turned by `Angle`, is drawn into the texture's pixels: each pixel whose centre lies in the quad
//     takes the tint times the texture's texel (white without a texture), blended over what is
//     there by the tint's alpha times the texel's and the shape's alpha.
// Nothing is painted when the ray meets no paintable mesh; HitOnce then returns false.
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"

namespace Engine {
class PixelTexture;
}
class PaintableMeshTexture;

class PaintDecal : public Engine::Component {
public:
    static constexpr float QuadSize = 0.125f; // of the texture, at scale 1

    std::shared_ptr<const Engine::PixelTexture> Texture;
    std::shared_ptr<const Engine::PixelTexture> Shape;
    Engine::Color Color = Engine::Color::white;
    float Angle = 0.0f;
    Engine::Vector3 Scale{1.0f, 1.0f, 1.0f};

    // Draws the quad centred on (u, v) into `target`; the stamp's last step.
    void DrawInto(PaintableMeshTexture& target, float u, float v) const;
};

class DecalHit : public Engine::Component {
public:
    // Which way is up for the stamp's quad: the world's, or the camera's while the decal is edited.
    enum class UpMode { World, Camera };

    float MaxDistance = 10.0f;
    UpMode Up = UpMode::World;

    // The decal on the same object; stamps it once along the ray. True when it painted.
    bool HitOnce();
    // How many stamps painted.
    int Hits() const { return hits_; }

private:
    int hits_ = 0;
};
