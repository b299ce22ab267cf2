// The overlay's tasks window as the game builds it, over a task service with the five-task
// catalogue: the tabs and their lists, the rows' percent and state panels, the claim and its design
// event, the midnight countdown, the rebuilds on task events, and overlapping builds.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "meta/tasks/ui/TaskElementUI.h"
#include "meta/tasks/ui/TaskUI.h"
#include "tests/meta/tasks/TaskFixture.h"
#include "core/ITimeService.h"
#include "ui/BasePopUpCollectableItem.h"
#include "ui/MainSettingSystem.h"
#include "ui/PopUpItemDialogBuilder.h"
#include "ui/CustomSettingButton.h"
#include "ui/SelectableGroup.h"
#include "ui/SettingWindowView.h"
#include "ui/ShopButtonView.h"
#include "ui/SidePanelManager.h"
#include "ui/TasksWindowView.h"
#include "ui/TimerView.h"
#include "ui/shell/OverlayShellBuilder.h"

namespace {

using Engine::LogType;

class TasksWindow : public TaskTesting::TaskWorld {
protected:
    // The service started, then the overlay built and the tasks window opened on it.
    void OpenWindow() {
        Start();
        LoadSave();
        overlay = &OverlayShellBuilder::Fill(world.CreateObject(OverlayShellBuilder::RootName));
        // As the main menu's tasks button does: the overlay shows, then opens the window.
        overlay->GetSceneObject().SetActive(true);
        overlay->OpenWindow<TasksWindowView>();
        world.StepFrame();
        window = overlay->GetWindow<TasksWindowView>();
        ASSERT_NE(window, nullptr);
        for (TaskUI* list : world.GetWorld().FindAllInScene<TaskUI>(true))
            (list->_taskType == TaskType::Daily ? daily : weekly) = list;
        ASSERT_NE(daily, nullptr);
        ASSERT_NE(weekly, nullptr);
    }
    // Time for every row of a list: one every 50 ms.
    void LetBuild() { world.StepSeconds(0.5); }

    // The rows under the list's container that are not on their way out, by task id.
    static std::vector<int> RowIds(const TaskUI& list) {
        std::vector<int> ids;
        Engine::Transform& rows = list._parentListObject->GetTransform();
        for (int i = 0; i < rows.ChildCount(); ++i) {
            Engine::SceneObject& row = rows.GetChild(i)->GetSceneObject();
            if (row.IsDestroyed()) continue;
            if (auto* element = row.GetComponent<TaskElementUI>()) ids.push_back(element->GetTaskId());
        }
        return ids;
    }
    static TaskElementUI* Row(const TaskUI& list, int id) {
        for (const auto& ref : list._taskElements)
            if (ref.Get() && ref->GetTaskId() == id) return ref.Get();
        return nullptr;
    }

