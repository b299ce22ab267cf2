#pragma once
// The records of the driving surfaces: what a wheel drives on, what a car can hit, and the driving
// wind. Designer data: a profile asset holds them, the scene's SurfaceManager turns them into tables.
//
// Assets are named by reference: physics materials by pointer (the asset outlives the colliders and
// tables that name it), textures and sound clips by name, particle effects and tyre-mark templates as
// handles to template objects.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Ref.h"

namespace Engine {
class SceneObject;
class PhysicsMaterial;
} // namespace Engine

namespace Client {

class SurfaceTyremarks;

struct Surface {
    std::string surfaceName;                           // key; unique within a profile
    Engine::PhysicsMaterial* physicMaterial = nullptr;  // does not own
    std::string terrainTexture;                        // the terrain layer's texture name
    float minSlip = 0.3f;
    float forwardGrip = 1.0f;
    float sidewaysGrip = 1.0f;
    float dampingRate = 0.25f;
    std::string wheelSlipSound;
    Engine::Ref<Engine::SceneObject> wheelSlipParticleSystem; // template
    Engine::Ref<SurfaceTyremarks> tyreMarks; // template in a profile, the shared instance in the tables
};

struct SurfaceCollision {
    std::string surfaceName;
    Engine::PhysicsMaterial* physicMaterial = nullptr; // does not own
    std::string collisionSound;
    std::string collisionScrapeSound;
    Engine::Ref<Engine::SceneObject> collisionParticle; // template
};

struct WindSettings {
    std::string windSound;
    float maxVolume = 0.5f;
    float minPitch = 1.0f;
    float maxPitch = 1.0f;
    float minSpeed = 100.0f; // km/h
    float maxSpeed = 200.0f; // km/h
};

struct SurfaceManagerProfile {
    std::vector<Surface> surfaces;
    std::vector<SurfaceCollision> collisions;
    // Shared with the manager that reads the profile, not copied.
    std::shared_ptr<WindSettings> wind = std::make_shared<WindSettings>();
};

} // namespace Client
