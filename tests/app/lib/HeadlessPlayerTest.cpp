// The headless player answers what is on screen: screens that appear, come back or go between its
// looks are seen at the next one, though it searches the world only when the hierarchy changed.
#include <gtest/gtest.h>


#include "app/lib/HeadlessPlayer.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "tests/support/TestWorld.h"
#include "ui/PopupDialog.h"

namespace {


// A notice popup with its label and button; counts the presses of its button.
PopupDialog& MakePopup(Engine::World& world, const std::string& text, int& presses) {
    Engine::SceneObject& go = world.CreateSceneObject("Popup");
    auto& dialog = go.AddComponent<PopupDialog>();
    Engine::SceneObject& label = world.CreateSceneObject("Label");
    label.GetTransform().SetParent(&go.GetTransform(), false);
    dialog._label = &label.AddComponent<Engine::Text>();
    dialog._label->SetText(text);
    Engine::SceneObject& button = world.CreateSceneObject("Button");
    button.GetTransform().SetParent(&go.GetTransform(), false);
    dialog._button = &button.AddComponent<Engine::Button>();
    dialog._button->OnClick().AddListener([&presses] { ++presses; });
    return dialog;
}

TEST(HeadlessPlayer, AnswersPopupsThatAppearComeBackOrGoBetweenItsLooks) {
    Engine::Testing::TestWorld test;
    Engine::World& world = test.GetWorld();
    Vantor::HeadlessPlayer player(Vantor::PrivacyAnswer::Accept);
    double now = 0.0;
    auto look = [&](double seconds) {
        for (double end = now + seconds; now < end; now += 0.1) {
            test.StepFrame();
            player.Act(now);
        }
    };
    look(1.0); // nothing on screen yet: the player has looked at the world as it was

    int first = 0;
    MakePopup(world, "Welcome", first);
    look(1.0);
    EXPECT_EQ(1, first) << "a popup made after the player's last look";
    EXPECT_TRUE(test.Log().Contains("[Vantor] Popup answered: Welcome"));

    // Hidden and shown again without any change to the hierarchy: seen again once shown.
    int second = 0;
    PopupDialog& again = MakePopup(world, "Again", second);
    again.GetSceneObject().SetActive(false);
    look(1.0);
    EXPECT_EQ(0, second) << "a hidden popup is not answered";
    again.GetSceneObject().SetActive(true);
    look(1.0);
    EXPECT_EQ(1, second);

    // A popup destroyed between looks is dropped, and the next one is still answered.
    int gone = 0, third = 0;
    PopupDialog& doomed = MakePopup(world, "Gone", gone);
    look(0.2);
    Engine::Object::Destroy(&doomed.GetSceneObject());
    MakePopup(world, "Third", third);
    look(1.0);
    EXPECT_EQ(0, gone);
    EXPECT_EQ(1, third);
}

} // namespace
