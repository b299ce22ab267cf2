#pragma once
// The race's button bar: settings, give up ("home"), restart and reset-vehicle. The settings, home
// and restart buttons pause an offline race; every answer, and every enabling of this window,
// resumes it.
#include "engine/content/IInjectable.h"
#include "engine/core/Ref.h"
#include "ui/BaseWindowView.h"
#include "ui/ListenerBinding.h"

namespace Engine {
template <typename T>
class Task;
}
class BasePopupDialog;
class GlobalTimeSystem;
class PostProcessEffect;
class RaceFlowServices;
class RaceManager;

class RacePanelWindowView : public BaseWindowView, public Engine::IInjectable {
public:
    RacePanelWindowView() = default;
    RacePanelWindowView(const RacePanelWindowView& other);

    Engine::Ref<Engine::Button> _settingButton, _homeButton, _restartButton, _resetVehicleButton;
    Engine::Ref<GlobalTimeSystem> _globalTimeSystem;  // the hub's when empty
    Engine::Ref<PostProcessEffect> _postProcessEffect; // the hub's when empty
    Engine::Ref<RaceFlowServices> _services;          // the scene's hub when empty

    void Constructor(GlobalTimeSystem& timeSystem, PostProcessEffect& postProcessEffect);
    // The project's time system and fader, when the container has them.
    void InjectDependencies(Engine::InjectionContainer& container) override;

    void OnSettingButtonClick();
    void OnHomeButtonClick();
    void OnRestartButtonClick();
    void OnResetButtonClick();
    void PauseGame();
    void ResumeGame();
    void Restart(BasePopupDialog* dialog);

    void OnEnable() override;
    void OnDisable() override;

private:
    RaceFlowServices* Services() const;
    RaceManager* Manager() const;
    GlobalTimeSystem* TimeSystem() const;
    PostProcessEffect* PostProcess() const;
    bool IsOnline() const;
    static Engine::Task<void> ResetVehicle(Engine::Ref<RacePanelWindowView> self);
    static Engine::Task<void> RestartLevel(Engine::Ref<RacePanelWindowView> self);

    ListenerBinding settingBinding_, homeBinding_, restartBinding_, resetBinding_;
};

// Destroys a popup's object (the answer's last step).
void DestroyDialog(BasePopupDialog* dialog);
