#pragma once
// The root of injection: the project container and the installers that fill it. Built once, on
// the first EnsureInstalled (the scene manager calls it before it builds a scene's container):
// installers run in the order added, then the eager singletons are made, then the
// initialisations run. Its template objects are kept across scene loads.
#include <memory>
#include <utility>
#include <vector>

#include "engine/content/InjectionContainer.h"
#include "engine/content/ServiceInstaller.h"

namespace Engine {

class ProjectContainer {
public:
    // Does not own the world or the content system; both must outlive the context.
    ProjectContainer(World& world, ContentSystem& content) : container_(world, &content) {}
    ProjectContainer(const ProjectContainer&) = delete;
    ProjectContainer& operator=(const ProjectContainer&) = delete;

    template <typename T, typename... Args>
    T& AddInstaller(Args&&... args) {
        auto installer = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *installer;
        installers_.push_back(std::move(installer));
        return ref;
    }

    bool IsInstalled() const { return installed_; }
    // Installs and starts the container the first time; later calls only return it. An exception
    // during installation leaves the context not installed and comes out of here.
    InjectionContainer& EnsureInstalled();
    // Without installing.
    InjectionContainer& Container() { return container_; }

private:
    InjectionContainer container_;
    std::vector<std::unique_ptr<ServiceInstaller>> installers_;
    bool installed_ = false;
    bool installing_ = false;
};

} // namespace Engine
