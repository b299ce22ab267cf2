// The five window stacks: opening by class, the one-level history, the fallbacks and their events.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/AnalyticsService.h"
#include "engine/io/Preferences.h"
#include "engine/ui/Button.h"
#include "platform/RecordingAnalytics.h"
#include "tests/support/TestWorld.h"
#include "ui/BaseSettingView.h"
#include "ui/BaseSidePanelView.h"
#include "ui/GameWindowsManager.h"
#include "ui/MainSettingSystem.h"
#include "ui/MainWindowController.h"
#include "ui/SettingManager.h"
#include "ui/SidePanelManager.h"
#include "ui/WindowsManager.h"

namespace {

// Window stack tests built from empty view classes: they open windows by class and compare the
// ordered open and close events that result. AddWindow creates a view under a stack, registers it
// and subscribes the journal, so a test reads what happened as a list of lines. Garage() hands
// most tests a stack that has already started, with the journal and the analytics emptied, so they
// see the effects of their own calls. Taking the journal also empties it, so successive checks
// cover just the steps between them.
class HomeView : public BaseWindowView {};
class AlphaView : public BaseWindowView {};
class BetaView : public BaseWindowView {};
// Derives from AlphaView, so a request for AlphaView has two candidates once both are in a stack.
class GammaView : public AlphaView {};
// Not added to any stack here, so asking for it takes the "not found" path.
class MissingView : public BaseWindowView {};

class FirstPage : public BaseSettingView {};
class PopupPage : public BaseSettingView {};

class PanelA : public BaseSidePanelView {};
class PanelB : public BaseSidePanelView {};

// Records every open and close of the windows it watches, as "open:Name" / "close:Name".
struct Journal {
    // One list shared by all watched windows, which is what makes the order of a close and an open
    // comparable.
    std::vector<std::string> lines;
    template <typename View>
    void Watch(View& view) {
        // The generic parameter accepts whichever view pointer the event passes, so one Watch
        // serves window, setting page and side panel views.
        view.WindowOpened.AddListener([this](auto* v) { lines.push_back("open:" + v->GetSceneObject().Name()); });
        view.WindowClosed.AddListener([this](auto* v) { lines.push_back("close:" + v->GetSceneObject().Name()); });
    }
    // std::exchange hands the lines over and leaves an empty list behind; the next Take returns
    // later events alone.
    std::vector<std::string> Take() { return std::exchange(lines, {}); }
};

class WindowStacks : public ::testing::Test {
protected:
    // The constructor body runs after the members are built, so the recorder exists when it is
    // installed.
    WindowStacks() { AnalyticsService::SetBackend(&analytics); }
    // Runs before the members are destroyed, so the static service does not keep a pointer to a
    // dead recorder between tests.
    ~WindowStacks() override { AnalyticsService::SetBackend(nullptr); }

    template <typename View, typename Stack>
    View& AddWindow(Stack& stack, const std::string& name) {
        auto& go = world.CreateObject(name);
        // The parent is set before the component is added: under an inactive stack the view then
        // joins an object that is already inactive in the hierarchy.
        go.GetTransform().SetParent(&stack.GetTransform());
        auto& view = go.template AddComponent<View>();
        stack.AddWindow(view);
        // Subscribed last, so events raised before this point are not in the journal.
        journal.Watch(view);
        return view;
    }

    // A garage stack with home, alpha and beta, started, the journal emptied.
    WindowsManager& Garage() {
        auto& go = world.CreateObject("Garage");
        auto& stack = go.AddComponent<WindowsManager>();
        // Home goes in first because the stack is expected to start on the first window of its
        // list.
        home = &AddWindow<HomeView>(stack, "Home");
        alpha = &AddWindow<AlphaView>(stack, "Alpha");
        beta = &AddWindow<BetaView>(stack, "Beta");
        logo = &world.CreateObject("Logo");
        stack._logo = logo;
        // The first frame runs the stack's start step, which opens Home. The two calls below drop
        // what it recorded.
        world.StepFrame();
        journal.Take();
        analytics.Clear();
        return stack;
    }

