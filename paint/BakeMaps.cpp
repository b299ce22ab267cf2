// The material maps of the bake, drawn triangle by triangle in the body meshes' UV space.
#include <stdexcept>

#include "engine/core/SceneObject.h"
#include "engine/log/Debug.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/PixelTexture.h"
#include "paint/BakePixels.h"
#include "paint/BakeSystem.h"

using Engine::Debug;

namespace {
// A 2D texture of a material property; any other kind (a render target) counts as none.
std::shared_ptr<Engine::PixelTexture> MaterialTexture(const Engine::Material& material, const char* name) {
    // Null stands for a missing property as well as for another kind of texture, so callers need
    // only one check.
    if (!material.HasProperty(name)) return nullptr;
    return std::dynamic_pointer_cast<Engine::PixelTexture>(material.GetTexture(name));
}

float FloatOr(const Engine::Material& material, const char* name, float fallback) {
    return material.HasProperty(name) ? material.GetFloat(name) : fallback;
}

// The whole pixel array of a source texture, read once per renderer.
struct Source {
    std::vector<Engine::Color> pixels;
    int width = 0, height = 0;
    bool Has() const { return width > 0; }
};

// A null texture gives an empty Source, whose width of 0 makes Has() false, and that is no error.
// An unreadable one throws instead; during a bake StartGPUBake catches this and puts the message,
// with the texture and renderer names, into the outcome.
Source Read(const std::shared_ptr<Engine::PixelTexture>& texture, const std::string& owner) {
    Source source;
    if (!texture) return source;
    if (!texture->IsReadable())
        throw std::runtime_error("texture " + texture->Name() + " of " + owner + " is not readable");
    source.pixels = texture->GetPixels();
    source.width = texture->Width();
    source.height = texture->Height();
    return source;
}
} // namespace

// One renderer with a 2D _BumpMap is enough and ends the search. Null renderers and those without
// a material are passed over, so an empty mesh list gives false.
bool BakeSystem::HasNormalMaps() const {
    for (const auto& ref : Meshes) {
        const Engine::MeshRenderer* renderer = ref.Get();
        if (renderer == nullptr) continue;
        const std::shared_ptr<Engine::Material> material = renderer->SharedMaterial();
        if (material && MaterialTexture(*material, "_BumpMap")) return true;
    }
    return false;
}

BakeSystem::Texture BakeSystem::CreateAlphaTextureInMemory() { return CreateMap(MapKind::Base); }
BakeSystem::Texture BakeSystem::CreateMetallicSmoothnessTextureInMemory() { return CreateMap(MapKind::MetallicSmoothness); }
BakeSystem::Texture BakeSystem::CreateNormalTextureInMemory() { return CreateMap(MapKind::Normal); }

