#pragma once
// Render assets of the built-in resources by path ("SavedMaterial/Car"): what content or a scene
// builder put there, found again by the code that needs it. Held for the run, like loaded resources.
#include <map>
#include <memory>
#include <string>

namespace Engine {

class Material;

class RenderResources {
public:
    static void AddMaterial(const std::string& path, std::shared_ptr<Material> material);
    // Null when nothing is stored under that path.
    static std::shared_ptr<Material> LoadMaterial(const std::string& path);
    static void Remove(const std::string& path);
    static void Clear();
};

} // namespace Engine
