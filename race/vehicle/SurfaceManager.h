#pragma once
// The scene's table of driving surfaces, collision surfaces and driving wind, built from a profile
// asset when the manager is created. Answers which surface a wheel stands on (by a collider's physics
// material, or by the dominant layer of the terrain under a point) and which collision surface a car
// hit. One per scene with race cars; without one the cars drive on the physics defaults.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "race/vehicle/SurfaceTypes.h"

namespace Engine {
class TerrainCollider;
}

namespace Client {

class SurfaceManager : public Engine::Component {
public:
    SurfaceManager() = default;
    SurfaceManager(const SurfaceManager&) = default;

    // Designer data, read at creation (and by BuildTables).
    std::shared_ptr<const SurfaceManagerProfile> profile;
    // The scene's terrain and the texture of each of its layers, in layer order. Found in the scene at
    // creation when not set; may stay empty.
    Engine::Ref<Engine::TerrainCollider> terrain;
    std::vector<std::string> terrainLayerTextures;

    std::vector<Surface>& surfaces() { return surfaces_; }
    void setSurfaces(std::vector<Surface> value) { surfaces_ = std::move(value); }
    std::vector<SurfaceCollision>& collisions() { return collisions_; }
    void setCollisions(std::vector<SurfaceCollision> value) { collisions_ = std::move(value); }
    WindSettings& wind() { return *wind_; }
    const std::shared_ptr<WindSettings>& windShared() const { return wind_; }
    void setWind(std::shared_ptr<WindSettings> value);

    // Empties the tables, then copies the profile's surfaces and collisions in order; each surface's
    // tyre-mark template gets one instance under this object, shared by every wheel in the scene.
    void BuildTables();

    // First surface in table order; null when none matches (callers keep their state).
    const Surface* GetSurfaceData(const std::string& terrainTexture) const;
    const Surface* GetSurfaceData(const Engine::PhysicsMaterial* material) const;
    const SurfaceCollision* GetCollisionData(const Engine::PhysicsMaterial* material) const;
    // The texture of the dominant terrain layer at a world point; "" without a terrain.
    std::string GetTerrainTexture(Engine::Vector3 worldPosition) const;
    // The layer weights of the alpha-map cell under a world point, in layer order. Points off the map
    // read the nearest edge cell. Empty without a terrain or alpha map.
    std::vector<float> GetTextureMix(Engine::Vector3 worldPosition) const;

protected:
    void OnCreate() override;

private:
    std::vector<Surface> surfaces_;
    std::vector<SurfaceCollision> collisions_;
    std::shared_ptr<WindSettings> wind_ = std::make_shared<WindSettings>();
};

} // namespace Client
