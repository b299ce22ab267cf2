#pragma once
// A full-screen screen: shown by activating its object, hidden by deactivating it. Windows never
// open each other; they ask a window stack to open a window by its class.
//
// The base's enable step wires the optional back button to Back. Concrete windows have enable and
// disable steps of their own that replace the base's (they do not call it) and wire their own
// buttons to the stack operations.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/UiEvent.h"
#include "ui/ListenerBinding.h"

namespace Engine {
class Button;
}

class BaseWindowView : public Engine::Component {
public:
    Engine::Ref<Engine::Button> _backButton; // optional

    // Hooks for scene wiring and subclasses; the game's code subscribes none of them.
    Engine::UiEvent<BaseWindowView*> WindowOpened;
    Engine::UiEvent<BaseWindowView*> WindowClosed;
    Engine::UiEvent<> BackButtonPressed;

    Engine::Button* BackButton() const { return _backButton.Get(); }

    // Sends "ui:window:<class name in lower case>:open", activates the object, raises WindowOpened.
    void Open();
    // The same without the analytics event.
    void OpenImmediately();
    // Raise WindowClosed, then deactivate the object (the two are the same).
    void Close();
    void CloseImmediately();
    // Always returns on the garage stack, whichever stack holds this window.
    void Back();

    void OnEnable() override;
    void OnDisable() override;

protected:
    BaseWindowView() = default;
    BaseWindowView(const BaseWindowView&) = default;

private:
    ListenerBinding backBinding_;
};

// The analytics id of a window's opening, from its class name.
std::string WindowOpenEventName(const Engine::Component& window);
