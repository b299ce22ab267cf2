#pragma once
// The page stack inside the settings window. A page may open as a popup page, on top of the page
// beneath, which then stays open.
#include "ui/BaseSettingView.h"
#include "ui/WindowStack.h"

class SettingManager : public WindowStack<BaseSettingView> {
public:
    SettingManager() : WindowStack("[Setting Manager]") {}
    SettingManager(const SettingManager&) = default;
    ~SettingManager() override;

    // Set while the stack is enabled.
    static SettingManager* Instance();

    template <typename T>
    void OpenWindow() {
        OpenCore<T>(true);
    }
    // As OpenWindow, but the current page becomes the previous one without being closed.
    template <typename T>
    void OpenWindowPopUp() {
        OpenCore<T>(false);
    }
    void BackPreviewsWindow() { BackPreviewsCore(); }
    void CloseAlLWindows() { CloseAllCore(); }

    void OnEnable() override;
    void Start() override;
    void OnDisable() override;
};
