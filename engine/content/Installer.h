#pragma once
// What every installer has: InstallBindings, which fills the container it is installed into.
// Plain installers (ServiceInstaller) are given to the project context; scene installers (SceneInstaller)
// are components of a scene and are found there by the scene manager.
namespace Engine {

class InjectionContainer;

class Installer {
public:
    virtual ~Installer() = default;
    virtual void InstallBindings() = 0;

protected:
    Installer() = default;
    Installer(const Installer&) = default;
    Installer& operator=(const Installer&) = default;

    // The container being filled; valid inside InstallBindings and after it.
    InjectionContainer& Container() const { return *container_; }

private:
    friend class InjectionContainer;
    InjectionContainer* container_ = nullptr; // does not own; set by the container that installs this
};

} // namespace Engine
