#pragma once
// The overlay stack of the shop, tasks, statistics and settings windows. Made once from the object
// template "MainSettingSystem" by the project container and kept for the whole run; it starts hidden.
// Hidden and shown again, it shows the window that was current when it was hidden.
#include "ui/BaseWindowView.h"
#include "ui/WindowStack.h"

class MainSettingSystem : public WindowStack<BaseWindowView> {
public:
    MainSettingSystem() : WindowStack("[Setting Manager]") {}
    MainSettingSystem(const MainSettingSystem&) = default;
    ~MainSettingSystem() override;

    static MainSettingSystem* Instance();

    template <typename T>
    void OpenWindow() {
        OpenCore<T>(true);
    }
    template <typename T>
    T* GetWindow() const {
        return GetCore<T>();
    }
    void BackWindow() { BackCore(); }
    void BackPreviewsWindow() { BackPreviewsCore(); }
    void CloseAlLWindows() { CloseAllCore(); }
    // Returns `flag`; nothing else (the race panel calls it and ignores the result).
    bool ChangeState(bool flag) { return flag; }

    void OnCreate() override;
    void OnDestroy() override;
};
