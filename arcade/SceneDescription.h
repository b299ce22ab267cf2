#pragma once
// Builds an arcade scene from its description (content/arcade/*.json): objects with their parents
// and active flags, components with their fields, method lists naming objects of the scene, step
// sequences, pages and the data assets.
#include <string>
#include <string_view>

namespace Engine {
class Scene;
class World;
}

namespace Arcade {

struct SceneBuildResult {
    bool ok = false;
    std::string error;
    int objects = 0;
};

// Into the world's active scene, or into `scene`.
SceneBuildResult BuildSceneFromText(std::string_view json, Engine::World& world);
SceneBuildResult BuildSceneFromText(std::string_view json, Engine::Scene& scene);
SceneBuildResult BuildSceneFromFile(const std::string& path, Engine::World& world);
SceneBuildResult BuildSceneFromFile(const std::string& path, Engine::Scene& scene);

} // namespace Arcade
