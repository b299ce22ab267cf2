// Popups by key: the definition's type picks the builder, the loaded title becomes the text, and the
// dialogs' buttons, rows and self-destruction.
#include <gtest/gtest.h>

#include <map>

#include "core/AnalyticsService.h"
#include "core/catalog/PopupData.h"
#include "engine/io/Application.h"
#include "engine/io/Preferences.h"
#include "engine/tasks/Task.h"
#include "engine/tasks/TaskCompletionSource.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "platform/RecordingAnalytics.h"
#include "tests/support/TestWorld.h"
#include "ui/BasePopUpCollectableItem.h"
#include "ui/LoadingInternetChecker.h"
#include "ui/LoadingScreen.h"
#include "ui/PopUpDialogBuilder.h"
#include "ui/PopUpItemDialogBuilder.h"
#include "ui/PopupSystem.h"

namespace {

using Engine::SceneObject;

// SceneObject::Create makes the object on its own, and SetParent then places it in the dialog's
// hierarchy.
Engine::Text& AddText(SceneObject& parent, const std::string& name) {
    auto& go = SceneObject::Create(name);
    go.GetTransform().SetParent(&parent.GetTransform());
    return go.AddComponent<Engine::Text>();
}
Engine::Button& AddButton(SceneObject& parent, const std::string& name) {
    auto& go = SceneObject::Create(name);
    go.GetTransform().SetParent(&parent.GetTransform());
    return go.AddComponent<Engine::Button>();
}
// The label is parented to the button's object rather than to the dialog, so it belongs to the
// button's part of the hierarchy.
PopupItemButton MakeItemButton(SceneObject& parent, const std::string& name) {
    PopupItemButton b;
    b.Button = &AddButton(parent, name);
    b.Label = &AddText(b.Button->GetSceneObject(), name + "Label");
    return b;
}

// Builds every template and both builders in code, so a test only needs to call Show and inspect
// the canvas. Title loading can be immediate or held back through the deferred flag, which lets a
// test decide when, and in what order, popups appear.
class Popups : public ::testing::Test {
protected:
    Popups() {
        AnalyticsService::SetBackend(&analytics);
        // Each key stands for one popup type and doubles as its text entry. In the tests below
        // GameUpdated opens a PopupDialog, HomeClick a BasePopupDialog and BuyCarPaint a
        // BasePopUpItem. The map iterates in key order, so the definitions are not stored in the
        // order written here.
        for (auto [key, type] : std::map<std::string, PopupType>{{"GameUpdated", PopupType::Info},
                                                                  {"HomeClick", PopupType::IndoDialog},
                                                                  {"WiFiDisconnect", PopupType::Shop},
                                                                  {"BuyCarPaint", PopupType::ShopPaint}})
            database.PopupDefinitions.push_back({key, type, {"PopupTexts", key}});

        // Templates live under an inactive parent and outside the canvas, so Open never finds
        // them.
        templates = &world.CreateObject("Templates");
        templates->SetActive(false);
        canvas = &world.CreateObject("Canvas");

        auto& info = SceneObject::Create("InfoDialog");
        info.GetTransform().SetParent(&templates->GetTransform());
        auto& infoDialog = info.AddComponent<PopupDialog>();
        infoDialog._button = &AddButton(info, "Ok");
        infoDialog._label = &AddText(info, "Label");

        auto& question = SceneObject::Create("Question");
        question.GetTransform().SetParent(&templates->GetTransform());
        auto& questionDialog = question.AddComponent<BasePopupDialog>();
        questionDialog._title = &AddText(question, "Title");
        questionDialog._description = &AddText(question, "Description");
        questionDialog.YesButton = MakeItemButton(question, "Yes");
        questionDialog.NoButton = MakeItemButton(question, "No");

        auto& item = SceneObject::Create("ItemQuestion");
        item.GetTransform().SetParent(&templates->GetTransform());
        auto& itemPopup = item.AddComponent<BasePopUpItem>();
        itemPopup._label = &AddText(item, "Label");
        itemPopup.YesButton = MakeItemButton(item, "Yes");
        itemPopup.NoButton = MakeItemButton(item, "No");
        // Content is the transform handed to the popup for its rows, while the row template is
        // kept outside it, under the templates object. A new popup therefore starts without a row.
        auto& content = SceneObject::Create("Content");
        content.GetTransform().SetParent(&item.GetTransform());
        itemPopup.Content = &content.GetTransform();
        auto& row = SceneObject::Create("PaintRow");
        row.GetTransform().SetParent(&templates->GetTransform());
        auto& rowItem = row.AddComponent<BasePopUpCollectableItem>();
        rowItem.CostLabel = &AddText(row, "Cost");
        rowItem.MaterialLabel = &AddText(row, "Material");
        rowItem.DeleteButton = &AddButton(row, "Delete");
        // Both template slots use the same row object, so paint rows and ordinary rows have the
        // same component and labels here.
        itemPopup._paintItemTemplate = &rowItem;
        itemPopup._itemTemplate = &rowItem;

        auto& systemGo = world.CreateObject("PopupSystem");
        system = &systemGo.AddComponent<PopupSystem>();
        auto& textBuilder = systemGo.AddComponent<PopUpDialogBuilder>();
        textBuilder._canvas = &canvas->GetTransform();
        textBuilder._infoDialogTemplate = &infoDialog;
        textBuilder._questionDialogTemplate = &questionDialog;
        // Text dialogs and item dialogs come from separate builders, but both are given the same
        // canvas, so child order there covers popups of either kind.
        auto& itemBuilder = systemGo.AddComponent<PopUpItemDialogBuilder>();
        itemBuilder._canvas = &canvas->GetTransform();
        itemBuilder._itemQuestionTemplate = &itemPopup;
        system->_popupDatabase = &database;
        system->_popUpDialogBuilder = &textBuilder;
        system->_popUpItemDialogBuilder = &itemBuilder;
        // In deferred mode the map creates a completion source the first time a key is requested,
        // and the test finishes it later through the same key. Otherwise the task is already
        // complete and the popup opens within Show.
        system->_titleLoader = [this](const LocalizedTextReference& ref) {
            if (deferred) return pending[ref.TableEntryReference].Task();
            return Engine::Task<std::string>::FromResult("title:" + ref.TableEntryReference);
        };
    }
    // The backend is a raw pointer to a member that is destroyed before the world, so it is
    // detached first and nothing can report to it during the world's teardown.
    ~Popups() override { AnalyticsService::SetBackend(nullptr); }

