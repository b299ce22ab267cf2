#pragma once
// The race scene's window stack: pre-race, race panel, post-race and result windows.
#include "ui/BaseWindowView.h"
#include "ui/WindowStack.h"

class GameWindowsManager : public WindowStack<BaseWindowView> {
public:
    GameWindowsManager() : WindowStack("[Setting Manager]") {}
    GameWindowsManager(const GameWindowsManager&) = default;
    ~GameWindowsManager() override;

    // Set while the stack is enabled.
    static GameWindowsManager* Instance();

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

    void OnEnable() override;
    void Start() override;
    void OnDisable() override;
};