    MainSettingSystem* overlay = nullptr;
    TasksWindowView* window = nullptr;
    TaskUI* daily = nullptr;
    TaskUI* weekly = nullptr;
};

TEST_F(TasksWindow, OpensOnTheDailyTabWithItsRowsAndTheCountdownToLocalMidnight) {
    OpenWindow();
    EXPECT_TRUE(daily->GetSceneObject().ActiveInHierarchy());
    EXPECT_FALSE(weekly->GetSceneObject().ActiveInHierarchy());
    EXPECT_TRUE(daily->Building());
    LetBuild();
    EXPECT_FALSE(daily->Building());
    EXPECT_EQ(RowIds(*daily), (std::vector<int>{0, 1}));
    // 10:00 UTC is 15:00 in the +05:00 zone: nine hours to the next local midnight.
    TimerView* timer = daily->_timerView.Get();
    ASSERT_NE(timer, nullptr);
    EXPECT_TRUE(timer->GetSceneObject().ActiveSelf());
    EXPECT_EQ(timer->_timerText->GetText(), "09:00:00");

    // The weekly tab: its panel opens with its design event, the daily rows go, no countdown.
    ASSERT_TRUE(window->_weeklyTaskButton->Press());
    EXPECT_TRUE(world.Log().Has(LogType::Info, "[Analytics] Sending event: ui:window:profileweeklytaskview:open"));
    EXPECT_EQ(window->_titleText->GetText(), window->_weekly);
    EXPECT_TRUE(daily->_taskElements.empty());
    LetBuild();
    EXPECT_EQ(RowIds(*weekly), (std::vector<int>{2}));
    EXPECT_FALSE(weekly->_timerView->GetSceneObject().ActiveSelf());
    EXPECT_TRUE(RowIds(*daily).empty());

    ASSERT_TRUE(window->_dailyTaskButton->Press());
    EXPECT_EQ(window->_titleText->GetText(), window->_daily);
    LetBuild();
    EXPECT_EQ(RowIds(*daily), (std::vector<int>{0, 1}));

    // Left on the weekly tab and opened again: back on the daily tab, as its highlight says.
    ASSERT_TRUE(window->_weeklyTaskButton->Press());
    overlay->OpenWindow<SettingWindowView>();
    overlay->OpenWindow<TasksWindowView>();
    EXPECT_TRUE(daily->GetSceneObject().ActiveInHierarchy());
    EXPECT_FALSE(weekly->GetSceneObject().ActiveInHierarchy());
    EXPECT_EQ(window->_titleText->GetText(), window->_daily);
    EXPECT_EQ(window->_selectableGroup->_currentButton.Get(), window->_selectableGroup->_customSettingButtons[0].Get());
    LetBuild();
    EXPECT_EQ(RowIds(*daily), (std::vector<int>{0, 1}));

    // Its back button goes back as every window's does.
    int backs = 0;
    window->BackButtonPressed.AddListener([&backs] { ++backs; });
    ASSERT_TRUE(window->_backButton->Press());
    EXPECT_EQ(backs, 1);
}

TEST_F(TasksWindow, ARowShowsItsPercentHalfToEvenAndItsCircle) {
    OpenWindow();
    LetBuild();
    TaskElementUI* row = Row(*daily, 1);
    ASSERT_NE(row, nullptr);
    struct Case {
        int current, needed;
        const char* percent;
        float fill;
    };
    const Case cases[] = {{1, 8, "12%", 0.125f}, {3, 8, "38%", 0.375f}, {2, 3, "67%", 2.0f / 3.0f},
                          {13, 10, "100%", 1.0f}, {0, 0, "0%", 0.0f},     {-4, 10, "0%", 0.0f}};
    for (const Case& c : cases) {
        TaskData task = *facade->GetTask(1);
        task.currentValue = c.current;
        task.neededValue = c.needed;
        row->UpdateProgress(task);
        EXPECT_EQ(row->_progressText->GetText(), c.percent) << c.current << "/" << c.needed;
        EXPECT_FLOAT_EQ(row->_circleImage->FillAmount(), c.fill) << c.current << "/" << c.needed;
    }
}

TEST_F(TasksWindow, ProgressUpdatesTheRowAndAClaimPaysShowsTheRewardAndLogsItsDesignEvent) {
    OpenWindow();
    LetBuild();
    TaskElementUI* row = Row(*daily, 0);
    ASSERT_NE(row, nullptr);
    EXPECT_TRUE(row->_progressPanel->ActiveSelf());
    EXPECT_FALSE(row->_rewardPanel->ActiveSelf());

    facade->CustomAction("Check-In", 1);
    EXPECT_EQ(RowIds(*daily), (std::vector<int>{0, 1})) << "a shown task updates its row in place";
    EXPECT_EQ(row->_progressText->GetText(), "100%");
    EXPECT_FALSE(row->_progressPanel->ActiveSelf());
    EXPECT_TRUE(row->_rewardPanel->ActiveSelf());
    // The row was set up before the task was completed: its claim button shows now all the same.
    EXPECT_TRUE(row->_rewardButton->GetSceneObject().ActiveSelf());
    EXPECT_TRUE(row->_rewardButton->IsInteractable());
    EXPECT_FALSE(row->_completedPanel->ActiveSelf());

    // The claim button claims through the facade: paid once, popup entry, design event, rebuild.
    ASSERT_TRUE(row->_rewardButton->Press());
    EXPECT_EQ(session->Coins(), 150);
    EXPECT_TRUE(facade->GetTask(0)->isRewardClaimed);
    EXPECT_TRUE(world.Log().Has(LogType::Info, "[Analytics] Sending event: ui:task:Daily_Task 0_completed"));
    ShopButtonView* basket = daily->_shopButtonView.Get();
    ASSERT_NE(basket, nullptr);
    if (daily->_popUpItemDialogBuilder.Get()) {
        ASSERT_EQ(basket->CollectableItems.size(), 1u);
        EXPECT_EQ(basket->CollectableItems[0]->ItemName, "Task 0");
        EXPECT_EQ(basket->CollectableItems[0]->AwardItem.AwardValue, 50);
    } else {
        EXPECT_TRUE(basket->CollectableItems.empty()) << "no popup builder: no reward popup";
    }
    LetBuild();
    TaskElementUI* claimed = Row(*daily, 0);
    ASSERT_NE(claimed, nullptr);
    EXPECT_TRUE(claimed->_completedPanel->ActiveSelf());
    EXPECT_FALSE(claimed->_rewardPanel->ActiveSelf());
    EXPECT_FALSE(claimed->_rewardButton->GetSceneObject().ActiveSelf());
    EXPECT_FALSE(facade->ClaimTaskReward(0)) << "a claimed task pays once";
    EXPECT_EQ(session->Coins(), 150);
}

// A claim with the popup builder and the basket set puts the reward entry in the basket for the
// popup; without the builder there is no popup, and the design event is logged either way.
TEST_F(TasksWindow, TheRewardPopupNeedsItsBuilderAndBasketTheDesignEventDoesNot) {
    OpenWindow();
    LetBuild();
    auto& builderObject = world.CreateObject("PopupBuilder");
    auto& builder = builderObject.AddComponent<PopUpItemDialogBuilder>();
    for (bool withBuilder : {true, false}) {
        world.Log().Clear();
        daily->_popUpItemDialogBuilder = withBuilder ? &builder : nullptr;
        ShopButtonView* basket = daily->_shopButtonView.Get();
        basket->CollectableItems.clear();
        TaskData& task = *facade->GetTask(withBuilder ? 0 : 1);
        daily->OnTaskRewardClaimed(task);
        EXPECT_EQ(basket->CollectableItems.size(), withBuilder ? 1u : 0u);
        EXPECT_TRUE(world.Log().Has(LogType::Info, "[Analytics] Sending event: ui:task:Daily_" + task.title +
                                                       "_completed"));
    }
}

// Overlapping builds: every build supersedes the older ones, so the list ends with one row per task.
TEST_F(TasksWindow, OverlappingBuildsLeaveOneRowPerTask) {
    OpenWindow();
    world.StepSeconds(0.06); // the first build has made a row and waits for the next
    ASSERT_TRUE(daily->Building());
    // Progress of a weekly task: no daily row shows it, so the daily list rebuilds; then two more.
    facade->WinRace();
    daily->BuildTaskUIList();
    world.StepSeconds(0.06);
    daily->BuildTaskUIList();
    LetBuild();
    EXPECT_FALSE(daily->Building());
    EXPECT_EQ(RowIds(*daily), (std::vector<int>{0, 1}));
    EXPECT_EQ(daily->_taskElements.size(), 2u);
}

// The reset manager's check on a new local day rebuilds the daily list once per reset event.
TEST_F(TasksWindow, ADailyResetRebuildsTheDailyListForBothResetEvents) {
    OpenWindow();
    facade->CustomAction("Check-In", 1);
    LetBuild();
    world.Log().Clear();
    clock.Advance(Engine::TimeSpan::FromDays(1));
    resets->CheckAndResetTasks();
    EXPECT_TRUE(world.Log().Has(LogType::Info, "[TaskUI] Tasks reset for type: Daily"));
    EXPECT_TRUE(world.Log().Has(LogType::Info, "[TaskUI] 2 tasks of type Daily were reset"));
    LetBuild();
    EXPECT_EQ(RowIds(*daily), (std::vector<int>{0, 1}));
    EXPECT_EQ(Row(*daily, 0)->_progressText->GetText(), "0%");
    EXPECT_TRUE(Row(*daily, 0)->_progressPanel->ActiveSelf());
}

// Hidden, the list stops following the events and has no rows; a build still running stops.
TEST_F(TasksWindow, AClosedWindowTearsItsListsDown) {
    OpenWindow();
    world.StepSeconds(0.06);
    window->Close();
    LetBuild();
    EXPECT_TRUE(RowIds(*daily).empty());
    EXPECT_TRUE(daily->_taskElements.empty());
    facade->CompleteRace();
    world.StepFrame();
    EXPECT_TRUE(RowIds(*daily).empty());
}

} // namespace
