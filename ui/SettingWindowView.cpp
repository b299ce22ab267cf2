/*
 * Runs the settings window, its footer and the quit button as three separate classes. Each binds
 * its button clicks when enabled and releases them when disabled. A tab click asks the
 * SettingManager stack for a page and then rewrites the header, so the two are changed side by
 * side. The footer sets its version texts once, on creation, and its time text on each update.
 */
#include "ui/SettingWindowView.h"

#include "core/SceneLoader.h"
#include "engine/format/CultureInfo.h"
#include "engine/format/DateTime.h"
#include "engine/io/Application.h"
#include "engine/io/Clock.h"
#include "engine/log/Debug.h"
#include "engine/tasks/Task.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/AudioSettingView.h"
#include "ui/GraphicsSettingView.h"
#include "ui/LanguageSettingViews.h"
#include "ui/PopupSystem.h"
#include "ui/SettingManager.h"
#include "ui/SideNavigationPanel.h"

namespace {

template <typename Page>
void OpenPage() {
    // The instance is null while the page stack is disabled; the request is then dropped, not
    // queued.
    if (SettingManager* pages = SettingManager::Instance()) pages->OpenWindow<Page>();
}

// The scene name is taken by value so that it lives in the coroutine, whatever happens to the view
// that asked for the load.
Engine::Task<void> LoadMenu(std::string scene) {
    if (SceneLoader* loader = SceneLoader::Instance()) co_await loader->LoadAddressableScene(std::move(scene));
}

} // namespace

// --- the window ---

void SettingWindowView::OnCreate() {
    if (SideNavigationPanel* nav = _sideNavigationPanel.Get()) nav->ActiveButton(0);
}

void SettingWindowView::OnEnable() {
    BaseWindowView::OnEnable();
    graphic_.BindClick(_graphicButton.Get(), [this] { OnGraphicButtonClick(); });
    control_.BindClick(_controlButton.Get(), [this] { OnControlButtonClick(); });
    audio_.BindClick(_audioButton.Get(), [this] { OnAudioButtonClick(); });
    SetHeader(_graphicText);
}

void SettingWindowView::OnDisable() {
    BaseWindowView::OnDisable();
    // The click handlers capture this, so each binding made in OnEnable is released here.
    graphic_.Unbind();
    control_.Unbind();
    audio_.Unbind();
}

void SettingWindowView::SetHeader(const std::string& text) {
    if (Engine::Text* header = _headerInfoLabel.Get()) header->SetText(text);
}

void SettingWindowView::OnGraphicButtonClick() {
    OpenPage<GraphicsSettingView>();
    SetHeader(_graphicText);
}

void SettingWindowView::OnControlButtonClick() {
    OpenPage<AutoModeSettingView>();
    SetHeader(_controlText);
}

void SettingWindowView::OnAudioButtonClick() {
    OpenPage<AudioSettingView>();
    SetHeader(_audioText);
}

// --- the footer ---

void SettingFooterView::OnCreate() {
    if (Engine::Text* v = _versionLabel.Get()) v->SetText("Version number: " + Engine::Application::Version());
    if (Engine::Text* w = _worldVersionLabel.Get()) w->SetText("World: 1.0");
}

std::string SettingFooterView::ServerTimeText() {
    // The invariant culture keeps digits and separators the same on every device. HH is the
    // 24-hour clock: five past nine in the evening reads 21:05:00.
    return "Server time: " + Engine::Clock::Now().ToString("yyyy.MM.dd HH:mm:ss", Engine::CultureInfo::Invariant());
}

void SettingFooterView::Update() {
    if (Engine::Text* clock = _serverTimeLabel.Get()) clock->SetText(ServerTimeText());
}

void SettingFooterView::OnEnable() {
    profile_.BindClick(_profileButton.Get(), [this] { OnProfileButtonClick(); });
    language_.BindClick(_languageButton.Get(), [this] { OnLanguageButtonClick(); });
    notification_.BindClick(_notificationButton.Get(), [this] { OnNotificationButtonClick(); });
}

void SettingFooterView::OnDisable() {
    profile_.Unbind();
    language_.Unbind();
    notification_.Unbind();
}

void SettingFooterView::OnProfileButtonClick() {
    if (PopupSystem* popups = PopupSystem::Instance()) popups->OpenAccountPopup();
}

void SettingFooterView::OnLanguageButtonClick() {
    // Opened as a popup page, unlike the tab pages, so the player can go back to the page beneath.
    if (SettingManager* pages = SettingManager::Instance()) pages->OpenWindowPopUp<LanguageWindowView>();
}

void SettingFooterView::OnNotificationButtonClick() {
    if (Engine::Image* on = _notificationOnImage.Get()) on->GetSceneObject().SetActive(_isNotificated);
    if (Engine::Image* off = _notificationOffImage.Get()) off->GetSceneObject().SetActive(!_isNotificated);
    Engine::Debug::Log(std::string("Notification mode is: ") + (_isNotificated ? "True" : "False"));
    // Flipped last, so the flag holds what the next click will apply. Starting from false, the
    // first click shows the off image and logs False, the second shows the on image and logs True.
    _isNotificated = !_isNotificated;
}

// --- quit to menu ---

void GameSettingView::OnEnable() { quit_.BindClick(_quitButton.Get(), [this] { OnQuitButtonClick(); }); }
void GameSettingView::OnDisable() { quit_.Unbind(); }

void GameSettingView::OnQuitButtonClick() { LoadMenu(_menuScene).Forget(); }