// Draws one square map from the renderers in Meshes, which GetReadableTex must have filled before.
// Null means no map was made: StartGPUBake carries on without a metallic or normal map, while
// CombineFinalTextureAsync gives up without the base map.
BakeSystem::Texture BakeSystem::CreateMap(MapKind kind) {
    EnsureMainThread();
    if (!StandReady()) {
        Debug::LogError("[BakeSystem] CarStand или CurrentCar не установлены!", this);
        return nullptr;
    }
    if (Meshes.empty()) {
        Debug::LogError("[BakeSystem] Список мешей пуст!", this);
        return nullptr;
    }
    // A body without normal maps is an ordinary case, so nothing is logged;
    // ApplyTexturesToMaterial later switches the normal map keyword off for it.
    if (kind == MapKind::Normal && !HasNormalMaps()) return nullptr;

    const int w = textureSize;
    // Vertices and lookups use the same scale, so a texel lands where its UV says.
    const float scale = static_cast<float>(w);
    // Texels that no triangle reaches keep this colour. For normals it is the unbent direction,
    // since 2 * (0.5, 0.5, 1) - 1 = (0, 0, 1); zeros would decode to a tilted one.
    const Engine::Color start = kind == MapKind::Normal ? Engine::Color(0.5f, 0.5f, 1.0f, 0.0f) : Engine::Color::clear;
    std::vector<Engine::Color> map(static_cast<std::size_t>(w) * static_cast<std::size_t>(w), start);

    // All renderers draw into the one map in list order, so where their UV areas or padding
    // overlap, the later renderer wins.
    for (std::size_t position = 0; position < Meshes.size(); ++position) {
        Engine::MeshRenderer* renderer = Meshes[position].Get();
        // The base colour pass names every renderer it leaves out; the other two passes skip the same ones silently.
        const bool report = kind == MapKind::Base;
        if (renderer == nullptr) {
            if (report) Debug::LogWarning("[BakeSystem] Меш " + std::to_string(position + 1) + " равен null, пропускаем", this);
            continue;
        }
        const std::string name = renderer->GetSceneObject().Name();
        const auto* filter = renderer->GetComponent<Engine::MeshFilter>();
        const std::shared_ptr<Engine::Mesh> mesh = filter ? filter->SharedMesh() : nullptr;
        const std::shared_ptr<Engine::Material> material = renderer->SharedMaterial();
        // A renderer the body cannot be drawn from is left out in every map, not fatal in some.
        if (filter == nullptr) {
            if (report) Debug::LogWarning("[BakeSystem] MeshFilter не найден для меша " + name + ", пропускаем", this);
            continue;
        }
        if (!mesh) {
            if (report) Debug::LogWarning("[BakeSystem] Mesh не найден для меша " + name + ", пропускаем", this);
            continue;
        }
        if (!material) {
            if (report) Debug::LogWarning("[BakeSystem] Material не найден для меша " + name + ", пропускаем", this);
            continue;
        }
        // x and y scale the lookup, z and w shift it; the default reads the source at the pixel's
        // own UV.
        const Engine::Vector4 tiling = material->HasProperty("_Tiling") ? material->GetVector("_Tiling")
                                                                         : Engine::Vector4(1, 1, 0, 0);
        const Engine::Vector2 tilingScale{tiling.x, tiling.y}, tilingOffset{tiling.z, tiling.w};

        Source source;
        Engine::Color flat;
        switch (kind) {
        case MapKind::Base: {
            source = Read(MaterialTexture(*material, "_MainTex"), name);
            // A material without a main colour shows its texture as it is.
            const bool hasColour = material->HasProperty("_BaseColor") || material->HasProperty("_Color");
            const Engine::Color c = hasColour ? material->GetMainColor() : Engine::Color::white;
            // flat serves twice: as the colour of a renderer without a texture, and as the tint
            // its texels are multiplied by. A tint red of 0.5 and a texel red of 0.8 give 0.4.
            // Alpha stays 0 in both cases, whatever the texture holds.
            flat = {c.r, c.g, c.b, 0.0f};
            break;
        }
        case MapKind::MetallicSmoothness:
            source = Read(MaterialTexture(*material, "_MetallicGlossMap"), name);
            // Metallic goes into red and smoothness into alpha, the same channels the texture is
            // read from below. These two floats count only when there is no _MetallicGlossMap.
            flat = {FloatOr(*material, "_Metallic", 0.0f), 0.0f, 0.0f, FloatOr(*material, "_GlossMapScale", 0.0f)};
            break;
        case MapKind::Normal:
            source = Read(MaterialTexture(*material, "_BumpMap"), name);
            // This continue belongs to the renderer loop, not the switch, so the renderer's area
            // keeps the neutral start colour.
            if (!source.Has()) continue;
            break;
        }
        auto value = [&](int px, int py) -> Engine::Color {
            if (!source.Has()) return flat;
            const Engine::Color t =
                source.pixels[Bake::LookupIndex(px, py, scale, tilingScale, tilingOffset, source.width, source.height)];
            switch (kind) {
            case MapKind::Base: return {flat.r * t.r, flat.g * t.g, flat.b * t.b, 0.0f};
            case MapKind::MetallicSmoothness: return {t.r, 0.0f, 0.0f, t.a};
            case MapKind::Normal: return t;
            }
            return t;
        };
        const std::vector<Engine::Vector2>& uv = mesh->Uv();
        const std::vector<int>& triangles = mesh->Triangles();
        for (std::size_t i = 0; i + 2 < triangles.size(); i += 3) {
            const auto at = [&](int index) {
                // An index outside the UV array, as in a mesh without UVs, becomes the corner (0,
                // 0) instead of a read past the end.
                if (index < 0 || static_cast<std::size_t>(index) >= uv.size()) return Engine::Vector2{};
                // UVs become pixel units here: with a textureSize of 1024, a u of 0.25 is column
                // 256, and LookupIndex divides by the same 1024 to get 0.25 back.
                return Engine::Vector2{uv[static_cast<std::size_t>(index)].x * scale, uv[static_cast<std::size_t>(index)].y * scale};
            };
            Bake::FillTriangle(map, w, at(triangles[i]), at(triangles[i + 1]), at(triangles[i + 2]), uvPaddingPixels, value);
        }
    }
    Texture texture = NewTexture(false);
    texture->SetPixels(map);
    texture->Apply();
    return texture;
}
