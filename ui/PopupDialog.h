#pragma once
// A one-button notice. Its button destroys the dialog (while it is enabled) and then runs the
// accept callback, if one was set.
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "ui/ListenerBinding.h"

namespace Engine {
class Button;
class Text;
} // namespace Engine

class PopupDialog : public Engine::Component {
public:
    using Action = std::function<void(PopupDialog*)>;

    Engine::Ref<Engine::Button> _button;
    Engine::Ref<Engine::Text> _label;
    Action AcceptPressed;

    PopupDialog* SetLabel(const std::string& label);
    // Replaces the stored callback; a present one also adds a click listener that raises it. Two
    // calls leave two listeners, each raising the latest callback.
    PopupDialog* SetAcceptAction(Action action);

    void OnEnable() override;
    void OnDisable() override;

private:
    ListenerBinding closeOnClick_;
};
