/*
 * Turns a decal's position and direction into painted pixels on whichever enabled mesh its ray
 * meets first. HitOnce casts the ray in each mesh's own space, keeps the nearest triangle and
 * interpolates its texture coordinates. DrawInto then stamps a rotated quad around that point
 * through BlendPixel, which does the clamping of alpha and the storing.
 */
#include "paint/PaintDecal.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/log/Debug.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/PixelTexture.h"
#include "paint/PaintableMeshTexture.h"

namespace {

using Engine::Vector3;

// Möller–Trumbore; the distance along the ray and the barycentric weights of b and c.
bool Intersect(Vector3 origin, Vector3 dir, Vector3 a, Vector3 b, Vector3 c, float& t, float& u, float& v) {
    const Vector3 e1 = b - a, e2 = c - a;
    const Vector3 p = Vector3::Cross(dir, e2);
    const float det = Vector3::Dot(e1, p);
    // A determinant near zero means the ray runs parallel to the triangle or the triangle has no
    // area, and dividing by it would blow up. Taking the absolute value lets both faces of a
    // triangle be hit.
    if (std::fabs(det) < 1e-9f) return false;
    const float inv = 1.0f / det;
    const Vector3 s = origin - a;
    u = Vector3::Dot(s, p) * inv;
    if (u < 0.0f || u > 1.0f) return false;
    const Vector3 q = Vector3::Cross(s, e1);
    v = Vector3::Dot(dir, q) * inv;
    if (v < 0.0f || u + v > 1.0f) return false;
    t = Vector3::Dot(e2, q) * inv;
    return t >= 0.0f;
}

float Alpha(const std::shared_ptr<const Engine::PixelTexture>& texture, float u, float v) {
    return texture ? texture->GetPixelBilinear(u, v).a : 1.0f;
}

} // namespace

void PaintDecal::DrawInto(PaintableMeshTexture& target, float u, float v) const {
    const float w = static_cast<float>(target.Width()), h = static_cast<float>(target.Height());
    // The half extents are in pixels: at scale 1 on a texture 1024 wide, 0.125 * 1024 * 0.5 gives
    // 64. The sign of the scale is dropped, so a negative factor does not mirror the picture.
    const float halfX = std::fabs(Scale.x) * QuadSize * w * 0.5f, halfY = std::fabs(Scale.y) * QuadSize * h * 0.5f;
    // A zero extent would divide by zero in the texel coordinates below.
    if (halfX <= 0.0f || halfY <= 0.0f) return;
    const float cx = u * w, cy = v * h;
    const float rad = Angle * 3.14159265358979f / 180.0f, cs = std::cos(rad), sn = std::sin(rad);
    // The half diagonal bounds the quad at any angle, so the pixel box need not depend on the
    // rotation. With both halves 64 it is about 90.5, and a centre at 512 gives columns 421 to
    // 603. Clamping cuts off a quad at the texture's edge instead of wrapping it.
    const float reach = std::sqrt(halfX * halfX + halfY * halfY);
    const int x0 = std::max(0, static_cast<int>(std::floor(cx - reach))), x1 = std::min(target.Width() - 1, static_cast<int>(std::ceil(cx + reach)));
    const int y0 = std::max(0, static_cast<int>(std::floor(cy - reach))), y1 = std::min(target.Height() - 1, static_cast<int>(std::ceil(cy + reach)));
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) {
            const float dx = static_cast<float>(x) + 0.5f - cx, dy = static_cast<float>(y) + 0.5f - cy;
            // Into the quad's own axes: turned back by the angle.
            const float lx = dx * cs + dy * sn, ly = -dx * sn + dy * cs;
            if (std::fabs(lx) > halfX || std::fabs(ly) > halfY) continue;
            const float tu = lx / (2.0f * halfX) + 0.5f, tv = ly / (2.0f * halfY) + 0.5f;
            const Engine::Color texel = Texture ? Texture->GetPixelBilinear(tu, tv) : Engine::Color::white;
            // The combined alpha goes in as the blend weight, while the colour passed along has
            // alpha 1 because BlendPixel does not read it.
            const float alpha = Color.a * texel.a * Alpha(Shape, tu, tv);
            target.BlendPixel(x, y, {Color.r * texel.r, Color.g * texel.g, Color.b * texel.b, 1.0f}, alpha);
        }
}

bool DecalHit::HitOnce() {
    PaintDecal* decal = GetComponent<PaintDecal>();
    if (decal == nullptr) {
        Engine::Debug::LogError("[Decal] No decal on the hit's object", this);
        return false;
    }
    const Engine::Transform& self = GetTransform();
    const Vector3 origin = self.Position(), dir = self.Forward();
    PaintableMeshTexture* best = nullptr;
    float bestDistance = std::numeric_limits<float>::infinity(), bestU = 0.0f, bestV = 0.0f;
    for (PaintableMeshTexture* texture : PaintableMeshTexture::Enabled()) {
        const auto* filter = texture->GetComponent<Engine::MeshFilter>();
        const Engine::Mesh* mesh = filter ? filter->SharedMesh().get() : nullptr;
        // The triangle indices address vertices and texture coordinates alike, so a mesh without
        // one coordinate per vertex is passed over.
        if (mesh == nullptr || mesh->Uv().size() != mesh->Vertices().size()) continue;
        const Engine::Transform& space = texture->GetTransform();
        const Vector3 o = space.InverseTransformPoint(origin);
        const Vector3 end = space.InverseTransformPoint(origin + dir * MaxDistance);
        const Vector3 d = end - o; // distances stay comparable as fractions of MaxDistance
        const auto& tris = mesh->Triangles();
        const auto& verts = mesh->Vertices();
        const auto& uvs = mesh->Uv();
        for (std::size_t i = 0; i + 2 < tris.size(); i += 3) {
            const auto ia = static_cast<std::size_t>(tris[i]), ib = static_cast<std::size_t>(tris[i + 1]),
                       ic = static_cast<std::size_t>(tris[i + 2]);
            float t = 0, bu = 0, bv = 0;
            // The direction spans the whole ray, so t above 1 lies beyond MaxDistance; with a
            // distance of 10, t = 0.25 is 2.5 units away. On a tie the earlier enabled texture
            // wins.
            if (!Intersect(o, d, verts[ia], verts[ib], verts[ic], t, bu, bv) || t > 1.0f || t >= bestDistance) continue;
            bestDistance = t;
            best = texture;
            // The three weights sum to 1: bu = 0.25 and bv = 0.25 leave 0.5 for the first corner.
            const float bw = 1.0f - bu - bv;
            bestU = uvs[ia].x * bw + uvs[ib].x * bu + uvs[ic].x * bv;
            bestV = uvs[ia].y * bw + uvs[ib].y * bu + uvs[ic].y * bv;
        }
    }
    if (best == nullptr) return false;
    decal->DrawInto(*best, bestU, bestV);
    ++hits_;
    return true;
}
