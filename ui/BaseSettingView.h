#pragma once
// A page of the settings window, on the SettingManager stack. The same open and close steps as a
// window, without a back button.
#include "engine/core/Component.h"
#include "engine/ui/UiEvent.h"

class BaseSettingView : public Engine::Component {
public:
    Engine::UiEvent<BaseSettingView*> WindowOpened;
    Engine::UiEvent<BaseSettingView*> WindowClosed;

    // Sends "ui:window:<class name in lower case>:open", activates the object, raises WindowOpened.
    void Open();
    void OpenImmediately();
    void Close();
    void CloseImmediately();

protected:
    BaseSettingView() = default;
    BaseSettingView(const BaseSettingView&) = default;
};
