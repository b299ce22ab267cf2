/*
 * Shows an icon's state by hiding every picture and then switching on and tinting those the state
 * needs. SetIconState translates the car icon's states into this set and hands them to SetState,
 * which does the work. Because each change starts from a cleared icon, states can follow one
 * another in any order without leaving an old picture visible.
 */
#include "core/BaseIconStates.h"

#include "engine/log/Exceptions.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace {

// Unset references are skipped: an icon authored without one of the pictures still works.
void Show(const Engine::Ref<Engine::Image>& image, bool visible) {
    if (auto* i = image.Get()) i->GetSceneObject().SetActive(visible);
}

template <typename G>
void Tint(const Engine::Ref<G>& graphic, Engine::Color color) {
    if (auto* g = graphic.Get()) g->SetColor(color);
}

} // namespace

// Gives a new icon a defined look, the cost picture, until a caller sets another state.
void BaseIconStates::OnCreate() { SetState(StateType::Cost); }

void BaseIconStates::DisableAll() {
    // Only the cost picture gets its colour back here. Other pictures and texts keep their last
    // tint, so a state that depends on a colour has to set it itself.
    Tint(_costImage, _defaultColor);
    for (const auto* image : {&_defaultImage, &_achievementImage, &_selectedImage, &_installedImage, &_ownedImage,
                              &_costImage, &_testDriveImage, &_lockImage, &_maxImage})
        Show(*image, false);
}

void BaseIconStates::SetState(StateType stateType) {
    DisableAll();
    switch (stateType) {
    case StateType::Default:
        Show(_defaultImage, true);
        Tint(_defaultImage, _ownedColor);
        Tint(_defaulText, _defaultColor);
        break;
    // Shows two pictures at once: the selection mark and the cost picture in the selected colour.
    case StateType::Selected:
        Show(_selectedImage, true);
        Show(_costImage, true);
        Tint(_costImage, _selectedColor);
        break;
    case StateType::SelectedMaxState:
        Show(_maxImage, true);
        break;
    case StateType::SelectedOwnedState:
        Show(_ownedImage, true);
        Tint(_ownedText, _blackColor);
        break;
    case StateType::SelectedDefaultState:
        Show(_defaultImage, true);
        Tint(_defaultImage, _selectedColor);
        Tint(_defaulText, _blackColor);
        break;
    // Both look the same, but current_ still records which of the two was asked for.
    case StateType::SelectedGiveInShop:
    case StateType::SelectedLockState:
        Show(_lockImage, true);
        Tint(_lockImage, _selectedColor);
        break;
    case StateType::Installed:
        Show(_installedImage, true);
        break;
    case StateType::Owned:
        Show(_ownedImage, true);
        Tint(_ownedImage, _ownedColor);
        Tint(_ownedText, _defaultColor);
        break;
    case StateType::Cost:
        Show(_costImage, true);
        Tint(_costImage, _defaultColor);
        break;
    case StateType::TestDrive:
        Show(_testDriveImage, true);
        break;
    case StateType::Achievement:
        Show(_achievementImage, true);
        Tint(_achievementText, _defaultColor);
        break;
    case StateType::SelectedAchievementState:
        Show(_achievementImage, true);
        break;
    case StateType::Lock:
        Show(_lockImage, true);
        Tint(_lockImage, Engine::Color::white);
        break;
    case StateType::Max:
        Show(_maxImage, true);
        Tint(_maxImage, _maxColor);
        break;
    default:
        // Thrown after DisableAll, so the icon is left without pictures while current_ keeps the
        // former state.
        throw Engine::ArgumentOutOfRangeException("stateType");
    }
    current_ = stateType;
}

// Locked and GiveInShop both become Lock, so current_ cannot tell them apart afterwards. The Max
// and Achievement states and SelectedDefaultState are not reached from here and need a direct
// SetState call.
void BaseIconStates::SetIconState(CarIconUIState state) {
    switch (state) {
    case CarIconUIState::Locked:
    case CarIconUIState::GiveInShop: SetState(StateType::Lock); break;
    case CarIconUIState::Installed: SetState(StateType::Installed); break;
    case CarIconUIState::SelectedOwned: SetState(StateType::SelectedOwnedState); break;
    case CarIconUIState::SelectedLocked: SetState(StateType::SelectedLockState); break;
    case CarIconUIState::SelectedGiveInShop: SetState(StateType::SelectedGiveInShop); break;
    case CarIconUIState::Owned: SetState(StateType::Owned); break;
    case CarIconUIState::Selected: SetState(StateType::Selected); break;
    case CarIconUIState::TestDrive: SetState(StateType::TestDrive); break;
    case CarIconUIState::Cost: SetState(StateType::Cost); break;
    case CarIconUIState::Default: SetState(StateType::Default); break;
    // A value without a case leaves the icon as it is, whereas SetState throws.
    default: break;
    }
}
