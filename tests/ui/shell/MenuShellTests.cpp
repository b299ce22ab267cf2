// The garage scene loaded with its interface: the stacks open where they should, the header follows
// the session's wallet, the buttons reach their windows and popups open with their localized titles.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "core/catalog/CatalogLoader.h"
#include "core/data/SaveUserData.h"
#include "engine/core/Object.h"
#include "engine/core/SceneObject.h"
#include "engine/loc/Localization.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "meta/tasks/TaskManager.h"
#include "meta/tasks/TaskSystem.h"
#include "meta/tasks/ui/TaskElementUI.h"
#include "meta/tasks/ui/TaskUI.h"
#include "core/ITimeService.h"
#include "ui/BasePopUpCollectableItem.h"
#include "ui/BasePopUpItem.h"
#include "ui/PopUpItemDialogBuilder.h"
#include "ui/ShopButtonView.h"
#include "ui/TasksWindowView.h"
#include "race/windows/CategoryWindowView.h"
#include "tests/core/LoadingTestWorld.h"
#include "ui/CarParkingWindowView.h"
#include "ui/LoadingScreen.h"
#include "ui/MainMenuWindowController.h"
#include "ui/MainSettingSystem.h"
#include "ui/PopupDialog.h"
#include "ui/PopupSystem.h"
#include "ui/SettingWindowView.h"
#include "ui/StartScreenWindowView.h"
#include "ui/StatisticsWindowView.h"
#include "ui/WindowsManager.h"
#include "ui/shell/PopupShellBuilder.h"
#include "garage/screens/GarageShop.h"
#include "meta/shop/ui/SideWidgetView.h"
#include "ui/ShopWindowView.h"
#include "ui/shell/ShellBuilder.h"

namespace {

// Loads the garage scene with its interface and presses the real buttons to see which window ends
// up open on which stack. The fixture's scene hook stores each build in shell and counts it;
// LoadMenu waits for that count, so shell is read after LoadMenu. Two stacks take part: the
// garage's own, which comes with each build, and the overlay, which lives on between visits
// together with the popup system. Wallet changes go through the session and are read back from the
// header or the tasks. The last test does without the fixture in order to run without content.
const char* const kUpdateTitle = "Доступна новая версия ✅";

class MenuShellTest : public ::testing::Test {
protected:
    // The hook passed to t captures this, while shell and builds are built after t, so the scene
    // must not be loaded before the constructor is done. That is left to LoadMenu.
    MenuShellTest() : t(Hooks()) {
        const std::string root = std::string(VANTOR_SOURCE_DIR) + "/content";
        t.content.SetContentRoot(root);
        CatalogLoader::Register(t.content.Registry(), root);

        // The test writes a table of its own with a single key, so the expected title does not
        // depend on the game's texts. The folder comes first because an output stream does not
        // create one.
        const std::string tables = t.temp.File("loc");
        std::filesystem::create_directories(tables + "/en");
        // The title goes into the JSON unescaped, so it must hold no quote or backslash. The
        // temporary stream closes at the end of the statement, before the folder is loaded.
        std::ofstream(tables + "/en/PopupTexts.json") << R"({"GameUpdated": ")" << kUpdateTitle << R"("})";
        Engine::Localization::LoadFromFolder(tables);
        Engine::Localization::SetSelectedLocale("en");

        session = &t.CreateSession();
        session->SetGameSessionData(&record);
        session->SetIsFirstLaunch(0);
        // Three different amounts, so a label bound to the wrong balance would show. Other tests
        // count from them: a reward of 50 makes 1284 coins, and the reputation gains start at 7.
        session->SetCoins(1234);
        session->SetGems(56);
        session->SetReputations(7);
    }

    // Each load replaces shell as a whole, so a test that compares two visits copies the pointers
    // it needs beforehand.
    GameScenes::Hooks Hooks() {
        GameScenes::Hooks hooks;
        hooks.Menu = [this](Engine::Scene& scene) {
            shell = ShellBuilder::Build(scene);
            ++builds;
        };
        return hooks;
    }

    void LoadMenu() {
        // On a repeated visit the menu scene may still count as loaded and shell still holds the
        // old build. Starting again from zero makes the wait below end with the new build and not
        // the old one.
        builds = 0;
        t.scenes.LoadSceneAsync(GameScenes::MenuScene);
        ASSERT_TRUE(t.StepUntil([&] { return builds == 1 && t.IsLoaded(GameScenes::MenuScene); }));
        t.world.StepFrames(2); // the scene's starts
    }

