#pragma once
// A side panel of the statistics, tasks and shop windows, on the SidePanelManager stack. The same
// open and close steps as a window, without a back button.
#include "engine/core/Component.h"
#include "engine/ui/UiEvent.h"

class BaseSidePanelView : public Engine::Component {
public:
    Engine::UiEvent<BaseSidePanelView*> WindowOpened;
    Engine::UiEvent<BaseSidePanelView*> WindowClosed;

    // Sends "ui:window:<class name in lower case>:open", activates the object, raises WindowOpened.
    void Open();
    void OpenImmediately();
    void Close();
    void CloseImmediately();

protected:
    BaseSidePanelView() = default;
    BaseSidePanelView(const BaseSidePanelView&) = default;
};
