#pragma once
// What every installer has: InstallBindings, which fills the container it is installed into.
// Plain installers (Installer) are given to the project context; scene installers (MonoInstaller)
// are components of a scene and are found there by the scene manager.
namespace Engine {

class DiContainer;

class InstallerBase {
public:
    virtual ~InstallerBase() = default;
    virtual void InstallBindings() = 0;

protected:
    InstallerBase() = default;
    InstallerBase(const InstallerBase&) = default;
    InstallerBase& operator=(const InstallerBase&) = default;

    // The container being filled; valid inside InstallBindings and after it.
    DiContainer& Container() const { return *container_; }

private:
    friend class DiContainer;
    DiContainer* container_ = nullptr; // does not own; set by the container that installs this
};

} // namespace Engine
