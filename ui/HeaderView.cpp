/*
 * Binds the header's two buttons in OnEnable and releases them in OnDisable, so clicks reach it
 * only while it is enabled.
 */
#include "ui/HeaderView.h"

#include "core/GlobalTimeSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "ui/MainSettingSystem.h"

namespace {
// Works from the object's own active flag and skips an empty reference. The two eye images
// alternate only if they start in opposite states.
void Flip(const Engine::Ref<Engine::Image>& image) {
    if (Engine::Image* i = image.Get()) i->GetSceneObject().SetActive(!i->GetSceneObject().ActiveSelf());
}
} // namespace

void HeaderView::OnBackButtonClick() {
    if (_globalTimeSystem != nullptr) _globalTimeSystem->ResumeGame();
    if (MainSettingSystem* overlay = MainSettingSystem::Instance()) overlay->GetSceneObject().SetActive(false);
}

void HeaderView::OnHideBackgroundButtonClick() {
    Flip(_background);
    Flip(_onEyeImage);
    Flip(_offEyeImage);
}

void HeaderView::OnEnable() {
    back_.BindClick(_backButton.Get(), [this] { OnBackButtonClick(); });
    hideBackground_.BindClick(_hideBackgroundButton.Get(), [this] { OnHideBackgroundButtonClick(); });
}

void HeaderView::OnDisable() {
    back_.Unbind();
    hideBackground_.Unbind();
}