    // The notices open on the popup layer, left out once destroyed.
    std::vector<PopupDialog*> OpenNotices() {
        std::vector<PopupDialog*> found;
        for (PopupDialog* dialog : t.world.GetWorld().FindAllInScene<PopupDialog>()) {
            const Engine::Transform* parent = dialog->GetSceneObject().GetTransform().Parent();
            // The parent is checked for null before its name is read, since a root object has
            // none. Matching the layer's name leaves out dialogs placed elsewhere in the scene.
            if (parent != nullptr && parent->GetSceneObject().Name() == PopupShellBuilder::LayerName &&
                !dialog->GetSceneObject().IsDestroyed())
                found.push_back(dialog);
        }
        return found;
    }

    Server::SaveUserData record; // the loaded save; outlives the session in the world
    LoadingTesting::LoadingTestWorld t;
    GameSession* session = nullptr;
    MenuShell shell;
    int builds = 0;
};

TEST_F(MenuShellTest, TheGarageOpensOnItsStartScreenWithTheOverlayHidden) {
    LoadMenu();
    ASSERT_NE(shell.Garage, nullptr);
    EXPECT_EQ(WindowsManager::Instance(), shell.Garage);
    EXPECT_EQ(shell.Garage->HomeWindow(), shell.StartScreen);
    EXPECT_EQ(shell.Garage->CurrentWindow(), shell.StartScreen);
    EXPECT_TRUE(shell.StartScreen->GetSceneObject().ActiveInHierarchy());
    // Every other garage window waits closed.
    for (const auto& window : shell.Garage->_windowViews) {
        // The start screen is the home window and the one that has to be open, so it is left out
        // of the check.
        if (window.Get() == shell.StartScreen) continue;
        EXPECT_FALSE(window->GetSceneObject().ActiveSelf()) << window->GetSceneObject().Name();
    }
    ASSERT_NE(shell.Modes, nullptr);
    EXPECT_NE(shell.Modes->_gameCategoryData, nullptr);

    ASSERT_EQ(MainSettingSystem::Instance(), shell.Overlay);
    EXPECT_FALSE(shell.Overlay->GetSceneObject().ActiveSelf());
    EXPECT_EQ(PopupSystem::Instance(), shell.Popups);
    // The header's own check waits behind the loading panel, then lets the garage be.
    EXPECT_TRUE(shell.Loading->IsShown());
    // The panel is still up right after loading, so the check steps past its wait before expecting
    // it gone.
    t.world.StepSeconds(1.1);
    EXPECT_FALSE(shell.Loading->IsShown());
    EXPECT_EQ(t.world.Log().Count(Engine::LogType::Error), 0u);
}

TEST_F(MenuShellTest, TheHeaderShowsTheWalletAndFollowsItsChanges) {
    LoadMenu();
    MainMenuWindowController& menu = *shell.MainMenu;
    EXPECT_EQ(menu._coinsLabel->GetText(), "1234");
    EXPECT_EQ(menu._gemsLabel->GetText(), "56");
    EXPECT_EQ(menu._reputationsLabel->GetText(), "7");

    session->SetCoins(1500);
    session->SetGems(60);
    session->SetReputations(9);
    // No frame is stepped between the change and this read: the labels must follow the session's
    // change at once, not at the next update.
    EXPECT_EQ(menu._coinsLabel->GetText(), "1500");
    EXPECT_EQ(menu._gemsLabel->GetText(), "60");
    EXPECT_EQ(menu._reputationsLabel->GetText(), "9");
}

// Reputation tasks count what was earned while the game runs: the rise of the balance, never the
// balance itself, whether it rises in the garage or while the menu was away (a race).
TEST_F(MenuShellTest, TheMenuReportsReputationGainsToTheTasksNotTheBalance) {
    TaskData famous;
    famous.id = 7;
    famous.title = "Famous";
    famous.taskType = TaskType::Lifetime;
    famous.taskActionType = TaskActionType::EarnReputation;
    // Far above the 14 points this test earns, so the task does not complete on the way and its
    // value keeps counting.
    famous.neededValue = 1000;
    TaskDatabaseSO catalogue;
    catalogue.tasks.push_back(famous);
    Engine::SceneObject& service = t.world.CreateObject("TaskSystem");
    Engine::Object::KeepAcrossScenes(&service); // the project's service outlives the scenes
    auto& facade = service.AddComponent<TaskSystem>();
    facade.TaskManager()->SetDatabase(catalogue);
    // The service gets a frame before the menu loads, so it is running when the menu first reports
    // to it.
    t.world.StepFrame();
    // A task that is not found gives -1, which cannot be mistaken for a task with no progress.
    auto progress = [&facade] {
        const TaskData* task = facade.GetTask(7);
        return task ? task->currentValue : -1;
    };

    LoadMenu();
    EXPECT_EQ(progress(), 0) << "the balance at the first menu start was not earned in this run";
    // The balance was 7 when the menu started, so 9 is a gain of 2.
    session->SetReputations(9);
    EXPECT_EQ(progress(), 2);
    session->SetReputations(8); // spent
    EXPECT_EQ(progress(), 2);
    // The gain is measured from the last balance, not the highest one: from 8 to 12 is 4, which
    // makes 2 + 4 = 6. The drop to 8 before it took nothing away.
    session->SetReputations(12);
    EXPECT_EQ(progress(), 6);

    // Away from the menu and back: the rise in between counts once, the balance never.
    ASSERT_TRUE(shell.StartScreen->_playButton->Press());
    LoadMenu();
    EXPECT_EQ(progress(), 6);
    // From 12 to 20 is 8, and 6 + 8 = 14. A subscription left over from the first menu would count
    // it twice and give 22.
    session->SetReputations(20);
    EXPECT_EQ(progress(), 14);
    // Loading the menu again with an unchanged balance of 20 must add nothing.
    LoadMenu();
    EXPECT_EQ(progress(), 14);
}

// The menu's tasks button opens the overlay's tasks window on its daily list; claiming a finished
// task there pays it and shows the reward popup, whose confirmation empties the basket and rebuilds.
TEST_F(MenuShellTest, TheTasksButtonOpensTheTasksWindowWhereAClaimShowsTheRewardPopup) {
    // The task type is left at its default, and the search for the daily list further down relies
    // on that default being Daily.
    TaskData checkIn;
    checkIn.id = 0;
    checkIn.title = "Daily Check-In";
    checkIn.taskActionType = TaskActionType::CustomAction;
    checkIn.customActionId = "Check-In";
    checkIn.awardItem.AwardValue = 50;
    TaskDatabaseSO catalogue;
    catalogue.tasks.push_back(checkIn);
    Engine::SceneObject& service = t.world.CreateObject("TaskSystem");
    Engine::Object::KeepAcrossScenes(&service);
    auto& facade = service.AddComponent<TaskSystem>();
    facade.TaskManager()->SetDatabase(catalogue);
    t.world.StepFrame();
    // Reported under the same id as customActionId, this finishes the task before the menu opens,
    // so its row is at 100% and can be claimed.
    facade.CustomAction("Check-In", 1);

    LoadMenu();
    ASSERT_TRUE(shell.MainMenu->_tasksButton->Press());
    auto* window = shell.Overlay->GetWindow<TasksWindowView>();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->GetSceneObject().ActiveInHierarchy());
    t.world.StepSeconds(0.3);
    TaskUI* daily = nullptr;
    for (TaskUI* list : t.world.GetWorld().FindAllInScene<TaskUI>())
        if (list->_taskType == TaskType::Daily) daily = list;
    ASSERT_NE(daily, nullptr);
    ASSERT_EQ(daily->_taskElements.size(), 1u);
    TaskElementUI* row = daily->_taskElements.front().Get();
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->_progressText->GetText(), "100%");
    ASSERT_NE(daily->_popUpItemDialogBuilder.Get(), nullptr) << "the overlay took the popup system's builder";

    ASSERT_TRUE(row->_rewardButton->Press());
    // The claim itself pays: 1234 + 50 = 1284 before the popup is confirmed. The popup shows the
    // reward and does not grant it again.
    EXPECT_EQ(session->Coins(), 1284);
    EXPECT_TRUE(t.world.Log().Has(Engine::LogType::Info,
                                  "[Analytics] Sending event: ui:task:Daily_Daily Check-In_completed"));
    ASSERT_EQ(daily->_shopButtonView->CollectableItems.size(), 1u);
    t.world.StepFrames(5); // the popup's title loads
    // Destroyed popups can still turn up in the search, so they are skipped here and in the count
    // after the confirmation.
    BasePopUpItem* popup = nullptr;
    for (BasePopUpItem* item : t.world.GetWorld().FindAllInScene<BasePopUpItem>())
        if (!item->GetSceneObject().IsDestroyed()) popup = item;
    ASSERT_NE(popup, nullptr) << "the reward popup";
    ASSERT_EQ(popup->Items.size(), 1u);
    EXPECT_EQ(popup->Items[0]->AwardItem.AwardValue, 50);
    ASSERT_TRUE(popup->YesButton.Button->Press());
    EXPECT_TRUE(daily->_shopButtonView->CollectableItems.empty());
    t.world.StepSeconds(0.3);
    std::size_t open = 0;
    for (BasePopUpItem* item : t.world.GetWorld().FindAllInScene<BasePopUpItem>())
        if (!item->GetSceneObject().IsDestroyed()) ++open;
    EXPECT_EQ(open, 0u) << "the confirmed popup is gone";
    ASSERT_EQ(daily->_taskElements.size(), 1u);
    // The confirmation rebuilds the list, so the row is fetched again from the list and the
    // earlier row pointer is not used any more.
    EXPECT_TRUE(daily->_taskElements.front()->_completedPanel->ActiveSelf());
}

