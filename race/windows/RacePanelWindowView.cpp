/*
 * Runs the in-race buttons: each click pauses, asks or acts through the hub's services, and the
 * answers resume the race. The window's own handles come first, and the scene's hub fills in
 * whatever is empty. Dialog answers and coroutines can outlive the window, so they carry a handle
 * to it and look it up again before use. OnEnable binds the buttons and OnDisable releases them.
 */
#include "race/windows/RacePanelWindowView.h"

#include <exception>
#include <string>

#include "core/AnalyticsService.h"
#include "core/GameSession.h"
#include "core/GlobalTimeSystem.h"
#include "core/PostProcessEffect.h"
#include "engine/content/InjectionContainer.h"
#include "engine/core/SceneObject.h"
#include "engine/log/Debug.h"
#include "engine/tasks/Task.h"
#include "race/RaceCompetitor.h"
#include "race/RaceManager.h"
#include "race/RaceSeams.h"
#include "race/windows/RaceFlowServices.h"
#include "race/windows/RaceTypeName.h"
#include "ui/BasePopupDialog.h"
#include "ui/MainSettingSystem.h"
#include "ui/SettingWindowView.h"

using Engine::Debug;

// Accepts null, because PopupRaceDialogs answers "no" with a null dialog when there is no popup
// system. It destroys the whole scene object, not just the dialog component.
void DestroyDialog(BasePopupDialog* dialog) {
    if (dialog != nullptr && dialog->IsAttached()) Engine::Object::Destroy(&dialog->GetSceneObject());
}

// The button bindings are not copied; the copy makes its own in OnEnable, with callbacks that
// point to itself.
RacePanelWindowView::RacePanelWindowView(const RacePanelWindowView& other)
    : BaseWindowView(other), _settingButton(other._settingButton), _homeButton(other._homeButton),
      _restartButton(other._restartButton), _resetVehicleButton(other._resetVehicleButton),
      _globalTimeSystem(other._globalTimeSystem), _postProcessEffect(other._postProcessEffect),
      _services(other._services) {}

void RacePanelWindowView::Constructor(GlobalTimeSystem& timeSystem, PostProcessEffect& postProcessEffect) {
    _globalTimeSystem = &timeSystem;
    _postProcessEffect = &postProcessEffect;
}

void RacePanelWindowView::InjectDependencies(Engine::InjectionContainer& container) {
    GlobalTimeSystem* time = container.TryResolve<GlobalTimeSystem>();
    PostProcessEffect* effect = container.TryResolve<PostProcessEffect>();
    // Constructor takes references, so it is called only when both were resolved. With just one,
    // that one is stored and the other handle keeps its value, leaving the hub as its fallback.
    if (time && effect) Constructor(*time, *effect);
    else if (time) _globalTimeSystem = time;
    else if (effect) _postProcessEffect = effect;
}

RaceFlowServices* RacePanelWindowView::Services() const {
    if (RaceFlowServices* set = _services.Get()) return set;
    return RaceFlowServices::Find();
}

RaceManager* RacePanelWindowView::Manager() const {
    // The hub falls back to RaceManager::instance itself; the return below serves a scene without
    // a hub.
    if (RaceFlowServices* services = Services()) return services->Manager();
    return RaceManager::instance;
}

GlobalTimeSystem* RacePanelWindowView::TimeSystem() const {
    if (GlobalTimeSystem* set = _globalTimeSystem.Get()) return set;
    RaceFlowServices* services = Services();
    return services != nullptr ? services->timeSystem.Get() : nullptr;
}

PostProcessEffect* RacePanelWindowView::PostProcess() const {
    if (PostProcessEffect* set = _postProcessEffect.Get()) return set;
    RaceFlowServices* services = Services();
    return services != nullptr ? services->postProcess.Get() : nullptr;
}

bool RacePanelWindowView::IsOnline() const {
    // The manager's session decides before the global one. With neither, the race counts as
    // offline and can be paused.
    if (RaceManager* manager = Manager(); manager != nullptr && manager->session != nullptr)
        return manager->session->IsOnlineMode();
    GameSession* session = GameSession::Instance();
    return session != nullptr && session->IsOnlineMode;
}

