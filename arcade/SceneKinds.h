#pragma once
// Component kinds of the scene description beyond the menus' own: the vehicles, their physics and
// the test grounds. The reader hands each kind what it can look up of the scene being built.
#include <functional>
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "arcade/menus/core/CallMethods_Pc.h"

namespace Engine {
class SceneObject;
}

namespace Arcade {

struct SceneLinks {
    std::function<Engine::SceneObject*(const nlohmann::json& name)> find;
    std::function<MethodList(const nlohmann::json& entries)> list;
    // Run once every component of the description exists (references to components).
    std::vector<std::function<void()>> deferred;
};

using SceneKindFn = std::function<void(SceneLinks&, Engine::SceneObject&, const nlohmann::json& component)>;
const std::map<std::string, SceneKindFn>& VehicleSceneKinds();
// The cars' looks and sounds, the trackside sounds and props, the garage and menu cameras.
void AddVehicleEffectKinds(std::map<std::string, SceneKindFn>& kinds);
const std::map<std::string, SceneKindFn>& FlowSceneKinds();

} // namespace Arcade
