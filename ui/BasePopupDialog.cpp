/*
 * Sets the texts of a two-button question and passes its clicks on to the stored callbacks. Every
 * setter returns the dialog, so a caller can chain them.
 */
#include "ui/BasePopupDialog.h"

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace {
// A missing text widget is skipped.
void SetText(const Engine::Ref<Engine::Text>& text, const std::string& value) {
    if (Engine::Text* t = text.Get()) t->SetText(value);
}
} // namespace

BasePopupDialog* BasePopupDialog::SetLabel(const std::string& title, const std::string& description) {
    SetText(_title, title);
    SetText(_description, description);
    return this;
}

BasePopupDialog* BasePopupDialog::SetAcceptButton(const std::string& label) {
    SetText(YesButton.Label, label);
    return this;
}

BasePopupDialog* BasePopupDialog::SetCancelButton(const std::string& label) {
    SetText(NoButton.Label, label);
    return this;
}

BasePopupDialog* BasePopupDialog::SetAcceptAction(Action action) {
    AcceptPressed = std::move(action);
    // An empty action clears the stored one and adds no listener; listeners added earlier then
    // find nothing to run.
    if (AcceptPressed)
        if (Engine::Button* button = YesButton.Button.Get())
            button->OnClick().AddListener([self = Engine::Ref<BasePopupDialog>(this)] {
                if (BasePopupDialog* dialog = self.Get(); dialog && dialog->AcceptPressed) dialog->AcceptPressed(dialog);
            });
    return this;
}

BasePopupDialog* BasePopupDialog::SetCancelAction(Action action) {
    CancelPressed = std::move(action);
    if (CancelPressed)
        if (Engine::Button* button = NoButton.Button.Get())
            button->OnClick().AddListener([self = Engine::Ref<BasePopupDialog>(this)] {
                // The callback may destroy the dialog, so nothing here uses it after the call.
                if (BasePopupDialog* dialog = self.Get(); dialog && dialog->CancelPressed) dialog->CancelPressed(dialog);
            });
    return this;
}