void RacePanelWindowView::OnEnable() {
    settingBinding_.BindClick(_settingButton.Get(), [this] { OnSettingButtonClick(); });
    homeBinding_.BindClick(_homeButton.Get(), [this] { OnHomeButtonClick(); });
    restartBinding_.BindClick(_restartButton.Get(), [this] { OnRestartButtonClick(); });
    resetBinding_.BindClick(_resetVehicleButton.Get(), [this] { OnResetButtonClick(); });
    ResumeGame();
}

void RacePanelWindowView::OnDisable() {
    settingBinding_.Unbind();
    homeBinding_.Unbind();
    restartBinding_.Unbind();
    resetBinding_.Unbind();
}

void RacePanelWindowView::PauseGame() {
    // A room's race runs on for everybody else, so it never pauses.
    if (IsOnline()) return;
    if (GlobalTimeSystem* time = TimeSystem()) time->PauseGame();
    AnalyticsService::LogDesign("game:ui:pause_game");
}

void RacePanelWindowView::ResumeGame() {
    // Must work without a pause before it: OnEnable calls it each time, and in an online race the
    // dialog answers call it although PauseGame returned early.
    if (GlobalTimeSystem* time = TimeSystem()) time->ResumeGame();
}

void RacePanelWindowView::OnSettingButtonClick() {
    RaceFlowServices* services = Services();
    // A callback set on the hub replaces the overlay lookup; an empty std::function must not be
    // called, hence the test.
    if (services != nullptr && services->openSettings) {
        services->openSettings();
    } else if (MainSettingSystem* overlay = MainSettingSystem::Instance()) {
        overlay->GetSceneObject().SetActive(true);
        overlay->OpenWindow<SettingWindowView>();
    } else {
        Debug::LogWarning("[RacePanel] No settings overlay in this scene", this);
    }
    AnalyticsService::LogDesign("game:ui:open_setting_panel");
    PauseGame();
}

void RacePanelWindowView::OnHomeButtonClick() {
    // Pauses before the question is shown. Each way out has to resume: the missing-popup branch
    // below does it at once, the two answers do it later.
    PauseGame();
    AnalyticsService::LogDesign("game:ui:open_home_panel");
    RaceFlowServices* services = Services();
    if (services == nullptr || services->dialogs == nullptr) {
        Debug::LogWarning("[RacePanel] No popup system; the race goes on", this);
        ResumeGame();
        return;
    }
    // The answer may come after this window is gone, so the callbacks capture a handle instead of
    // `this`. If it is empty by then, only the dialog is destroyed.
    Engine::Ref<RacePanelWindowView> self(this);
    services->dialogs->Show(
        "HomeClick", "Give up", "No",
        [self](BasePopupDialog* dialog) {
            AnalyticsService::LogDesign("game:ui:go_home");
            if (RacePanelWindowView* panel = self.Get()) {
                // Resumes first, so the change to the menu does not start from a paused race.
                panel->ResumeGame();
                if (RaceFlowServices* hub = panel->Services(); hub != nullptr && hub->scenes != nullptr)
                    hub->scenes->LoadMenuScene();
            }
            DestroyDialog(dialog);
        },
        [self](BasePopupDialog* dialog) {
            if (RacePanelWindowView* panel = self.Get()) panel->ResumeGame();
            DestroyDialog(dialog);
        });
}

void RacePanelWindowView::OnRestartButtonClick() {
    PauseGame();
    AnalyticsService::LogDesign("game:ui:open_restart_panel");
    RaceFlowServices* services = Services();
    if (services == nullptr || services->dialogs == nullptr) {
        Debug::LogWarning("[RacePanel] No popup system; the race goes on", this);
        ResumeGame();
        return;
    }
    Engine::Ref<RacePanelWindowView> self(this);
    services->dialogs->Show(
        "RestartClick", "Restart", "No",
        [self](BasePopupDialog* dialog) {
            // Restart destroys the dialog itself, so the dialog is destroyed here only when the
            // window is gone.
            if (RacePanelWindowView* panel = self.Get()) panel->Restart(dialog);
            else DestroyDialog(dialog);
        },
        [self](BasePopupDialog* dialog) {
            DestroyDialog(dialog);
            if (RacePanelWindowView* panel = self.Get()) panel->ResumeGame();
        });
}

