#pragma once
// The settings window of the overlay: a side navigation of three buttons (graphics, control, sound)
// that open their pages on the SettingManager page stack, and a header naming the page. Each time
// the window shows, the header names the graphics page, whichever page the stack shows. The footer,
// the empty "other" page and the quit-to-menu button sit beside it.
#include <string>

#include "engine/core/Ref.h"
#include "ui/BaseSettingView.h"
#include "ui/BaseWindowView.h"
#include "ui/ListenerBinding.h"

namespace Engine {
class Image;
class SceneObject;
class Text;
} // namespace Engine
class SideNavigationPanel;

class SettingWindowView : public BaseWindowView {
public:
    Engine::Ref<Engine::SceneObject> _backGround;
    Engine::Ref<SideNavigationPanel> _sideNavigationPanel;
    Engine::Ref<Engine::Button> _graphicButton, _controlButton, _audioButton;
    Engine::Ref<Engine::Text> _headerInfoLabel;
    std::string _graphicText, _controlText, _audioText;

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnGraphicButtonClick();
    void OnControlButtonClick();
    void OnAudioButtonClick();

private:
    void SetHeader(const std::string& text);
    ListenerBinding graphic_, control_, audio_;
};

class SettingFooterView : public Engine::Component {
public:
    Engine::Ref<Engine::Button> _profileButton, _languageButton, _notificationButton;
    Engine::Ref<Engine::Text> _versionLabel, _worldVersionLabel, _serverTimeLabel;
    Engine::Ref<Engine::Image> _notificationOnImage, _notificationOffImage;
    bool _isNotificated = false;

    void OnCreate() override;
    void Update() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnProfileButtonClick();
    void OnLanguageButtonClick();
    void OnNotificationButtonClick();
    // "Server time: yyyy.MM.dd HH:mm:ss" of the device's local clock.
    static std::string ServerTimeText();

private:
    ListenerBinding profile_, language_, notification_;
};

class OtherSettingView : public BaseSettingView {};

class GameSettingView : public Engine::Component {
public:
    Engine::Ref<Engine::Button> _quitButton;
    std::string _menuScene;

    void OnEnable() override;
    void OnDisable() override;
    void OnQuitButtonClick();

private:
    ListenerBinding quit_;
};
