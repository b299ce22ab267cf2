/*
 * Builds lookup tables from a surface profile and answers which surface or collision entry belongs
 * to a ground. Terrain is identified by texture: GetTextureMix reads the layer weights at a point,
 * GetTerrainTexture names the strongest layer, and that name can be passed to GetSurfaceData.
 * Other ground is identified by its physics material. The searches run in table order and the
 * first match wins, so the order of the profile matters.
 */
#include "race/vehicle/SurfaceManager.h"

#include <cmath>

#include "engine/core/World.h"
#include "engine/log/Debug.h"
#include "engine/physics/TerrainCollider.h"
#include "engine/physics/TerrainData.h"
#include "race/vehicle/SurfaceTyremarks.h"

namespace Client {

void SurfaceManager::OnCreate() {
    // A terrain that is already set takes precedence over a search of the scene.
    if (!terrain) terrain = GetSceneObject().GetWorld().FindInScene<Engine::TerrainCollider>();
    BuildTables();
}

// Null is replaced by default settings, so wind_ is not left empty. BuildTables sets the wind anew
// and drops a value given here.
void SurfaceManager::setWind(std::shared_ptr<WindSettings> value) {
    wind_ = value ? std::move(value) : std::make_shared<WindSettings>();
}

// Starts from empty tables, so without a profile the lookups return null and the wind has its
// defaults. Pointers from earlier lookups lead into these tables and do not survive a rebuild.
void SurfaceManager::BuildTables() {
    surfaces_.clear();
    collisions_.clear();
    wind_ = std::make_shared<WindSettings>();
    if (!profile) return;

    Engine::World& world = GetSceneObject().GetWorld();
    for (const Surface& source : profile->surfaces) {
        Surface s = source;
        // The entry is a copy, so the profile keeps its template; here the field is cleared and
        // then filled with an instance placed under this object.
        s.tyreMarks = nullptr;
        if (SurfaceTyremarks* tyreTemplate = source.tyreMarks.Get()) {
            Engine::SceneObject& copy = world.Instantiate(tyreTemplate->GetSceneObject(), &GetTransform());
            s.tyreMarks = copy.GetComponent<SurfaceTyremarks>();
        }
        // A repeated name is reported, but the entry is still added.
        for (const Surface& earlier : surfaces_)
            if (earlier.surfaceName == s.surfaceName)
                Engine::Debug::LogError("Surface name \"" + s.surfaceName + "\" is used twice", this);
        surfaces_.push_back(std::move(s));
    }
    for (const SurfaceCollision& c : profile->collisions) collisions_.push_back(c);
    // Shared with the profile, not copied: a change made through wind_ also changes the profile's
    // settings.
    if (profile->wind) wind_ = std::const_pointer_cast<WindSettings>(profile->wind);
}

// No texture and no material name no surface: a surface left without one must not catch every
// untextured or unmaterialled ground.
const Surface* SurfaceManager::GetSurfaceData(const std::string& terrainTexture) const {
    if (terrainTexture.empty()) return nullptr;
    for (const Surface& s : surfaces_)
        if (s.terrainTexture == terrainTexture) return &s;
    return nullptr;
}

const Surface* SurfaceManager::GetSurfaceData(const Engine::PhysicsMaterial* material) const {
    if (!material) return nullptr;
    // Materials match by identity; two separate ones with equal settings are different.
    for (const Surface& s : surfaces_)
        if (s.physicMaterial == material) return &s;
    return nullptr;
}

const SurfaceCollision* SurfaceManager::GetCollisionData(const Engine::PhysicsMaterial* material) const {
    if (!material) return nullptr;
    for (const SurfaceCollision& c : collisions_)
        if (c.physicMaterial == material) return &c;
    return nullptr;
}

std::vector<float> SurfaceManager::GetTextureMix(Engine::Vector3 worldPosition) const {
    const Engine::TerrainCollider* collider = terrain.Get();
    const Engine::TerrainData* data = collider ? collider->GetTerrainData() : nullptr;
    if (!data || data->AlphamapLayers() <= 0) return {};
    const int width = data->AlphamapWidth();
    const int height = data->AlphamapHeight();
    if (width <= 0 || height <= 0) return {};

    // Offsets are measured from the terrain's lowest x and z corner. Only its position is used, so
    // a rotation would not be followed.
    const Engine::Vector3 origin = collider->GetTransform().Position();
    const Engine::Vector3 size = data->Size();
    // A wheel can stand past the terrain's edge (or the size be degenerate): read the edge cell.
    auto cell = [](float offset, float extent, int cells) {
        // For an extent of 500 and 512 cells, an offset of 100 gives 102.4 and cell 102; 500 gives
        // 512 and is held at 511; -3 gives 0.
        const float f = extent > 0.0f ? offset / extent * static_cast<float>(cells) : 0.0f;
        if (!(f > 0.0f)) return 0; // also NaN
        // Both limits are tested before the cast, because converting a float outside the range of
        // int is undefined.
        if (f >= static_cast<float>(cells - 1)) return cells - 1;
        return static_cast<int>(f);
    };
    const int x = cell(worldPosition.x - origin.x, size.x, width);
    const int z = cell(worldPosition.z - origin.z, size.z, height);

    std::vector<float> mix(static_cast<std::size_t>(data->AlphamapLayers()));
    for (int layer = 0; layer < data->AlphamapLayers(); ++layer)
        mix[static_cast<std::size_t>(layer)] = data->GetAlphamapWeight(x, z, layer);
    return mix;
}

std::string SurfaceManager::GetTerrainTexture(Engine::Vector3 worldPosition) const {
    const std::vector<float> mix = GetTextureMix(worldPosition);
    if (mix.empty()) return {};
    // Only a larger weight replaces the best, so on a tie the lower layer wins: 0.4, 0.4, 0.2
    // gives layer 0.
    std::size_t best = 0;
    for (std::size_t i = 1; i < mix.size(); ++i)
        if (mix[i] > mix[best]) best = i;
    // The name list may be shorter than the terrain's layers; a layer without a name gives an
    // empty string, for which GetSurfaceData returns null.
    return best < terrainLayerTextures.size() ? terrainLayerTextures[best] : std::string();
}

} // namespace Client
