#pragma once
// The time-trial ghost: records the player's lap and drives a translucent, non-colliding copy of the
// player's car along the best lap so far, restarting it with every new lap.
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Ref.h"
#include "engine/tasks/Routine.h"
#include "race/RaceEvent.h"
#include "race/RaceTypes.h"
#include "race/scene/Recorder.h"

namespace Engine {
class Material;
}
class RaceCompetitor;

class GhostVehicleManager : public Recorder {
public:
    GhostVehicleManager() = default;
    GhostVehicleManager(const GhostVehicleManager&) = default;

    std::shared_ptr<Engine::Material> ghostMaterial; // asset, shared with the scene
    std::string ghostShader;                         // empty = keep the materials' shaders
    float shaderAlpha = 0.25f;
    Engine::Ref<Engine::SceneObject> ghostVehicle;
    std::optional<RecordableObject> ghostVehicleRecordable;
    bool isGhostActive = false;

    void AddPlayerVehicle();
    void StartGhost();
    void StopGhost();
    void KillGhost();
    void CacheFrameData();
    void UpdateGhost(RaceCompetitor& competitor);
    void RemoveUnwantedComponents();
    void UpdateGhostFromRaceState(RaceState state);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void PhysicsStep() override;

private:
    Engine::Routine RemoveUnwantedComponentsLater();
    RaceEvent<>::Id raceStartListener_ = 0, playerFinishListener_ = 0;
    RaceEvent<RaceCompetitor&>::Id lapListener_ = 0;
    RaceEvent<RaceState>::Id stateListener_ = 0;
};
