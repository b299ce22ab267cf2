#pragma once
// The garage (menu) scene's window stack. Its list begins with the start screen: the stack opens it
// at start, and returning home shows the logo and turns the garage camera back to its front view.
#include <functional>

#include "engine/core/SceneObject.h"
#include "ui/BaseWindowView.h"
#include "ui/WindowStack.h"

class WindowsManager : public WindowStack<BaseWindowView> {
public:
    WindowsManager() : WindowStack("[Windows Manager]") {}
    WindowsManager(const WindowsManager&) = default;
    ~WindowsManager() override;

    // The garage stack of the loaded garage scene; null when there is none.
    static WindowsManager* Instance();

    Engine::Ref<Engine::SceneObject> _logo;          // shown on the home window only
    Engine::Ref<Engine::SceneObject> _backTransition; // plays the return animation when activated
    Engine::Ref<Engine::Button> _resetButton;
    // The garage orbit camera (direction and elevation in degrees); optional. Set by the garage scene.
    std::function<void(float direction, float elevation)> _cameraRotation;

    template <typename T>
    void OpenWindow() {
        if (OpenCore<T>(true)) SetLogoActive(false);
    }
    template <typename T>
    T* GetWindow() const {
        return GetCore<T>();
    }
    // Home, with the return transition, the logo and the camera's front view.
    void BackWindow();
    void BackPreviewsWindow() { BackPreviewsCore(); }
    void CloseAlLWindows() { CloseAllCore(); }
    // Deletes every key of the preference store (bound to the reset control in the scene).
    void OnResetButtonClick();

    void OnCreate() override;
    void Start() override;
    void OnDestroy() override;

private:
    void SetLogoActive(bool active);
};
