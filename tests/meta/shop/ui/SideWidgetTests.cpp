// The garage's side widget as the game builds it: the exclusive and task cards after a fetch of
// the sales (slides naming no entry skipped), the buttons that open the shop and the tasks window,
// and the follow-link panel, whose offer is paid and remembered together when its popup is
// confirmed, each popup with its own row.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/catalog/SubscribeData.h"
#include "core/catalog/SwipeItemData.h"
#include "engine/io/Application.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "meta/monetization/RemoteConfigServiceController.h"
#include "meta/shop/ShopItemView.h"
#include "meta/shop/ui/SideWidgetView.h"
#include "meta/shop/ui/SubscribePanelView.h"
#include "meta/tasks/TaskManager.h"
#include "meta/tasks/TaskSystem.h"
#include "tests/meta/shop/ui/ShopUiFixture.h"
#include "tests/meta/tasks/TaskFixture.h"
#include "ui/TasksWindowView.h"
#include "ui/shell/SideWidgetBuilder.h"

namespace {

using Engine::LogType;

// The URL does double duty: it is the page that a press opens and the preference key under which
// the finished offer is remembered. Two offers with the same URL would therefore share their
// completed state.
SubscribeItem Offer(const std::string& url, int coins) {
    SubscribeItem item;
    item.MessageURL = url;
    item.AwardItem.AwardType = AwardType::Coin;
    item.AwardItem.AwardValue = coins;
    return item;
}

class SideWidget : public ShopTesting::ShopScreens {
protected:
    // The record of opened URLs is static and outlives a test, so it is emptied for the exact
    // comparison made later.
    SideWidget() { Engine::Application::ClearOpenedUrls(); }

    // Builds the screens, then the task system, then the widget over both. The defaults give a
    // task at 1 of 8. It can be called again in one test once the objects of the previous call are
    // destroyed.
    void BuildWidget(int taskNeeded = 8, int taskDone = 1) {
        BuildScreens();
        TaskDatabaseSO db;
        db.tasks.push_back(TaskTesting::MakeTask(0, TaskType::Daily, TaskActionType::CompleteRace, taskNeeded));
        tasks = &world.CreateObject("TaskSystem").AddComponent<TaskSystem>();
        tasks->TaskManager()->SetDatabase(db);
        world.StepFrame();
        // Set after the frame that follows SetDatabase, when the manager can hand out the task,
        // and before the widget exists to read its progress.
        tasks->TaskManager()->GetTask(0)->currentValue = taskDone;
        // As in a scene's build: the parts come to life once all of them are there.
        Engine::SceneObject& canvas = world.CreateObject("MenuCanvas");
        canvas.SetActive(false);
        widget = &SideWidgetBuilder::Build(canvas, &swipes, &offers, nullptr);
        // The facade and task system are handed over while the canvas is still inactive, so they
        // are in place when the parts are enabled.
        widget->Construct(facade, tasks);
        widget->_subscribePanel->_taskSystem = tasks;
        canvas.SetActive(true);
        world.StepFrame();
    }
    SubscribePanelView& Panel() { return *widget->_subscribePanel; }
    SubscribeItemView& Row(size_t i) { return *Panel().Rows().at(i); }

