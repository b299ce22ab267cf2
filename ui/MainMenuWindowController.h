#pragma once
// The garage scene's always-present controller: the menu music, the currency labels and the
// buttons that stay on screen, each routed to a window on the garage stack or on the overlay.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/catalog/PurchaseData.h"
#include "engine/content/InjectionContainer.h"
#include "engine/content/IInjectable.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "ui/ListenerBinding.h"

namespace Engine {
class AudioClip;
class AudioMixer;
class AudioSource;
class Button;
class SceneObject;
class Text;
class VirtualCamera;
} // namespace Engine
class BuyButtonGroup;
class GameSession;
class WindowsManager;

class MainMenuWindowController : public Engine::Component, public Engine::IInjectable {
public:
    Engine::Ref<WindowsManager> _menuWindowsManager;
    Engine::Ref<Engine::Button> _carGarageButton, _headerGarageButton, _selectCharacterButton, _shopButton,
        _getFuelButton, _getGemsButton, _getCoinsButton, _reputationButton, _tasksButton, _statisticsButton,
        _settingButton;
    Engine::Ref<Engine::Text> _fuelLabel, _gemsLabel, _coinsLabel, _reputationsLabel;
    Engine::Ref<Engine::SceneObject> _backGround;   // hidden at start
    Engine::Ref<Engine::SceneObject> _grpTransition; // activated by most buttons
    Engine::Ref<Engine::VirtualCamera> _garageCamera, _characterCamera;
    Engine::Ref<BuyButtonGroup> _buttonGroup;
    Engine::Ref<Engine::AudioSource> _audioSource;
    std::vector<std::shared_ptr<const Engine::AudioClip>> _menuMusics;
    std::string _mixerGroupName = "MusicVolume";
    std::shared_ptr<Engine::AudioMixer> _audioMixer; // the session's mixer; the music plays unrouted without it
    std::uint32_t _musicSeed = 0;                    // picks the clip, so a run is repeatable

    GameSession* _gameSession = nullptr; // not owned; the project container's, lives for the run
    // The shop's category opening (the monetization facade); optional.
    std::function<void(ShopCategory)> _openShop;

    void Constructor(GameSession* gameSession) { _gameSession = gameSession; }
    VANTOR_INJECT_CONSTRUCTOR()

    void CarGarageButtonClick();
    void SelectCharacterButtonClick();
    void GetCoinsButtonClick();
    void GetGemsButtonClick();
    void GetFuelButtonClick();
    void OnReputationButtonClick();
    void TasksButtonClick();
    void StatisticsButtonClick();
    void SettingButtonClick();
    void OpenShopWindow();
    void OnCoinsChanged(int value);
    void OnGemsChanged(int value);
    void OnFuelsChanged(int value);
    void OnReputationChanged(int value);
    // Closes every garage window, activates the garage stack and opens the start screen.
    void DisableAll();

    void OnCreate() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void TransitionOn();
    GameSession* Session() const;
    template <typename T>
    void OpenOverlay();

    std::vector<ListenerBinding> bindings_;
};
