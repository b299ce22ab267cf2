#pragma once
// The scene description's part for the selection pages and the garage's data: the vehicle
// catalogue's statistics and customisation sections, the slide shows with their cards, and the
// stat gauges. Kept apart from the reader's own kinds; the reader asks here for types it lacks.
#include <functional>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "arcade/menus/core/CallMethods_Pc.h"

namespace Engine {
class World;
}

namespace Arcade {

class DataRef;

struct SceneNames {
    Engine::World& world;
    std::function<Engine::SceneObject*(const nlohmann::json&)> find;
};

// The catalogue's further fields: vehicle statistics, category texts and pictures, track pictures
// and categories, championship icons and categories.
void FillSelectionData(DataRef& d, const nlohmann::json& data);
// False when `type` is none of this part's kinds.
bool AddSelectionComponent(const std::string& type, Engine::SceneObject& o, const nlohmann::json& c,
                           const nlohmann::json& scene, const SceneNames& names);

} // namespace Arcade
