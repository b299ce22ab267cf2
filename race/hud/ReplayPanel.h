#pragma once
// The control window of a race replay: a timeline slider with the current and total time,
// play/pause, rewind, fast-forward, camera and car-to-follow buttons, and an exit back to the
// previous race window. The controls hide themselves after a while without input.
#include "engine/core/Ref.h"
#include "ui/BaseWindowView.h"
#include "ui/ListenerBinding.h"

namespace Engine {
class Button;
class Slider;
class Text;
} // namespace Engine
class IHudKitCamera;

class ReplayPanel : public BaseWindowView {
public:
    ReplayPanel() = default;
    ReplayPanel(const ReplayPanel&) = default;

    Engine::Ref<Engine::Slider> replaySlider;
    Engine::Ref<Engine::Button> playButton, rewindButton, fastForwardButton, changeCameraButton, nextVehicleButton,
        prevVehicleButton, exitButton;
    Engine::Ref<Engine::Text> currentTimeText, totalTimeText;
    bool autoHideControlPanel = false;
    Engine::Ref<Engine::SceneObject> controlPanel;
    float autoHideTimout = 10.0f;
    float autoHideTimer = 0.0f; // unscaled seconds without input
    bool isSliderDown = false;
    IHudKitCamera* kitCamera = nullptr; // the vehicle-physics kit's camera; does not own; null = none

    void ReplaySliderDown() { isSliderDown = true; }
    void ReplaySliderUp();
    void ShowControlPanel();
    void HideControlPanel();
    void OnExitButtonClick();

    void OnEnable() override;
    void OnDisable() override;

protected:
    void Start() override;
    void Update() override;

private:
    ListenerBinding play_, rewind_, fastForward_, changeCamera_, next_, prev_, exit_;
};
