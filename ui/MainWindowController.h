#pragma once
// Shows and hides the overlay (MainSettingSystem's object).
#include "engine/core/Component.h"

class MainWindowController : public Engine::Component {
public:
    ~MainWindowController() override;
    static MainWindowController* Instance();

    // The overlay is active exactly when `flag` is false.
    void ChangeWindows(bool flag);
    // Hides the overlay (bound to controls in the scene).
    void ShowMenuWindows() { ChangeWindows(true); }
    // Shows the overlay; callers then open a window on it.
    void ShowGameWindowsManager() { ChangeWindows(false); }

    void OnCreate() override;
    void Start() override;
    void OnDestroy() override;
};