// Logs the race type as part of the key, so a Duel gives "game:ui:restart_race_Duel"; without a
// manager it counts as Circuit. The game is resumed and the dialog removed before the reload
// starts, and the task is left to run on its own.
void RacePanelWindowView::Restart(BasePopupDialog* dialog) {
    RaceManager* manager = Manager();
    const RaceType type = manager != nullptr ? manager->raceType : RaceType::Circuit;
    AnalyticsService::LogDesign(std::string("game:ui:restart_race_") + RaceTypeName(type));
    ResumeGame();
    DestroyDialog(dialog);
    RestartLevel(Engine::Ref<RacePanelWindowView>(this)).Forget();
}

// Static with a handle by value: the coroutine frame keeps its own copy and never relies on
// `this`. The raw pointers are used only up to the first wait.
Engine::Task<void> RacePanelWindowView::RestartLevel(Engine::Ref<RacePanelWindowView> self) {
    RacePanelWindowView* panel = self.Get();
    RaceFlowServices* services = panel != nullptr ? panel->Services() : nullptr;
    if (services == nullptr || services->scenes == nullptr) co_return;
    // The caller forgets the task, so no one else would receive the exception; it ends here as a
    // debug line.
    try {
        co_await services->scenes->RestartGameLevel();
    } catch (const std::exception& e) {
        Debug::LogDebug(std::string("[RacePanel] Restart ended: ") + e.what());
    }
}

void RacePanelWindowView::OnResetButtonClick() { ResetVehicle(Engine::Ref<RacePanelWindowView>(this)).Forget(); }

// Picks one of three ways to put the player's car back. In game mode and outside a Free race it
// resets the car behind a fade, or at once when there is no fader; otherwise it asks the vehicle
// service for a respawn. Without a vehicle service inGameMode is false and the last branch is
// skipped too, so the car is left alone.
Engine::Task<void> RacePanelWindowView::ResetVehicle(Engine::Ref<RacePanelWindowView> self) {
    try {
        RacePanelWindowView* panel = self.Get();
        RaceManager* manager = panel != nullptr ? panel->Manager() : nullptr;
        RaceCompetitor* player = manager != nullptr ? manager->GetPlayerCompetitor() : nullptr;
        if (player != nullptr) {
            // The car can disappear while the fade runs, so it is reached through this handle
            // after the wait.
            Engine::Ref<RaceCompetitor> car(player);
            const bool inGameMode = manager->vehicles != nullptr && manager->vehicles->IsCarInGameMode(*player);
            // `panel` cannot be null here: a player was found, and that needed a manager obtained
            // from the panel.
            PostProcessEffect* effect = panel->PostProcess();
            if (inGameMode && manager->raceType != RaceType::Free && effect != nullptr) {
                Engine::Ref<PostProcessEffect> fader(effect);
                co_await effect->Fader().On();
                if (RaceCompetitor* still = car.Get()) still->ResetVehicle();
                // Runs even when the car has gone, so the fade does not stay on. The effect is
                // looked up again, since it may have gone during the wait as well.
                if (PostProcessEffect* again = fader.Get()) co_await again->Fader().Off();
            } else if (inGameMode && manager->raceType != RaceType::Free) {
                player->ResetVehicle();
            } else if (manager->vehicles != nullptr) {
                manager->vehicles->StartRespawn(*player);
            }
        }
    } catch (const std::exception& e) {
        Debug::LogDebug(std::string("[RacePanel] Reset vehicle ended: ") + e.what());
    }
    // Reached after the fade has finished, and also when there was no player or a std::exception
    // was caught.
    AnalyticsService::LogDesign("game:ui:reset_vehicle");
}
