/*
 * Runs the garage menu that stays on screen. OnCreate starts the music and puts the garage stack
 * on its start screen, OnEnable connects the buttons and the session's currency events, and Start
 * fills the labels once from the current balances. Button handlers go one of two ways: car and
 * character windows open on the garage stack, while shop, tasks, statistics and settings go
 * through OpenOverlay. Reputation changes also feed the task system, using a balance kept outside
 * the controller.
 */
#include "ui/MainMenuWindowController.h"

#include "core/GameSession.h"
#include "engine/math/RandomSource.h"
#include "engine/render/AudioMixer.h"
#include "engine/render/AudioSource.h"
#include "engine/render/VirtualCamera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "meta/tasks/TaskSystem.h"
#include "ui/BuyButtonGroup.h"
#include "ui/CarParkingWindowView.h"
#include "ui/CharacterWindowView.h"
#include "ui/MainSettingSystem.h"
#include "ui/MainWindowController.h"
#include "ui/SettingWindowView.h"
#include "ui/ShopWindowView.h"
#include "ui/StartScreenWindowView.h"
#include "ui/StatisticsWindowView.h"
#include "ui/TasksWindowView.h"
#include "ui/WindowsManager.h"

namespace {
void SetLabel(const Engine::Ref<Engine::Text>& label, int value) {
    if (Engine::Text* text = label.Get()) text->SetText(std::to_string(value));
}

// The reputation balance the tasks have been told about in this run's session. The menu comes and
// goes with the garage scene; what it last saw must stay, or every menu start would count the whole
// balance again.
struct ReputationSeen {
    // Only compared by address to notice a different session; it is not dereferenced.
    const GameSession* session = nullptr;
    int balance = 0;
};
ReputationSeen seenReputation;

// Reputation tasks count what was earned: the rise since the balance last seen. The first look in a
// session (the first menu start) only takes the balance; a fall counts nothing.
void ReportReputationGain(const GameSession& session, int balance) {
    // Example: a first look at 100 only stores 100. A change to 130 reports 30, a fall to 90
    // reports nothing, and a rise to 95 then reports 5.
    if (seenReputation.session != &session) {
        seenReputation = {&session, balance};
        return;
    }
    const int gain = balance - seenReputation.balance;
    // Stored before the test for a gain, so a fall lowers the base that the next rise is measured
    // from.
    seenReputation.balance = balance;
    if (gain <= 0) return;
    if (TaskSystem* tasks = TaskSystem::Instance()) tasks->EarnReputation(gain);
}
void Activate(const Engine::Ref<Engine::VirtualCamera>& camera) {
    if (Engine::VirtualCamera* c = camera.Get()) c->GetSceneObject().SetActive(true);
}
} // namespace

GameSession* MainMenuWindowController::Session() const {
    // The injected session comes first; the global instance serves a controller that was not
    // injected. The result can be null, so callers test it.
    return _gameSession != nullptr ? _gameSession : GameSession::Instance();
}

void MainMenuWindowController::OnCreate() {
    // With no source or no clips the music is skipped, and so is the random pick, which needs a
    // list that is not empty.
    if (Engine::AudioSource* source = _audioSource.Get(); source != nullptr && !_menuMusics.empty()) {
        Engine::RandomSource random(_musicSeed);
        const int index = random.Range(0, static_cast<int>(_menuMusics.size()));
        if (_audioMixer) {
            auto groups = _audioMixer->FindMatchingGroups(_mixerGroupName);
            // The first matching group is used, and it is set before Play so the music starts on
            // that output. With no match the source keeps the output it had.
            if (!groups.empty()) source->SetOutputAudioMixerGroup(groups.front());
        }
        source->SetClip(_menuMusics[static_cast<std::size_t>(index)]);
        source->Play();
    }
    DisableAll();
}

void MainMenuWindowController::Start() {
    // The change events report only later changes, so the labels need this first fill. The
    // reputation call also sets the base for the reputation tasks if this session has not been
    // seen yet.
    if (GameSession* session = Session()) {
        OnCoinsChanged(session->Coins());
        OnGemsChanged(session->Gems());
        OnReputationChanged(session->Reputations());
    }
    if (Engine::SceneObject* background = _backGround.Get()) background->SetActive(false);
}

