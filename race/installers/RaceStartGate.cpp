/*
 * Each call looks up the race manager or the championship at that moment, so the gate holds no
 * pointer that a scene change could leave stale. When the one it needs is absent, the call does
 * nothing or answers false.
 */
#include "race/installers/RaceStartGate.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Object.h"
#include "race/RaceManager.h"
#include "race/scoring/ChampionshipManager.h"

void RaceStartGate::RaiseGrivoIsReady() { RaceManager::GrivoIsReady.Invoke(); }

bool RaceStartGate::SendPlayerReady() {
    RaceManager* manager = RaceManager::instance;
    if (!manager) return false;
    manager->ReportPlayerReady();
    return true;
}

bool RaceStartGate::HasChampionship() const { return ChampionshipManager::instance != nullptr; }

void RaceStartGate::RevertChampionshipPoints() {
    if (ChampionshipManager* championship = ChampionshipManager::instance) championship->RevertChampionshipPoints();
}

void RaceStartGate::DestroyChampionship() {
    if (ChampionshipManager* championship = ChampionshipManager::instance)
        Engine::Object::Destroy(&championship->GetSceneObject());
}

void RaceStartGate::InstallIfNone() {
    // The first call builds the shared gate; a gate that is already current is kept.
    static RaceStartGate shared; // stateless; lives for the program
    if (!IRaceStartGate::Current()) IRaceStartGate::SetCurrent(&shared);
}
