/*
 * Puts two independent listeners on the one button: a bound one that destroys the dialog's object
 * while it is enabled, and one for each accept action that is set.
 */
#include "ui/PopupDialog.h"

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

PopupDialog* PopupDialog::SetLabel(const std::string& label) {
    if (Engine::Text* text = _label.Get()) text->SetText(label);
    return this;
}

PopupDialog* PopupDialog::SetAcceptAction(Action action) {
    AcceptPressed = std::move(action);
    if (AcceptPressed)
        if (Engine::Button* button = _button.Get())
            button->OnClick().AddListener([self = Engine::Ref<PopupDialog>(this)] {
                // Both are tested at the press: the dialog may be gone, and a later
                // SetAcceptAction may have stored an empty callback.
                if (PopupDialog* dialog = self.Get(); dialog && dialog->AcceptPressed) dialog->AcceptPressed(dialog);
            });
    return this;
}

// The destruction takes effect after the frame, so the accept callback still sees the dialog.
void PopupDialog::OnEnable() {
    closeOnClick_.BindClick(_button.Get(), [this] { Engine::Object::Destroy(&GetSceneObject()); });
}

void PopupDialog::OnDisable() { closeOnClick_.Unbind(); }
