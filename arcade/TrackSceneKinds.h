#pragma once
// The track components of the scene description: the path and its alternatives, the grid, the
// lap counter and lap lines, the race interface references, the track markers, road tags and the
// colliders of triggers and lines. Used by the scene reader only.
#include <functional>
#include <string>

#include <nlohmann/json.hpp>

namespace Engine {
class SceneObject;
}

namespace Arcade {

using FindObject = std::function<Engine::SceneObject*(const nlohmann::json&)>;

// Adds a track component of `type`; false when the type is not one of them.
bool AddTrackComponent(const std::string& type, Engine::SceneObject& obj, const nlohmann::json& c, const FindObject& find);
// Runs the creation-time rules of the paths and alternatives once their fields are filled.
void FinishTrackComponents(const FindObject& find);

} // namespace Arcade