    // Each slide pairs a sprite name with an index into the shop's exclusive items or the tasks.
    // Index 0 exists in both lists; 9 and 4 lie past the end and stand for slides that name
    // nothing.
    SwipeItemData swipes{"", "PurchaseData", {{"swipe_volna", 0}, {"swipe_missing", 9}}, {{"swipe_task", 0}, {"swipe_none", 4}}};
    SubscribeData offers{{Offer("https://vantor.example/follow", 1500), Offer("https://vantor.example/watch", 300)}};
    TaskSystem* tasks = nullptr;
    SideWidgetView* widget = nullptr;
};

TEST_F(SideWidget, CardsAreFilledAfterTheSalesArriveAndSlidesNamingNoEntryAreSkipped) {
    catalogue.ExclusiveItem[0].DiscountPercent = 20;
    catalogue.ExclusiveItem[0].Price = 24900;
    BuildWidget();
    // A slide with a bad index still gets its card; skipping means that the card is left unfilled.
    ASSERT_EQ(widget->_swipeExclusiveItems.size(), 2u);
    ASSERT_EQ(widget->_swipeTaskItems.size(), 2u);
    SwipeExclusiveItemView& volna = *widget->_swipeExclusiveItems[0];
    EXPECT_EQ(volna._priceLabel->GetText(), "") << "nothing before the sales arrive";

    // An empty list of sales is enough to fill the cards. The discount then comes from the
    // catalogue, the store's price wins over the Price of 24900, and the timer label reads "New
    // car" because no sale sets an end time.
    widget->OnExclusiveEventsUpdated({});
    EXPECT_EQ(volna._backgroundImage->GetSprite()->Name, "swipe_volna");
    EXPECT_EQ(volna._discountLabel->GetText(), "20%");
    EXPECT_TRUE(volna._discountPanel->ActiveSelf());
    EXPECT_EQ(volna._priceLabel->GetText(), "1 990 \u20b8");
    EXPECT_EQ(volna._timerLabel->GetText(), "New car");
    EXPECT_EQ(widget->_swipeExclusiveItems[1]->_priceLabel->GetText(), "");
    EXPECT_TRUE(world.Log().Has(LogType::Warning, "[SideWidgetView] Exclusive card 1 names no shop item"));
    EXPECT_TRUE(world.Log().Has(LogType::Warning, "[SideWidgetView] Task card 1 names no task"));

    // A sale on the card's car: its countdown runs.
    widget->OnExclusiveEventsUpdated({{"Volna", "2024-03-06T10:00:59Z", 25}});
    EXPECT_EQ(volna._discountLabel->GetText(), "25%");
    EXPECT_EQ(volna._timerLabel->GetText(), "00:00:59");
    EXPECT_FALSE(world.Log().Contains("[Timer] End time for Volna")) << "the shop window's line only";
}

TEST_F(SideWidget, ATaskCardShowsItsProgressHalvesToEven) {
    struct Case {
        int needed, done;
        std::string percent;
        float fill;
    };
    // 1 of 8 is 12.5 percent, which rounds to the even 12, while the circle keeps the exact 0.125.
    // A task that needs 0 counts as complete, which avoids a division by zero, and 9 of 4 is held
    // at 100 percent.
    for (const Case& c : {Case{8, 1, "12%", 0.125f}, Case{0, 1, "100%", 1.0f}, Case{4, 9, "100%", 1.0f}}) {
        BuildWidget(c.needed, c.done);
        widget->SetupItems();
        SwipeTaskItemView& card = *widget->_swipeTaskItems[0];
        EXPECT_EQ(card._title->GetText(), "Task 0");
        EXPECT_EQ(card._progressLabel->GetText(), c.percent) << c.needed << "/" << c.done;
        EXPECT_FLOAT_EQ(card._circleProgressImage->FillAmount(), c.fill);
        // BuildWidget creates all four again in the next round, so the old ones must go first or
        // lookups could find two of each. The shop services stay, as BuildScreens starts them only
        // while there is no facade.
        Engine::Object::DestroyImmediate(&widget->GetSceneObject());
        Engine::Object::DestroyImmediate(&tasks->GetSceneObject());
        Engine::Object::DestroyImmediate(&popups->GetSceneObject());
        Engine::Object::DestroyImmediate(&overlay->GetSceneObject());
    }
}

TEST_F(SideWidget, ItsButtonsOpenTheShopOnItsTabsAndTheTasksWindow) {
    BuildWidget();
    // Fills the cards first, since two of the three presses below go through a card.
    widget->OnExclusiveEventsUpdated({});
    ASSERT_TRUE(widget->_adsButton->Press());
    world.StepFrame();
    // Building the screens opens no window, so it was the button that brought up the shop.
    EXPECT_EQ(overlay->CurrentWindow(), shop);
    EXPECT_EQ(shop->ShownCategory(), ShopCategory::RewardedAd);
    ASSERT_TRUE(widget->_swipeExclusiveItems[0]->_button->Press());
    world.StepFrame();
    EXPECT_EQ(shop->ShownCategory(), ShopCategory::Exclusive);
    ASSERT_TRUE(widget->_swipeTaskItems[0]->_button->Press());
    world.StepFrame();
    EXPECT_EQ(overlay->CurrentWindow(), overlay->GetWindow<TasksWindowView>());
}

TEST_F(SideWidget, AnOfferIsPaidAndRememberedTogetherWhenItsPopupIsConfirmed) {
    // Must come before BuildWidget, so that the row finds its offer already completed when the
    // panel is first shown.
    Engine::Preferences::SetInt("https://vantor.example/watch", 1); // done in an earlier run
    BuildWidget();
    ASSERT_FALSE(Panel().GetSceneObject().ActiveSelf());
    ASSERT_TRUE(widget->_subscribeButton->Press());
    world.StepFrame();
    ASSERT_EQ(Panel().Rows().size(), 2u);
    EXPECT_TRUE(Row(1)._completePanel->ActiveSelf());
    EXPECT_FALSE(Row(1)._button->IsInteractable());
    EXPECT_FALSE(Row(1)._rewardLabel->Enabled());
    EXPECT_FALSE(Row(0)._completePanel->ActiveSelf());
    EXPECT_EQ(Row(0)._rewardLabel->GetText(), "1500");

    const int coins = session->Coins();
    ASSERT_TRUE(Row(0)._button->Press());
    EXPECT_EQ(Engine::Application::OpenedUrls(), (std::vector<std::string>{"https://vantor.example/follow"}));
    // The page opens and the button locks within the press, before the popup appears, so an
    // impatient second press can't queue a second award.
    EXPECT_FALSE(Row(0)._button->IsInteractable()) << "one popup per offer";
    world.StepSeconds(0.6);
    std::vector<BasePopUpItem*> open = OpenPopups();
    ASSERT_EQ(open.size(), 1u);
    ASSERT_EQ(Panel().PopupRows().size(), 1u);
    EXPECT_EQ(Panel().PopupRows()[0]->ItemName, "Coin");
    // Opening the page alone earns nothing. Payment and the completed mark both wait for the
    // confirmation, so leaving now can't lose the award or mark it as paid.
    EXPECT_FALSE(offers.SubscribeItems[0].IsCompleted()) << "not before the award is paid";
    EXPECT_EQ(session->Coins(), coins);

    ASSERT_TRUE(open[0]->YesButton.Button->Press());
    world.StepFrame();
    EXPECT_EQ(session->Coins(), coins + 1500);
    // The mark is stored under the offer's URL, the same key that was set by hand above for the
    // other offer.
    EXPECT_EQ(Engine::Preferences::GetInt("https://vantor.example/follow"), 1);
    EXPECT_TRUE(Row(0)._completePanel->ActiveSelf());
    EXPECT_FALSE(Row(0)._button->IsInteractable());
    EXPECT_TRUE(OpenPopups().empty());
    EXPECT_TRUE(Panel().PopupRows().empty());
}

TEST_F(SideWidget, AnUnconfirmedOfferStaysOpenAndTwoOffersEachGetTheirOwnRow) {
    // Added before the panel builds its rows, so it becomes row 2.
    offers.SubscribeItems.push_back(Offer("https://vantor.example/third", 100));
    BuildWidget();
    ShopButtonView& basket = GarageBasket();
    Panel()._shopButtonView = &basket;
    Panel().Show();
    world.StepFrame();
    ASSERT_TRUE(Row(0)._button->Press());
    // Pressed with no frame in between, so both offers are pending at once and each popup must
    // still list just its own award.
    ASSERT_TRUE(Row(2)._button->Press());
    world.StepSeconds(0.6);
    std::vector<BasePopUpItem*> open = OpenPopups();
    ASSERT_EQ(open.size(), 2u);
    for (BasePopUpItem* popup : open) EXPECT_EQ(popup->Items.size(), 1u);
    EXPECT_EQ(basket.CollectableItems.size(), 1u) << "the garage basket keeps its row";

    // Popups gone unanswered: nothing is paid or remembered.
    const int coins = session->Coins();
    // Destroys the popups without pressing their button. Closing must not count as confirming, so
    // the coins and both offers stay as they were.
    for (BasePopUpItem* popup : open) Engine::Object::DestroyImmediate(&popup->GetSceneObject());
    EXPECT_EQ(session->Coins(), coins);
    EXPECT_FALSE(offers.SubscribeItems[0].IsCompleted());
    EXPECT_FALSE(offers.SubscribeItems[2].IsCompleted());
}

} // namespace
