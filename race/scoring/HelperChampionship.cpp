// Helper's championship factory lives with the championship, so the race's base does not depend on
// the scoring built on it.
#include "engine/core/SceneObject.h"
#include "race/Helper.h"
#include "race/scoring/ChampionshipManager.h"

ChampionshipManager& Helper::CreateChampionship(const ChampionshipProfile& profile) {
    // The manager takes its grid from the profile as it wakes, so it wakes with the profile set.
    Engine::SceneObject& holder = Engine::SceneObject::Create("Championship");
    holder.SetActive(false);
    ChampionshipManager& manager = holder.AddComponent<ChampionshipManager>();
    manager.profile = profile;
    holder.SetActive(true);
    return manager;
}
