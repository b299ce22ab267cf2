#pragma once
// The scene description's kinds of the world and race-screen components: the world grid and its
// groups and targets, lamps and distance tags, the minimap, the tutorials, the track preview and
// the small race components. Used by the scene reader only.
#include <string>

#include <nlohmann/json.hpp>

namespace Engine {
class SceneObject;
}

namespace Arcade {

struct SceneLinks;

// Adds a component of `type`; false when the type is not one of them.
bool AddWorldComponent(const std::string& type, Engine::SceneObject& obj, const nlohmann::json& c, SceneLinks& links);

} // namespace Arcade
