#pragma once
// The race's side of the world-streaming start, for the scene loader: the race manager's ready
// signal offline, the ready report to the room's master online, and the championship that lives
// across race scenes. Keeps no state; the race scenes install one for the whole run.
#include "core/SceneLoaderSeams.h"

class RaceStartGate final : public IRaceStartGate {
public:
    void RaiseGrivoIsReady() override;
    bool SendPlayerReady() override;
    bool HasChampionship() const override;
    void RevertChampionshipPoints() override;
    void DestroyChampionship() override;

    // Makes the shared gate current unless another gate is.
    static void InstallIfNone();
};
