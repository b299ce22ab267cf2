// Scene loading's and the start-up's popups shown through the popup system.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "core/SceneLoaderSeams.h"
#include "core/catalog/PopupData.h"
#include "engine/tasks/Task.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "tests/support/TestWorld.h"
#include "ui/BasePopupDialog.h"
#include "ui/PopUpDialogBuilder.h"
#include "ui/PopupDialog.h"
#include "ui/PopupSystem.h"
#include "ui/PopupSystemGamePopups.h"

namespace {

using Engine::SceneObject;

// Creates a named object under the parent and returns its new component, so a dialog's references
// can be wired in a single expression.
template <typename T>
T& Child(SceneObject& parent, const std::string& name) {
    auto& go = SceneObject::Create(name);
    go.GetTransform().SetParent(&parent.GetTransform());
    return go.AddComponent<T>();
}

// Builds two dialog templates, a canvas and a popup system by hand. Dialogs are then looked up
// among the canvas's children, so the templates themselves, which sit under another object, are
// never mistaken for open popups.
class GamePopupsTest : public ::testing::Test {
protected:
    GamePopupsTest() {
        database.PopupDefinitions.push_back({"SceneLoadFailed", PopupType::Info, {"PopupTexts", "SceneLoadFailed"}});
        database.PopupDefinitions.push_back({"HomeClick", PopupType::IndoDialog, {"PopupTexts", "HomeClick"}});
        auto& templates = world.CreateObject("Templates");
        // Only the parent is switched off. The templates under it stay inactive in the scene while
        // their own flags remain on.
        templates.SetActive(false);
        canvas = &world.CreateObject("Canvas");
        auto& info = Child<PopupDialog>(templates, "InfoDialog");
        info._button = &Child<Engine::Button>(info.GetSceneObject(), "Ok");
        info._label = &Child<Engine::Text>(info.GetSceneObject(), "Label");
        auto& question = Child<BasePopupDialog>(templates, "Question");
        question._title = &Child<Engine::Text>(question.GetSceneObject(), "Title");
        question._description = &Child<Engine::Text>(question.GetSceneObject(), "Description");
        question.YesButton.Button = &Child<Engine::Button>(question.GetSceneObject(), "Yes");
        question.NoButton.Button = &Child<Engine::Button>(question.GetSceneObject(), "No");

        auto& go = world.CreateObject("PopupSystem");
        // The object stays inactive until the database, builder and title loader are assigned, so
        // that the system finds its references in place when it is activated below.
        go.SetActive(false);
        system = &go.AddComponent<PopupSystem>();
        auto& builder = go.AddComponent<PopUpDialogBuilder>();
        builder._canvas = &canvas->GetTransform();
        builder._infoDialogTemplate = &info;
        builder._questionDialogTemplate = &question;
        // The update popup shares the info template, which is why its test looks for a
        // PopupDialog.
        builder._gameUpdateDialogTemplate = &info;
        system->_popupDatabase = &database;
        system->_popUpDialogBuilder = &builder;
        // Returns an already completed task, so a popup is on the canvas as soon as Show returns
        // and the tests need no frame before looking for it. The "title:" prefix shows that the
        // text came through the loader.
        system->_titleLoader = [](const LocalizedTextReference& ref) {
            return Engine::Task<std::string>::FromResult("title:" + ref.TableEntryReference);
        };
        go.SetActive(true);
    }
    // Clears the static pointer before the members go. This matters most when a test has installed
    // a local adapter, which is already out of scope by now.
    ~GamePopupsTest() override { IGamePopups::SetCurrent(nullptr); }

    // Returns the first live dialog of the given type in child order, or null. Only direct
    // children of the canvas are examined.
    template <typename T>
    T* OpenDialog() const {
        for (int i = 0; i < canvas->GetTransform().ChildCount(); ++i)
            if (auto* t = canvas->GetTransform().GetChild(i)->GetSceneObject().GetComponent<T>();
                t && !t->GetSceneObject().IsDestroyed())
                return t;
        return nullptr;
    }