TEST_F(MenuShellTest, ButtonsReachTheirWindowsOnTheGarageStackAndTheOverlay) {
    LoadMenu();
    ASSERT_TRUE(shell.StartScreen->_playButton->Press());
    // The play button changes the garage's stack; the settings button below opens its window on
    // the overlay instead.
    EXPECT_EQ(shell.Garage->CurrentWindow(), shell.Modes);
    EXPECT_TRUE(shell.Modes->GetSceneObject().ActiveInHierarchy());
    EXPECT_FALSE(shell.Modes->Tiles().empty()) << "one tile per mode of the catalogue";

    ASSERT_TRUE(shell.MainMenu->_settingButton->Press());
    EXPECT_TRUE(shell.Overlay->GetSceneObject().ActiveSelf());
    ASSERT_NE(dynamic_cast<SettingWindowView*>(shell.Overlay->CurrentWindow()), nullptr);

    // The overlay's reputation button: the statistics window, reputation tab first.
    ASSERT_TRUE(shell.MainMenu->_reputationButton->Press());
    auto* statistics = dynamic_cast<StatisticsWindowView*>(shell.Overlay->CurrentWindow());
    ASSERT_NE(statistics, nullptr);
    EXPECT_EQ(statistics->_titleText->GetText(), "Reputation");

    ASSERT_TRUE(shell.MainMenu->_carGarageButton->Press());
    // The overlay was opened earlier in this test, yet this button still has to act on the
    // garage's stack.
    EXPECT_EQ(shell.Garage->CurrentWindow(), static_cast<BaseWindowView*>(shell.CarParking));
    EXPECT_EQ(t.world.Log().Count(Engine::LogType::Error), 0u);
}

