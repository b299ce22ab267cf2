#pragma once
// Shows one checkpoint of a scene at a time and points the player's flash light at it.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/tasks/Routine.h"

class FlashLight;

class CheckpointManager : public Engine::Component {
public:
    CheckpointManager() = default;
    CheckpointManager(const CheckpointManager&) = default;

    int currentCheckpoint = 0;
    std::vector<Engine::Ref<Engine::SceneObject>> checkpoints;
    // The FlashLight of the object tagged "Player", found at the end of the first frame.
    Engine::Ref<FlashLight> fLight;

    // The next checkpoint is shown and pointed at; past the last one every checkpoint stays hidden.
    void NextCheckpoint();

protected:
    void Start() override;

private:
    Engine::Routine AimAtFirstCheckpoint();
    void ShowOnlyCurrent();
    Engine::SceneObject* Current() const;
};
