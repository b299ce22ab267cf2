#pragma once
// A two-button question. It never destroys itself: the callbacks do.
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "ui/PopupItemButton.h"

namespace Engine {
class Text;
}

class BasePopupDialog : public Engine::Component {
public:
    using Action = std::function<void(BasePopupDialog*)>;

    Engine::Ref<Engine::Text> _title;
    Engine::Ref<Engine::Text> _description;
    PopupItemButton YesButton;
    PopupItemButton NoButton;
    Action AcceptPressed;
    Action CancelPressed;

    BasePopupDialog* SetLabel(const std::string& title, const std::string& description);
    BasePopupDialog* SetAcceptButton(const std::string& label);
    BasePopupDialog* SetCancelButton(const std::string& label);
    // Replace the stored callback; a present one also adds a click listener that raises it.
    BasePopupDialog* SetAcceptAction(Action action);
    BasePopupDialog* SetCancelAction(Action action);
};