    // Collects live dialogs of one type in the canvas's child order, skipping destroyed ones.
    // Tests use at(0) on the result, which throws instead of reading past the end when no dialog
    // is open.
    template <typename T>
    std::vector<T*> Open() const {
        std::vector<T*> found;
        for (int i = 0; i < canvas->GetTransform().ChildCount(); ++i)
            if (auto* t = canvas->GetTransform().GetChild(i)->GetSceneObject().GetComponent<T>();
                t && !t->GetSceneObject().IsDestroyed())
                found.push_back(t);
        return found;
    }
    // Makes a basket entry with data only: its labels and button stay null. It is a root object,
    // not a child of the canvas, so it does not count as an open popup.
    BasePopUpCollectableItem& Entry(int cost, const std::string& material) {
        auto& go = world.CreateObject("Entry");
        auto& e = go.AddComponent<BasePopUpCollectableItem>();
        e.ItemCost = cost;
        e.MaterialSettingLabel = material;
        return e;
    }

    Engine::Testing::TestWorld world;
    Platform::RecordingAnalytics analytics;
    PopupData database;
    SceneObject* templates = nullptr;
    SceneObject* canvas = nullptr;
    PopupSystem* system = nullptr;
    bool deferred = false;
    std::map<std::string, Engine::TaskCompletionSource<std::string>> pending;
};

// An unknown key has to stop before anything is built: an error is logged, the canvas stays empty
// and the accept callback is not run.
TEST_F(Popups, AMissingKeyIsLoggedAndShowsNothing) {
    bool called = false;
    system->Show("NoSuchPopup", "", "", {}, {}, {}, {}, [&](PopupDialog*) { called = true; });
    EXPECT_TRUE(world.Log().Has(Engine::LogType::Error, "[Popup] PopupDefinition not found: NoSuchPopup"));
    EXPECT_EQ(canvas->GetTransform().ChildCount(), 0);
    EXPECT_FALSE(called);
}

// Child order follows the order of loading, not of the calls. HomeClick is requested second but
// loads first and becomes child 0; GameUpdated loads last and becomes child 1, which is on top.
TEST_F(Popups, ThePopupOpensWhenItsTitleHasLoadedAndTheLastLoadedIsOnTop) {
    deferred = true;
    system->Show("GameUpdated");
    system->Show("HomeClick", "Give up", "No");
    EXPECT_EQ(canvas->GetTransform().ChildCount(), 0) << "Show returns before the popup exists";
    // Completing the source opens the popup at once, as no frame is stepped between these lines
    // and the count below.
    pending["HomeClick"].TrySetResult(std::string("Домой?"));
    pending["GameUpdated"].TrySetResult(std::string("Обновление"));
    ASSERT_EQ(canvas->GetTransform().ChildCount(), 2);
    auto* top = canvas->GetTransform().GetChild(1)->GetSceneObject().GetComponent<PopupDialog>();
    ASSERT_NE(top, nullptr);
    EXPECT_EQ(top->_label->GetText(), "Обновление");
    auto* question = Open<BasePopupDialog>().at(0);
    EXPECT_EQ(question->_title->GetText(), "Домой?");
    // The loaded text goes to the title, and the two strings given to Show go to the buttons, so
    // nothing fills the description.
    EXPECT_EQ(question->_description->GetText(), "");
    EXPECT_EQ(question->YesButton.Label->GetText(), "Give up");
    EXPECT_EQ(question->NoButton.Label->GetText(), "No");
}

// A failed load does not suppress the popup: it still opens, with an empty text in place of the
// title.
TEST_F(Popups, ATitleThatFailsToLoadGivesAnEmptyLabel) {
    deferred = true;
    system->Show("GameUpdated");
    pending["GameUpdated"].TrySetException(std::make_exception_ptr(std::runtime_error("offline")));
    ASSERT_EQ(Open<PopupDialog>().size(), 1u);
    EXPECT_EQ(Open<PopupDialog>()[0]->_label->GetText(), "");
}

// The two "ignored" strings are button captions, which have no effect on the label of this dialog
// with its single button.
TEST_F(Popups, AnInfoDialogDestroysItselfAndThenRunsItsCallback) {
    int accepted = 0;
    system->Show("GameUpdated", "ignored", "ignored", {}, {}, {}, {}, [&](PopupDialog* d) {
        EXPECT_FALSE(d->IsDestroyed()) << "the destruction takes effect after the frame";
        ++accepted;
    });
    auto* dialog = Open<PopupDialog>().at(0);
    EXPECT_EQ(dialog->_label->GetText(), "title:GameUpdated");
    // A Ref reads as null once its object is destroyed, so it can be checked after the frame, when
    // the plain dialog pointer must no longer be used.
    Engine::Ref<SceneObject> go(&dialog->GetSceneObject());
    dialog->_button->Press();
    EXPECT_EQ(accepted, 1);
    world.StepFrame();
    EXPECT_TRUE(go.IsNull());
}

// Each call replaces the stored callback but also adds one more run per press. After two calls a
// single press therefore runs the second callback twice and the first not at all.
TEST_F(Popups, SetAcceptActionTwiceRaisesTheLatestCallbackTwice) {
    system->Show("HomeClick");
    auto* dialog = Open<BasePopupDialog>().at(0);
    int first = 0, second = 0;
    dialog->SetAcceptAction([&](BasePopupDialog*) { ++first; });
    dialog->SetAcceptAction([&](BasePopupDialog*) { ++second; });
    dialog->YesButton.Button->Press();
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 2);
}