// The shop lives on the overlay alone: the menu's shop button, the garage screens' route to it and
// the side widget's advert button all reach that one window, which shows the coins when no
// category is asked for.
TEST_F(MenuShellTest, TheRunHasOneShopWindowOnTheOverlayThatEveryOpenerReaches) {
    LoadMenu();
    // The argument makes the search reach inactive objects too. The overlay is still hidden here,
    // so a second, closed shop in the garage would be found as well.
    EXPECT_EQ(t.world.GetWorld().FindAllInScene<ShopWindowView>(true).size(), 1u);
    ShopWindowView* shop = shell.Overlay->GetWindow<ShopWindowView>();
    ASSERT_NE(shop, nullptr);

    ASSERT_TRUE(shell.MainMenu->_shopButton->Press());
    t.world.StepFrame();
    EXPECT_EQ(shell.Overlay->CurrentWindow(), shop);
    EXPECT_TRUE(shop->GetSceneObject().ActiveInHierarchy());
    EXPECT_EQ(shop->_titleText->GetText(), "Coins");

    // The shop is closed before each further opener is tried; otherwise it would still be the
    // current window and the check would prove nothing.
    shop->Close();
    GarageShop::OpenOverlay();
    EXPECT_EQ(shell.Overlay->CurrentWindow(), shop);
    EXPECT_TRUE(shop->GetSceneObject().ActiveInHierarchy());

    ASSERT_NE(shell.SideWidget, nullptr);
    EXPECT_EQ(shell.SideWidget->_swipeExclusiveItems.size(), 1u);
    EXPECT_EQ(shell.SideWidget->_swipeTaskItems.size(), 1u);
    shop->Close();
    ASSERT_TRUE(shell.SideWidget->_adsButton->Press());
    EXPECT_EQ(shell.Overlay->CurrentWindow(), shop);
    EXPECT_EQ(t.world.Log().Count(Engine::LogType::Error), 0u);
}

