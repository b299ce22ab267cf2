#pragma once
// Puts the player's car back on the road behind a screen fade: a free-roaming car (not in a game
// mode, or in a free drive) goes to the nearest respawn point of the scene, dropped onto the ground
// below it; a racing car is reset onto the track by the race. Started by the reset button, the
// race's off-track watch and this component's own trigger volume (a zone below the road, say).
#include <functional>
#include <optional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/content/IInjectable.h"
#include "engine/math/Vector3.h"
#include "engine/ui/UiEvent.h"

namespace Engine {
class Rigidbody;
class Transform;
template <typename T>
class Task;
}
namespace Platform::VehicleKit {
class CarController;
}
class PostProcessEffect;

// What a respawn works on: the player car's body, its vehicle-physics car (whose position is the
// car's and whose control flag is the player's) and whether the car is in a game mode.
struct RespawnCar {
    Engine::Ref<Engine::Rigidbody> body;
    Engine::Ref<Platform::VehicleKit::CarController> car;
    bool isCarInGamemode = false;
};

class RespawnSystem : public Engine::Component, public Engine::IInjectable {
public:
    RespawnSystem() = default;
    RespawnSystem(const RespawnSystem& other);
    ~RespawnSystem() override;

    // The first RespawnSystem created; later ones do not replace it. Null when none.
    static RespawnSystem* Instance();

    std::vector<Engine::Ref<Engine::Transform>> _respawnPoints;
    Engine::Ref<PostProcessEffect> _postProcessEffect;
    float _raycastDownDistance = 20.0f; // metres below the point where ground is looked for
    // The player car an object that entered the trigger belongs to; none for other objects.
    std::function<std::optional<RespawnCar>(Engine::SceneObject&)> carOf;

    // Raised after a free-roam respawn has given control back.
    Engine::UiEvent<> OnRespawned;

    void Constructor(PostProcessEffect& postProcessEffect);
    void InjectDependencies(Engine::InjectionContainer& container) override;

    Engine::Task<void> StartRespawnAsync(RespawnCar car);
    // The nearest point (smallest squared distance; the earlier one on a tie); null without points.
    Engine::Transform* GetClosestRespawnPoint(Engine::Vector3 position) const;

    void OnCreate() override;
    void OnEnterTrigger(Engine::Collider& other) override;

private:
    static Engine::Task<void> Respawn(Engine::Ref<RespawnSystem> self, RespawnCar car);
    static void Hold(const RespawnCar& car, bool hold);
};
