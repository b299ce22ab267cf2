/*
 * Hands each click to the owning group and shows whatever state SetState is given. The click
 * listener is bound in OnEnable and dropped in OnDisable.
 */
#include "ui/CustomSettingButton.h"

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/SelectableGroup.h"

namespace {
constexpr float kLockedLabelAlpha = 0.2f;
}

void CustomSettingButton::Init(SelectableGroup* group) { _selectableGroup = group; }

void CustomSettingButton::OnButtonClick() {
    // The images are not touched here; without a group the click does nothing.
    if (SelectableGroup* group = _selectableGroup.Get()) group->Select(this);
}

void CustomSettingButton::SetState(bool isActive) {
    if (Engine::Image* on = _onStateImage.Get()) on->SetEnabled(isActive);
    if (Engine::Image* off = _offStateImage.Get()) off->SetEnabled(!isActive);
}

void CustomSettingButton::DisableState(bool isBlock) {
    if (Engine::Text* text = _text.Get()) {
        // The colour starts from white, so any other tint on the label is replaced on locking and
        // unlocking alike.
        Engine::Color color = Engine::Color::white;
        color.a = isBlock ? kLockedLabelAlpha : 1.0f;
        text->SetColor(color);
    }
    if (Engine::Button* button = _button.Get()) button->SetInteractable(!isBlock);
}

void CustomSettingButton::OnEnable() {
    click_.BindClick(_button.Get(), [this] { OnButtonClick(); });
}

void CustomSettingButton::OnDisable() { click_.Unbind(); }
