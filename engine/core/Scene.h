#pragma once
// A loaded scene: a name, a build index and its root objects in order. Owned by the world.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Engine {

class NavigationMesh;
class SceneObject;
class World;

using SceneHandle = std::uint32_t;

class Scene {
public:
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& Name() const { return name_; }
    // -1 for scenes not in the build list (created at run time, the kept scene, the template store).
    int BuildIndex() const { return buildIndex_; }
    SceneHandle Handle() const { return handle_; }
    // False for the template store: its objects are never created nor updated, only copied.
    bool IsLoaded() const { return loaded_; }
    World& GetWorld() const { return *world_; }

    const std::vector<SceneObject*>& GetRootSceneObjects() const { return roots_; }
    int RootCount() const { return static_cast<int>(roots_.size()); }

    // The scene's navigation mesh (engine/nav bakes it), null when it has none. The scene owns it:
    // it goes away with the scene. The deleter comes with the mesh, so this header needs no more.
    using NavigationMeshOwner = std::unique_ptr<NavigationMesh, void (*)(NavigationMesh*)>;
    NavigationMesh* GetNavigationMesh() const { return navigationMesh_.get(); }
    void SetNavigationMesh(NavigationMeshOwner mesh) { navigationMesh_ = std::move(mesh); }

private:
    friend class World;
    friend class Transform;
    Scene(World& world, std::string name, int buildIndex, SceneHandle handle, bool loaded)
        : world_(&world), name_(std::move(name)), buildIndex_(buildIndex), handle_(handle), loaded_(loaded) {}

    World* world_; // does not own; the world owns this scene
    std::string name_;
    int buildIndex_;
    SceneHandle handle_;
    bool loaded_;
    std::vector<SceneObject*> roots_; // does not own; in sibling order
    NavigationMeshOwner navigationMesh_{nullptr, nullptr};
};

} // namespace Engine
