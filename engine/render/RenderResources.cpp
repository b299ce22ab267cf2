/*
 * Keeps one process-wide map from path to shared material, which the class's static methods all
 * reach through Materials().
 */
#include "engine/render/RenderResources.h"

#include "engine/render/Material.h"

namespace Engine {

namespace {
std::map<std::string, std::shared_ptr<Material>>& Materials() {
    static std::map<std::string, std::shared_ptr<Material>> materials;
    return materials;
}
} // namespace

void RenderResources::AddMaterial(const std::string& path, std::shared_ptr<Material> material) {
    // An entry already under this path is replaced; whoever still holds the old material keeps it
    // alive.
    Materials()[path] = std::move(material);
}

std::shared_ptr<Material> RenderResources::LoadMaterial(const std::string& path) {
    const auto it = Materials().find(path);
    return it == Materials().end() ? nullptr : it->second;
}

void RenderResources::Remove(const std::string& path) { Materials().erase(path); }
void RenderResources::Clear() { Materials().clear(); }

} // namespace Engine