TEST_F(MenuShellTest, APopupOfAKnownKeyOpensWithItsLocalizedTitle) {
    LoadMenu();
    bool accepted = false;
    // The title argument is empty, so the text on the dialog has to come from the localization
    // table by the key. The callback writes to a local, which is still alive because the button is
    // pressed within this test.
    PopupSystem::Instance()->Show("GameUpdated", "", "", {}, {}, {}, {}, [&](PopupDialog*) { accepted = true; });
    t.world.StepFrame();
    auto open = OpenNotices();
    ASSERT_EQ(open.size(), 1u);
    EXPECT_EQ(open[0]->_label->GetText(), kUpdateTitle);

    ASSERT_TRUE(open[0]->_button->Press());
    t.world.StepFrame();
    EXPECT_TRUE(accepted);
    EXPECT_TRUE(OpenNotices().empty());

    // An unknown key is reported as an error in the log straight away, without a frame in between.
    PopupSystem::Instance()->Show("NoSuchPopup");
    EXPECT_TRUE(t.world.Log().Has(Engine::LogType::Error, "[Popup] PopupDefinition not found: NoSuchPopup"));
}

// The overlay and the popup system live for the run: a second visit to the garage reuses them.
TEST_F(MenuShellTest, ReturningToTheGarageKeepsOneOverlayAndOnePopupSystem) {
    LoadMenu();
    // Copied now because the second LoadMenu overwrites shell. The window count is kept as well,
    // since filling the surviving overlay a second time would double its windows.
    MainSettingSystem* overlay = shell.Overlay;
    PopupSystem* popups = shell.Popups;
    const std::size_t overlayWindows = overlay->_windowViews.size();
    ASSERT_TRUE(shell.StartScreen->_playButton->Press());

    LoadMenu();
    EXPECT_EQ(shell.Overlay, overlay);
    EXPECT_EQ(shell.Popups, popups);
    EXPECT_EQ(overlay->_windowViews.size(), overlayWindows);
    EXPECT_EQ(t.world.GetWorld().FindAllInScene<MainSettingSystem>(true).size(), 1u);
    EXPECT_EQ(t.world.GetWorld().FindAllInScene<PopupSystem>(true).size(), 1u);
    // Unlike the overlay, the garage's stack belongs to the new build. It opens on the start
    // screen although the first visit was left on the modes window.
    EXPECT_EQ(WindowsManager::Instance(), shell.Garage);
    EXPECT_EQ(shell.Garage->CurrentWindow(), shell.StartScreen);
}

// The bare overlay the project container makes is filled rather than duplicated.
TEST_F(MenuShellTest, AnEmptyProjectOverlayIsFilledInPlace) {
    auto& bare = t.world.CreateObject("MainSettingSystem");
    Engine::Object::KeepAcrossScenes(&bare);
    auto& stack = bare.AddComponent<MainSettingSystem>();
    // The frame lets the bare component register itself as the instance, so the builder finds it
    // instead of making another.
    t.world.StepFrame();
    ASSERT_EQ(MainSettingSystem::Instance(), &stack);

    LoadMenu();
    EXPECT_EQ(shell.Overlay, &stack);
    // The stack had no windows before, so all four come from the builder. Adding a window to the
    // overlay changes this number.
    EXPECT_EQ(stack._windowViews.size(), 4u);
    EXPECT_EQ(t.world.GetWorld().FindAllInScene<MainSettingSystem>(true).size(), 1u);
}

// Without catalogues the garage still opens; the missing parts say what is missing.
TEST(MenuShellWithoutContent, OpensAndNamesTheMissingCatalogues) {
    // Declared before the world, so it outlives it: the hook writes into it by reference for as
    // long as scenes can load. The fixture is left out because its constructor registers the
    // content.
    MenuShell shell;
    GameScenes::Hooks hooks;
    hooks.Menu = [&](Engine::Scene& scene) { shell = ShellBuilder::Build(scene); };
    LoadingTesting::LoadingTestWorld t(std::move(hooks));
    t.scenes.LoadSceneAsync(GameScenes::MenuScene);
    // The shell starts without a garage, so a garage that is set shows that the hook has run.
    ASSERT_TRUE(t.StepUntil([&] { return shell.Garage != nullptr && t.IsLoaded(GameScenes::MenuScene); }));
    t.world.StepFrames(2);
    EXPECT_EQ(shell.Garage->CurrentWindow(), shell.StartScreen);
    EXPECT_TRUE(t.world.Log().Has(Engine::LogType::Warning,
                                  "[Popup] No popup database \"PopupData\" in the content; every popup key is unknown"));
    EXPECT_TRUE(t.world.Log().Has(Engine::LogType::Warning, "[Shell] No catalogue \"GameCategoryData\"; its screen stays empty"));
    // Missing catalogues are reported as warnings; one error would fail the test.
    EXPECT_EQ(t.world.Log().Count(Engine::LogType::Error), 0u);
}

} // namespace