    Engine::Testing::TestWorld world;
    PopupData database;
    SceneObject* canvas = nullptr;
    PopupSystem* system = nullptr;
};

// No frame is stepped first: activating the object in the fixture must already have installed the
// adapter. Destroying the system then has to leave the static pointer null.
TEST_F(GamePopupsTest, ThePopupSystemInstallsTheAdapterForItsLifetime) {
    IGamePopups* popups = IGamePopups::Current();
    ASSERT_NE(nullptr, dynamic_cast<PopupSystemGamePopups*>(popups));
    Engine::Object::DestroyImmediate(&system->GetSceneObject());
    EXPECT_EQ(nullptr, IGamePopups::Current());
    popups->Show("SceneLoadFailed", [] {}); // a stale holder is told, not crashed
    EXPECT_TRUE(world.Log().Has(Engine::LogType::Warning, "[Popup] No popup system for popup: SceneLoadFailed"));
}

// The system clears the current adapter only if it is its own, so replacing it first and then
// destroying the system must leave the replacement in place.
TEST_F(GamePopupsTest, AnotherAdapterAlreadyInstalledIsKept) {
    struct Other : IGamePopups {
        void Show(const std::string&, std::function<void()>) override {}
        void ShowGameUpdatePopup(const std::string&) override {}
    } other;
    IGamePopups::SetCurrent(&other);
    Engine::Object::DestroyImmediate(&system->GetSceneObject());
    EXPECT_EQ(&other, IGamePopups::Current());
}

// One counter runs through all three popups: Ok takes it to 1, Yes to 2, and No leaves it at 2
// while still closing the dialog.
TEST_F(GamePopupsTest, InfoAndQuestionPopupsRunTheAcceptActionAndClose) {
    int accepted = 0;
    IGamePopups::Current()->Show("SceneLoadFailed", [&] { ++accepted; });
    PopupDialog* info = OpenDialog<PopupDialog>();
    ASSERT_NE(nullptr, info);
    EXPECT_EQ("title:SceneLoadFailed", info->_label->GetText());
    info->_button->Press();
    EXPECT_EQ(1, accepted);
    // The action runs during the press, but the dialog is only gone once the frame has been
    // stepped.
    world.StepFrame();
    EXPECT_EQ(nullptr, OpenDialog<PopupDialog>());

    IGamePopups::Current()->Show("HomeClick", [&] { ++accepted; });
    BasePopupDialog* question = OpenDialog<BasePopupDialog>();
    ASSERT_NE(nullptr, question);
    question->YesButton.Button->Press();
    EXPECT_EQ(2, accepted);
    world.StepFrame();
    EXPECT_EQ(nullptr, OpenDialog<BasePopupDialog>());

    IGamePopups::Current()->Show("HomeClick", [&] { ++accepted; });
    OpenDialog<BasePopupDialog>()->NoButton.Button->Press();
    world.StepFrame();
    EXPECT_EQ(2, accepted);
    EXPECT_EQ(nullptr, OpenDialog<BasePopupDialog>());
}

// The text passed in reaches the label unchanged, without the "title:" prefix that the fixture's
// loader would have added.
TEST_F(GamePopupsTest, TheUpdatePopupShowsItsDescription) {
    IGamePopups::Current()->ShowGameUpdatePopup("Version 2 is out");
    PopupDialog* dialog = OpenDialog<PopupDialog>();
    ASSERT_NE(nullptr, dialog);
    EXPECT_EQ("Version 2 is out", dialog->_label->GetText());
    dialog->_button->Press();
    world.StepFrame();
    EXPECT_EQ(nullptr, OpenDialog<PopupDialog>());
}

// Uses no fixture or world: it reads the real content files, so it fails when the catalog entry or
// its English text is removed or renamed.
TEST(ShippedPopups, SceneLoadFailedIsAnInfoPopupWithAText) {
    std::ifstream catalog(std::string(VANTOR_SOURCE_DIR) + "/content/catalog/PopupData.json");
    const nlohmann::json popups = nlohmann::json::parse(catalog);
    const nlohmann::json* entry = nullptr;
    for (const auto& d : popups["PopupDefinitions"])
        if (d["Key"] == "SceneLoadFailed") entry = &d;
    // Stops the test here if no entry matched, since the lines below dereference the pointer. It
    // points into the parsed catalog, which must stay alive until the end.
    ASSERT_NE(nullptr, entry);
    EXPECT_EQ("Info", (*entry)["Type"]);
    EXPECT_EQ("PopupTexts", (*entry)["PopupTitle"]["TableReference"]);
    std::ifstream texts(std::string(VANTOR_SOURCE_DIR) + "/content/localization/en/PopupTexts.json");
    const nlohmann::json table = nlohmann::json::parse(texts);
    // Follows the reference from the catalog into the text table, which proves that the key exists
    // but not that its text is non-empty.
    EXPECT_TRUE(table.contains((*entry)["PopupTitle"]["TableEntryReference"].get<std::string>()));
}

} // namespace
