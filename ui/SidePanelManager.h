#pragma once
// The side panels of the statistics and tasks windows (and the shop's category panels).
#include "ui/BaseSidePanelView.h"
#include "ui/WindowStack.h"

class SidePanelManager : public WindowStack<BaseSidePanelView> {
public:
    SidePanelManager() : WindowStack("[Setting Manager]") {}
    SidePanelManager(const SidePanelManager&) = default;
    ~SidePanelManager() override;

    // Set while the stack is enabled.
    static SidePanelManager* Instance();

    template <typename T>
    void OpenWindow() {
        OpenCore<T>(true);
    }
    void CloseAllWindows() { CloseAllCore(); }

    void OnEnable() override;
    void Start() override;
    void OnDisable() override;
};
