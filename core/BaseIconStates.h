#pragma once
// The state picture of a list icon in the garage screens (cars, parts, rims, vinyls, tuning):
// one state at a time, shown by switching child images on and off and recolouring images and texts.
// The three texts are only recoloured, never shown or hidden here.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"

namespace Engine {
class Image;
class Text;
} // namespace Engine

class BaseIconStates : public Engine::Component {
public:
    enum class StateType : int {
        Default = 0,
        Selected = 1,
        SelectedMaxState = 2,
        SelectedOwnedState = 3,
        SelectedDefaultState = 4,
        SelectedGiveInShop = 5,
        Installed = 6,
        Owned = 7,
        Cost = 8,
        TestDrive = 9,
        Achievement = 10,
        SelectedAchievementState = 11,
        Lock = 12,
        SelectedLockState = 13,
        Max = 14,
    };

    // The car list's states.
    enum class CarIconUIState : int {
        Locked = 0,
        GiveInShop = 1,
        Installed = 2,
        SelectedOwned = 3,
        SelectedLocked = 4,
        SelectedGiveInShop = 5,
        Owned = 6,
        Selected = 7,
        TestDrive = 8,
        Cost = 9,
        Default = 10,
    };

    // Set on the component; handles, so an image destroyed with its screen reads as absent.
    Engine::Color _defaultColor = Engine::Color::white;
    Engine::Color _blackColor = Engine::Color::black;
    Engine::Color _selectedColor = Engine::Color::white;
    Engine::Color _maxColor = Engine::Color::white;
    Engine::Color _ownedColor = Engine::Color::white;
    Engine::Ref<Engine::Image> _defaultImage;
    Engine::Ref<Engine::Image> _selectedImage;
    Engine::Ref<Engine::Image> _installedImage;
    Engine::Ref<Engine::Image> _ownedImage;
    Engine::Ref<Engine::Image> _costImage;
    Engine::Ref<Engine::Image> _testDriveImage;
    Engine::Ref<Engine::Image> _achievementImage;
    Engine::Ref<Engine::Image> _lockImage;
    Engine::Ref<Engine::Image> _maxImage;
    Engine::Ref<Engine::Text> _defaulText;
    Engine::Ref<Engine::Text> _achievementText;
    Engine::Ref<Engine::Text> _ownedText;

    // Starts in Cost.
    void OnCreate() override;

    // ArgumentOutOfRangeException ("stateType") for a value that is not a state.
    void SetState(StateType stateType);
    // Values outside the car states do nothing.
    void SetIconState(CarIconUIState state);
    // Hides every state image and gives the cost image the default colour.
    void DisableAll();

    void DefaultState() { SetState(StateType::Default); }
    void CostState() { SetState(StateType::Cost); }
    void SelectState() { SetState(StateType::Selected); }
    void InstalledState() { SetState(StateType::Installed); }
    void OwnedState() { SetState(StateType::Owned); }
    void TestDriveState() { SetState(StateType::TestDrive); }
    void AchievementState() { SetState(StateType::Achievement); }
    void SelectedAchievementState() { SetState(StateType::SelectedAchievementState); }
    void LockState() { SetState(StateType::Lock); }
    void SelectedLockState() { SetState(StateType::SelectedLockState); }
    void MaxState() { SetState(StateType::Max); }
    void SelectedMaxState() { SetState(StateType::SelectedMaxState); }
    void SelectedOwnedState() { SetState(StateType::SelectedOwnedState); }
    void SelectedDefaultState() { SetState(StateType::SelectedDefaultState); }
    void DisableState() { SetState(StateType::Cost); }

    StateType CurrentState() const { return current_; }

private:
    StateType current_ = StateType::Cost;
};