// The caller passes "420", the sum of 300 and 120, as the accept text, but filling the rows
// overwrites it. The last row costs 120, so the button ends up showing "120".
TEST_F(Popups, APaintBasketLabelsTheAcceptButtonWithTheLastRowsCost) {
    CollectableItems basket{&Entry(300, "Matte"), &Entry(120, "Chrome")};
    system->Show("BuyCarPaint", "420", "Cancel", {}, {}, {}, {}, {}, basket);
    auto* popup = Open<BasePopUpItem>().at(0);
    ASSERT_EQ(popup->Items.size(), 2u);
    EXPECT_EQ(popup->YesButton.Label->GetText(), "120");
    EXPECT_EQ(popup->Items[0]->MaterialLabel->GetText(), "M: Matte");
    EXPECT_EQ(popup->Items[1]->CostLabel->GetText(), "120");
    // Every row needs a link back to its popup, because pressing its delete button has to change
    // the popup's list.
    EXPECT_EQ(popup->Items[0]->_basePopUpItem.Get(), popup);
    // The popup fills labels on rows of its own. The basket's entries were made without labels, so
    // a label appearing here would mean that the caller's object had been wired instead.
    EXPECT_EQ(basket[0]->MaterialLabel.Get(), nullptr) << "the caller's entries are not changed";
}