    Engine::Testing::TestWorld world;
    Platform::RecordingAnalytics analytics;
    Journal journal;
    // Filled by Garage(); they stay null in tests that build their own stack.
    BaseWindowView* home = nullptr;
    BaseWindowView* alpha = nullptr;
    BaseWindowView* beta = nullptr;
    Engine::SceneObject* logo = nullptr;
};

TEST_F(WindowStacks, GarageStartsOnItsHomeWindowWithTheLogo) {
    auto& go = world.CreateObject("Garage");
    auto& stack = go.AddComponent<WindowsManager>();
    auto& h = AddWindow<HomeView>(stack, "Home");
    AddWindow<AlphaView>(stack, "Alpha");
    auto& l = world.CreateObject("Logo");
    // Hidden beforehand, so finding it active later shows that the stack turned it on.
    l.SetActive(false);
    stack._logo = &l;
    world.StepFrame();
    EXPECT_EQ(WindowsManager::Instance(), &stack);
    EXPECT_EQ(stack.CurrentWindow(), &h);
    // Nothing was open before Home, so the start step leaves no history to go back to.
    EXPECT_EQ(stack.PreviousWindow(), nullptr);
    EXPECT_TRUE(l.ActiveSelf());
    EXPECT_EQ(journal.Take(), (std::vector<std::string>{"open:Home"}));
    EXPECT_TRUE(analytics.DesignIds().empty()) << "the start step opens without the analytics event";
}

TEST_F(WindowStacks, OpenClosesTheCurrentWindowSendsTheEventAndHidesTheLogo) {
    auto& stack = Garage();
    stack.OpenWindow<AlphaView>();
    EXPECT_EQ(journal.Take(), (std::vector<std::string>{"close:Home", "open:Alpha"}));
    // The id is built from the class name in lower case, not from the object's name "Alpha";
    // renaming the class changes the event.
    EXPECT_EQ(analytics.DesignIds(), (std::vector<std::string>{"ui:window:alphaview:open"}));
    EXPECT_EQ(stack.CurrentWindow(), alpha);
    EXPECT_EQ(stack.PreviousWindow(), home);
    EXPECT_FALSE(home->GetSceneObject().ActiveSelf());
    EXPECT_TRUE(alpha->GetSceneObject().ActiveSelf());
    EXPECT_FALSE(logo->ActiveSelf());
}

// There is no shortcut for a window that is already open. Before the second call current is Alpha
// and previous is Home; afterwards both are Alpha, so Home has dropped out of the one-level
// history.
TEST_F(WindowStacks, OpeningTheCurrentWindowAgainClosesAndReopensIt) {
    auto& stack = Garage();
    stack.OpenWindow<AlphaView>();
    journal.Take();
    analytics.Clear();
    stack.OpenWindow<AlphaView>();
    EXPECT_EQ(journal.Take(), (std::vector<std::string>{"close:Alpha", "open:Alpha"}));
    EXPECT_EQ(analytics.DesignIds().size(), 1u);
    EXPECT_EQ(stack.PreviousWindow(), alpha);
}

TEST_F(WindowStacks, ADerivedClassMatchesAndListOrderBreaksTies) {
    auto& stack = Garage();
    // Appended after the start, so the list reads Home, Alpha, Beta, Gamma. Alpha and Gamma both
    // count as an AlphaView and the earlier must win, while Gamma alone is a GammaView.
    auto& gamma = AddWindow<GammaView>(stack, "Gamma");
    stack.OpenWindow<AlphaView>();
    EXPECT_EQ(stack.CurrentWindow(), alpha) << "the first entry that is an AlphaView";
    stack.OpenWindow<GammaView>();
    EXPECT_EQ(stack.CurrentWindow(), &gamma);
    EXPECT_EQ(stack.GetWindow<GammaView>(), &gamma);
}

TEST_F(WindowStacks, BackWindowGoesHomeAndBackPreviewsReturnsOneStep) {
    auto& stack = Garage();
    auto& transition = world.CreateObject("Transition");
    transition.SetActive(false);
    stack._backTransition = &transition;
    std::vector<std::pair<float, float>> camera;
    // Records the arguments of each rotation request, so the check below covers both the values
    // and that it was asked for once.
    stack._cameraRotation = [&](float d, float e) { camera.emplace_back(d, e); };

    stack.OpenWindow<AlphaView>();
    // Two opens leave current at Beta and previous at Alpha, so going home and going one step back
    // lead to different windows.
    stack.OpenWindow<BetaView>();
    journal.Take();
    stack.BackWindow();
    EXPECT_EQ(journal.Take(), (std::vector<std::string>{"close:Beta", "open:Home"}));
    EXPECT_EQ(stack.CurrentWindow(), home);
    EXPECT_EQ(stack.PreviousWindow(), alpha) << "the previous window stays recorded";
    EXPECT_TRUE(logo->ActiveSelf());
    EXPECT_TRUE(transition.ActiveSelf());
    EXPECT_EQ(camera, (std::vector<std::pair<float, float>>{{286.0f, 0.0f}}));

    // Opens the recorded Alpha but does not record Home in its place, so current and previous end
    // up equal.
    stack.BackPreviewsWindow();
    EXPECT_EQ(journal.Take(), (std::vector<std::string>{"close:Home", "open:Alpha"}));
    EXPECT_EQ(stack.CurrentWindow(), alpha);
    EXPECT_EQ(stack.PreviousWindow(), alpha);

    stack.BackPreviewsWindow(); // current and previous name the same window now
    EXPECT_EQ(journal.Take(), (std::vector<std::string>{"close:Alpha", "open:Alpha"}));
}

// After the start step there is no previous window, and that stops BackWindow too, although its
// destination would be Home. Neither the transition nor the error log is touched, so this counts
// as a normal case.
TEST_F(WindowStacks, BackOperationsWithoutAPreviousWindowDoNothing) {
    auto& stack = Garage();
    auto& transition = world.CreateObject("Transition");
    transition.SetActive(false);
    stack._backTransition = &transition;
    stack.BackWindow();
    stack.BackPreviewsWindow();
    EXPECT_TRUE(journal.Take().empty());
    EXPECT_FALSE(transition.ActiveSelf());
    EXPECT_EQ(world.Log().Count(Engine::LogType::Error), 0u);
}

TEST_F(WindowStacks, CloseAllThenOpenClosesTheOldCurrentWindowASecondTime) {
    auto& stack = Garage();
    stack.OpenWindow<AlphaView>();
    journal.Take();
    // Walks the whole list in order and raises a close even for windows that are already closed.
    // Current still names Alpha afterwards, so the next open closes Alpha again; listeners to
    // WindowClosed must cope with repeats.
    stack.CloseAlLWindows();
    EXPECT_EQ(journal.Take(), (std::vector<std::string>{"close:Home", "close:Alpha", "close:Beta"}));
    EXPECT_EQ(stack.CurrentWindow(), alpha);
    stack.OpenWindow<BetaView>();
    EXPECT_EQ(journal.Take(), (std::vector<std::string>{"close:Alpha", "open:Beta"}));
    EXPECT_EQ(stack.PreviousWindow(), alpha);
}

TEST_F(WindowStacks, AMissingClassOpensHomeOverTheCurrentWindow) {
    auto& stack = Garage();
    stack.OpenWindow<AlphaView>();
    stack.OpenWindow<BetaView>();
    journal.Take();
    // The fallback opens Home directly and skips the usual close and history steps. Current goes
    // from Beta to Home, previous stays Alpha, and Beta and Home are both active.
    stack.OpenWindow<MissingView>();
    EXPECT_TRUE(world.Log().Has(Engine::LogType::Error, "[Windows Manager] Window hasn't initialized MissingView"));
    EXPECT_EQ(journal.Take(), (std::vector<std::string>{"open:Home"}));
    EXPECT_TRUE(beta->GetSceneObject().ActiveSelf()) << "the current window is not closed";
    EXPECT_EQ(stack.CurrentWindow(), home);
    EXPECT_EQ(stack.PreviousWindow(), alpha) << "nor recorded as previous";
    EXPECT_FALSE(logo->ActiveSelf()) << "the logo is not touched";

    // The lookup has no fallback: it returns null where opening would show Home, so callers must
    // check the result.
    EXPECT_EQ(stack.GetWindow<MissingView>(), nullptr);
    EXPECT_TRUE(world.Log().Has(Engine::LogType::Error, "[Windows Manager] Window hasn't initialized"));
}

// On this stack the two operations log different lines: opening uses the "Setting Manager" prefix
// and names the class, while the lookup uses "Windows Manager" without a class.
TEST_F(WindowStacks, TheOtherStacksLogTheSettingManagerLine) {
    auto& go = world.CreateObject("Race");
    auto& stack = go.AddComponent<GameWindowsManager>();
    AddWindow<HomeView>(stack, "RaceHome");
    world.StepFrame();
    stack.OpenWindow<MissingView>();
    EXPECT_TRUE(world.Log().Has(Engine::LogType::Error, "[Setting Manager] Window hasn't initialized MissingView"));
    stack.GetWindow<MissingView>();
    EXPECT_TRUE(world.Log().Has(Engine::LogType::Error, "[Windows Manager] Window hasn't initialized"));
}

TEST_F(WindowStacks, BackOnAnyWindowActsOnTheGarageStack) {
    auto& garage = Garage();
    // Moves the garage off Home, so that a Back reaching it has a previous window and a visible
    // effect.
    garage.OpenWindow<AlphaView>();

    auto& raceGo = world.CreateObject("Race");
    auto& race = raceGo.AddComponent<GameWindowsManager>();
    auto& raceHome = AddWindow<HomeView>(race, "RaceHome");
    auto& raceBeta = AddWindow<BetaView>(race, "RaceBeta");
    world.StepFrame();
    EXPECT_EQ(GameWindowsManager::Instance(), &race);
    race.OpenWindow<BetaView>();
    journal.Take();

    int backPressed = 0;
    raceBeta.BackButtonPressed.AddListener([&] { ++backPressed; });
    // Called on a window of the race stack, yet it is the garage that goes from Alpha to Home. The
    // window's own BackButtonPressed event fires as well.
    raceBeta.Back();
    EXPECT_EQ(journal.Take(), (std::vector<std::string>{"close:Alpha", "open:Home"}));
    EXPECT_EQ(race.CurrentWindow(), &raceBeta) << "the race stack is untouched";
    EXPECT_EQ(backPressed, 1);
    (void)raceHome;
}

TEST_F(WindowStacks, TheBaseWiresItsBackButtonWhileEnabled) {
    auto& garage = Garage();
    garage.OpenWindow<AlphaView>();
    auto& buttonGo = world.CreateObject("BackButton");
    auto& button = buttonGo.AddComponent<Engine::Button>();
    auto& viewGo = world.CreateObject("Plain");
    // Kept inactive until _backButton is assigned, because the listener is attached when the
    // window is enabled.
    viewGo.SetActive(false);
    // This view is in no stack; its button still works because Back acts on the garage instance.
    auto& view = viewGo.AddComponent<HomeView>();
    view._backButton = &button;
    viewGo.SetActive(true);
    journal.Take();
    button.Press();
    EXPECT_EQ(garage.CurrentWindow(), home);
    viewGo.SetActive(false);
    // Opens Alpha again so that a press still being listened to would show up as a return to Home.
    garage.OpenWindow<AlphaView>();
    button.Press();
    EXPECT_EQ(garage.CurrentWindow(), alpha) << "disabled, the window no longer listens";
}

TEST_F(WindowStacks, GameStackStartsClosedOnItsHomeAndClearsItsInstanceWhenDisabled) {
    auto& go = world.CreateObject("Race");
    auto& stack = go.AddComponent<GameWindowsManager>();
    auto& h = AddWindow<HomeView>(stack, "RaceHome");
    AddWindow<AlphaView>(stack, "RaceAlpha");
    world.StepFrame();
    // Unlike the garage, this stack first closes its whole list in order and then opens the first
    // entry.
    EXPECT_EQ(journal.Take(), (std::vector<std::string>{"close:RaceHome", "close:RaceAlpha", "open:RaceHome"}));
    EXPECT_EQ(stack.CurrentWindow(), &h);
    go.SetActive(false);
    EXPECT_EQ(GameWindowsManager::Instance(), nullptr);
}

TEST_F(WindowStacks, SettingPopupPageOpensOverThePageBeneath) {
    auto& go = world.CreateObject("Settings");
    // Inactive while the pages are added, so the manager is enabled with its list complete.
    go.SetActive(false);
    auto& stack = go.AddComponent<SettingManager>();
    auto& first = AddWindow<FirstPage>(stack, "First");
    auto& popup = AddWindow<PopupPage>(stack, "Popup");
    go.SetActive(true);
    world.StepFrame();
    EXPECT_EQ(SettingManager::Instance(), &stack);
    journal.Take();

    // First stays active but is still recorded as previous, which is how the step back below finds
    // it and opens it again.
    stack.OpenWindowPopUp<PopupPage>();
    EXPECT_EQ(journal.Take(), (std::vector<std::string>{"open:Popup"}));
    EXPECT_TRUE(first.GetSceneObject().ActiveSelf());
    stack.BackPreviewsWindow();
    EXPECT_EQ(journal.Take(), (std::vector<std::string>{"close:Popup", "open:First"}));
    EXPECT_FALSE(popup.GetSceneObject().ActiveSelf());
    EXPECT_EQ(stack.CurrentWindow(), &first);
}

TEST_F(WindowStacks, SidePanelsOpenTheirFirstPanelAtStart) {
    auto& go = world.CreateObject("Panels");
    auto& stack = go.AddComponent<SidePanelManager>();
    auto& a = AddWindow<PanelA>(stack, "PanelA");
    auto& b = AddWindow<PanelB>(stack, "PanelB");
    world.StepFrame();
    EXPECT_EQ(stack.CurrentWindow(), &a);
    journal.Take();
    stack.CloseAllWindows();
    stack.OpenWindow<PanelB>();
    // The first two closes come from CloseAllWindows. Current still names PanelA, so OpenWindow
    // closes it once more before opening PanelB.
    EXPECT_EQ(journal.Take(), (std::vector<std::string>{"close:PanelA", "close:PanelB", "close:PanelA", "open:PanelB"}));
    EXPECT_EQ(stack.CurrentWindow(), &b);
    // The recorder was not cleared after the start, so a single entry also shows that opening the
    // first panel sent none.
    EXPECT_EQ(analytics.DesignIds(), (std::vector<std::string>{"ui:window:panelb:open"}));
}

TEST_F(WindowStacks, OverlayStartsHiddenAndKeepsItsWindowWhileHidden) {
    auto& overlayGo = world.CreateObject("MainSettingSystem");
    auto& overlay = overlayGo.AddComponent<MainSettingSystem>();
    AddWindow<HomeView>(overlay, "Shop");
    auto& stats = AddWindow<AlphaView>(overlay, "Statistics");
    // No frame has been stepped yet: the overlay registers its instance and hides itself as soon
    // as the component is added.
    EXPECT_EQ(MainSettingSystem::Instance(), &overlay);
    EXPECT_FALSE(overlayGo.ActiveSelf());

    auto& controller = world.CreateObject("MainWindowController").AddComponent<MainWindowController>();
    controller.ShowGameWindowsManager();
    EXPECT_TRUE(overlayGo.ActiveSelf());
    overlay.OpenWindow<AlphaView>();
    // Hides the overlay's object as a whole; its current window is kept, so showing it again
    // brings Statistics back without another open.
    controller.ShowMenuWindows();
    EXPECT_FALSE(overlayGo.ActiveSelf());
    controller.ShowGameWindowsManager();
    EXPECT_EQ(overlay.CurrentWindow(), &stats);
    EXPECT_TRUE(stats.GetSceneObject().ActiveInHierarchy());
    // The return value echoes the requested state.
    EXPECT_TRUE(overlay.ChangeState(true));
    EXPECT_FALSE(overlay.ChangeState(false));
}

TEST_F(WindowStacks, MainWindowControllerHidesTheOverlayAtStart) {
    auto& overlayGo = world.CreateObject("MainSettingSystem");
    overlayGo.AddComponent<MainSettingSystem>();
    // Undoes the hiding the overlay did on its own, so the final check depends on the controller's
    // start step.
    overlayGo.SetActive(true);
    world.CreateObject("MainWindowController").AddComponent<MainWindowController>();
    world.StepFrame();
    EXPECT_FALSE(overlayGo.ActiveSelf());
}

TEST_F(WindowStacks, ResetDeletesEveryPreference) {
    auto& stack = Garage();
    // One integer and one string key, since the reset has to clear both kinds.
    Engine::Preferences::SetInt("IsFirstLaunch", 0);
    Engine::Preferences::SetString("SelectedLocale", "ru");
    stack.OnResetButtonClick();
    EXPECT_FALSE(Engine::Preferences::HasKey("IsFirstLaunch"));
    EXPECT_FALSE(Engine::Preferences::HasKey("SelectedLocale"));
}

} // namespace