void MainMenuWindowController::OnEnable() {
    bindings_.clear();
    // Ties a button to a member function. BindClick ignores a missing button, so a scene may leave
    // some of them out.
    auto bind = [this](const Engine::Ref<Engine::Button>& button, void (MainMenuWindowController::*handler)()) {
        bindings_.emplace_back().BindClick(button.Get(), [this, handler] { (this->*handler)(); });
    };
    bind(_carGarageButton, &MainMenuWindowController::CarGarageButtonClick);
    bind(_headerGarageButton, &MainMenuWindowController::CarGarageButtonClick);
    bind(_selectCharacterButton, &MainMenuWindowController::SelectCharacterButtonClick);
    // The shop button shares the coins handler, so it asks for the coins category as well.
    bind(_shopButton, &MainMenuWindowController::GetCoinsButtonClick);
    bind(_getCoinsButton, &MainMenuWindowController::GetCoinsButtonClick);
    bind(_getGemsButton, &MainMenuWindowController::GetGemsButtonClick);
    bind(_reputationButton, &MainMenuWindowController::OnReputationButtonClick);
    bind(_tasksButton, &MainMenuWindowController::TasksButtonClick);
    bind(_statisticsButton, &MainMenuWindowController::StatisticsButtonClick);
    bind(_settingButton, &MainMenuWindowController::SettingButtonClick);
    // Without a session the buttons still work; only the labels stop following the balances.
    if (GameSession* session = Session()) {
        bindings_.emplace_back().Bind(session, session->CoinsChanged, [this](int v) { OnCoinsChanged(v); });
        bindings_.emplace_back().Bind(session, session->GemsChanged, [this](int v) { OnGemsChanged(v); });
        bindings_.emplace_back().Bind(session, session->ReputationChanged, [this](int v) { OnReputationChanged(v); });
    }
}

void MainMenuWindowController::OnDisable() {
    for (auto& binding : bindings_) binding.Unbind();
    bindings_.clear();
}

void MainMenuWindowController::TransitionOn() {
    if (Engine::SceneObject* transition = _grpTransition.Get()) transition->SetActive(true);
}

// MainSettingSystem hides itself when created, so ShowGameWindowsManager is called before the
// window is requested. Either instance may be missing, and its step is then skipped. The template
// is defined here because only this file uses it.
template <typename T>
void MainMenuWindowController::OpenOverlay() {
    if (MainWindowController* controller = MainWindowController::Instance()) controller->ShowGameWindowsManager();
    if (MainSettingSystem* overlay = MainSettingSystem::Instance()) overlay->OpenWindow<T>();
}

void MainMenuWindowController::CarGarageButtonClick() {
    TransitionOn();
    // Activate only switches a camera on; nothing in this class switches the other one off.
    Activate(_garageCamera);
    if (WindowsManager* garage = _menuWindowsManager.Get()) garage->OpenWindow<CarParkingWindowView>();
}

void MainMenuWindowController::SelectCharacterButtonClick() {
    TransitionOn();
    Activate(_characterCamera);
    if (BuyButtonGroup* group = _buttonGroup.Get()) group->SetCubePosition();
    if (WindowsManager* garage = _menuWindowsManager.Get()) garage->OpenWindow<CharacterWindowView>();
}

void MainMenuWindowController::GetCoinsButtonClick() {
    TransitionOn();
    // The window is opened first and the category chosen afterwards. _openShop is tested because
    // calling an empty std::function throws.
    OpenShopWindow();
    if (_openShop) _openShop(ShopCategory::Coins);
}

void MainMenuWindowController::GetGemsButtonClick() {
    TransitionOn();
    OpenShopWindow();
    if (_openShop) _openShop(ShopCategory::Gems);
}

// Opens the shop without asking for a category, unlike the coins and gems handlers.
void MainMenuWindowController::GetFuelButtonClick() {
    TransitionOn();
    OpenShopWindow();
}

void MainMenuWindowController::OpenShopWindow() {
    // Repeats what the handlers above have done already, which changes nothing for them, but a
    // direct call to this public method needs it.
    TransitionOn();
    OpenOverlay<ShopWindowView>();
}

// Opens the same window as StatisticsButtonClick, but without activating the transition object.
void MainMenuWindowController::OnReputationButtonClick() { OpenOverlay<StatisticsWindowView>(); }

void MainMenuWindowController::TasksButtonClick() {
    TransitionOn();
    OpenOverlay<TasksWindowView>();
}

void MainMenuWindowController::StatisticsButtonClick() {
    TransitionOn();
    OpenOverlay<StatisticsWindowView>();
}

void MainMenuWindowController::SettingButtonClick() {
    TransitionOn();
    OpenOverlay<SettingWindowView>();
}

void MainMenuWindowController::OnCoinsChanged(int value) { SetLabel(_coinsLabel, value); }
void MainMenuWindowController::OnGemsChanged(int value) { SetLabel(_gemsLabel, value); }
void MainMenuWindowController::OnFuelsChanged(int value) { SetLabel(_fuelLabel, value); }
// Reached from Start and from the session's event. Repeating a balance is harmless, since a gain
// of 0 is not reported.
void MainMenuWindowController::OnReputationChanged(int value) {
    SetLabel(_reputationsLabel, value);
    if (GameSession* session = Session()) ReportReputationGain(*session, value);
}

// The order matters: the start screen is opened last, since closing all windows after it would
// close it too.
void MainMenuWindowController::DisableAll() {
    WindowsManager* garage = _menuWindowsManager.Get();
    if (garage == nullptr) return;
    garage->CloseAlLWindows();
    garage->GetSceneObject().SetActive(true);
    garage->OpenWindow<StartScreenWindowView>();
}
