#pragma once
// The garage's customisation hub: six buttons open the car selection, tuning, rims, body-kit, paint
// and vinyl screens; it switches between the overview and the close-up camera, moves the shared
// buy-button group, hides the driver characters, and answers the body-kit, paint and vinyl buttons
// with an information popup for an exclusive car.
//
// It is the shell's garage window (the main menu opens ::CarParkingWindowView), filled in here.
// The car selection screen is opened by its class; the other five screens come from other modules
// and are opened through the openers the garage scene sets (a missing opener logs and does nothing).
#include <functional>

#include "engine/core/Ref.h"
#include "ui/CarParkingWindowView.h"
#include "ui/ListenerBinding.h"

class BuyButtonGroup;
class GameSession;
class GameSystem;
class PopUpItemDialogBuilder;
namespace Engine {
class Button;
class SceneObject;
class VirtualCamera;
} // namespace Engine

namespace Game::MainMenu::Garage {

class CarParkingWindowView : public ::CarParkingWindowView {
public:
    using Opener = std::function<void()>;

    Engine::Ref<Engine::Button> _carParkingButton, _tuningButton, _rimsButton, _bodyKitsButton, _paintButton, _vinylButton;
    Engine::Ref<PopUpItemDialogBuilder> _popupDialogBuilder;
    Engine::Ref<Engine::VirtualCamera> _garageCamera;
    Engine::Ref<Engine::VirtualCamera> _mainBodyPartsCamera;
    Engine::Ref<Engine::SceneObject> _maleCharacter, _femaleCharacter;
    Engine::Ref<BuyButtonGroup> _buttonGroup;
    Engine::Ref<Engine::Button> _shopButton;
    // How the screens of other modules open on the garage stack.
    Opener OpenTuning, OpenRims, OpenBodyKits, OpenPaint, OpenVinyl;

    // Injection; neither owned, both live for the run.
    void Constructor(GameSession& gameSession, GameSystem& gameSystem);

    bool IsExclusiveCar() const { return _isExclusiveCar; }
    void CheckForExclusiveCar();
    void OpenPopUpInfo();
    void CarParkingButtonClick();
    void TuningButtonClick();
    void RimsButtonClick();
    void BodyKitsButtonClick();
    void PaintButtonClick();
    void VinylButtonClick();
    void DisableCharacter();
    void OnBackButtonClick();

    void OnEnable() override;
    void OnDisable() override;

private:
    enum class Cameras { CloseUp, Unchanged };
    enum class Group { Square, Cube };
    void Open(const Opener& open, const char* screen, Cameras cameras, Group group);

    GameSession* _gameSession = nullptr; // not owned
    GameSystem* _gameSystem = nullptr;   // not owned
    bool _isExclusiveCar = false;
    ListenerBinding _back, _car, _tuning, _rims, _bodyKits, _paint, _vinyl;
};

} // namespace Game::MainMenu::Garage