// Both item callbacks raise the same counter, so a final 0 proves that neither ran. With one row
// in the basket, a single delete empties the popup and closes it.
TEST_F(Popups, DeletingTheLastRowDestroysThePopupWithoutAnyCallback) {
    int callbacks = 0;
    CollectableItems basket{&Entry(5, "A")};
    system->Show("BuyCarPaint", "5", "Cancel", [&](BasePopUpItem*) { ++callbacks; },
                 [&](BasePopUpItem*) { ++callbacks; }, {}, {}, {}, basket);
    auto* popup = Open<BasePopUpItem>().at(0);
    Engine::Ref<SceneObject> go(&popup->GetSceneObject());
    popup->Items[0]->DeleteButton->Press();
    world.StepFrame();
    EXPECT_TRUE(go.IsNull());
    EXPECT_EQ(callbacks, 0);
}

// Runs the whole path from a failed check to a successful retry: activation reports false and
// opens the popup, Repeat starts a delayed check behind the panel, and that check reports true.
TEST_F(Popups, TheDisconnectPopupRetriesOrLeavesWithRepeatAndExit) {
    Engine::Application::SetInternetReachability(Engine::NetworkReachability::NotReachable);
    auto& checkerGo = world.CreateObject("Checker");
    // The checker is kept inactive until its loading screen and the listener are attached. Its
    // first check runs on activation, so a listener added later would miss the first result.
    checkerGo.SetActive(false);
    auto& checker = checkerGo.AddComponent<LoadingInternetChecker>();
    auto& screenGo = world.CreateObject("LoadingScreen");
    auto& screen = screenGo.AddComponent<LoadingScreen>();
    auto& panel = world.CreateObject("Panel");
    // Starts switched off, so finding it active later shows that the retry turned it on.
    panel.SetActive(false);
    screen._loadingPanel = &panel;
    checker._loadingScreen = &screen;
    std::vector<bool> results;
    checker.OnInternetChecked.AddListener([&](bool r) { results.push_back(r); });
    Engine::Preferences::SetInt("IsFirstLaunch", 0);
    checkerGo.SetActive(true); // created: the first check runs at once, without the panel
    EXPECT_EQ(results, (std::vector<bool>{false}));
    EXPECT_TRUE(world.Log().Has(Engine::LogType::Error, "[Wi-Fi] No Internet Connection!"));
    EXPECT_EQ(analytics.DesignIds(), (std::vector<std::string>{"ui:internet:open_disconnect_popup"}));
    // The popup is already open here without a stepped frame, because the fixture's title loader
    // completes at once.
    auto* popup = Open<BasePopUpItem>().at(0);
    EXPECT_EQ(popup->YesButton.Label->GetText(), "Repeat");
    EXPECT_EQ(popup->NoButton.Label->GetText(), "Exit");
    EXPECT_TRUE(popup->Items.empty());

    // The connection is restored before the press, so that the delayed check finds it and reports
    // true.
    Engine::Application::SetInternetReachability(Engine::NetworkReachability::ViaLocalArea);
    popup->YesButton.Button->Press();
    EXPECT_TRUE(panel.ActiveSelf()) << "a later check waits behind the loading panel";
    // The two steps bracket the delay: after 0.9 s the list still holds only the first result, and
    // after 1.1 s in total the second has arrived and the panel is off. The wait therefore ends
    // between those two points on the virtual clock.
    world.StepSeconds(0.9);
    EXPECT_EQ(results.size(), 1u);
    world.StepSeconds(0.2);
    EXPECT_FALSE(panel.ActiveSelf());
    EXPECT_EQ(results, (std::vector<bool>{false, true}));
    EXPECT_TRUE(Open<BasePopUpItem>().empty()) << "Repeat destroyed the popup";
    Engine::Application::ResetSettings();
    Engine::Preferences::DeleteAll();
}

} // namespace
