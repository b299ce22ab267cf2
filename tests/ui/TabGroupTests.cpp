// The tab row's pictures and content, and the test panel's on/off buttons.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/Sprite.h"
#include "tests/support/TestWorld.h"
#include "ui/TabGroup.h"
#include "ui/TestPanelController.h"

namespace {

using Tallyon::TabButton;
using Tallyon::TabGroup;

// Records everything a tab change can affect: the pictures, the visible content and the order of
// the select and deselect events. The helpers turn each into a short text, so one comparison
// covers all tabs at once.
class Tabs : public ::testing::Test {
protected:
    // Three tabs under one parent, after a decoy child so positions start at 1; four content objects.
    Tabs() {
        group = &world.CreateObject("Group").AddComponent<TabGroup>();
        group->tabIdle = Engine::Sprite::Create("idle");
        group->tabHover = Engine::Sprite::Create("hover");
        group->tabActive = Engine::Sprite::Create("active");
        auto& row = world.CreateObject("Row");
        world.CreateObject("Title").GetTransform().SetParent(&row.GetTransform());
        for (int i = 0; i < 3; ++i) {
            auto& go = world.CreateObject("Tab" + std::to_string(i));
            go.GetTransform().SetParent(&row.GetTransform());
            go.AddComponent<Engine::Image>();
            auto& tab = go.AddComponent<TabButton>();
            tab.tabGroup = group;
            // The number i is captured by value, since the loop variable is gone by the time the
            // event fires.
            tab.onTabSelected.AddListener([this, i] { events.push_back("select " + std::to_string(i)); });
            tab.onTabDeselected.AddListener([this, i] { events.push_back("deselect " + std::to_string(i)); });
            tabs.push_back(&tab);
        }
        for (int i = 0; i < 4; ++i) {
            contents.push_back(&world.CreateObject("Content" + std::to_string(i)));
            group->objectsToSwap.emplace_back(contents.back());
        }
        world.StepFrame(); // the buttons start and sign up
    }
    // Gives "?" while a tab has no background image, so a missing image fails the comparison
    // instead of dereferencing null.
    std::string Picture(int i) const { return tabs[i]->background ? tabs[i]->background->SpriteName() : "?"; }
    std::string Pictures() const { return Picture(0) + " " + Picture(1) + " " + Picture(2); }
    // One digit per content object, in order: "0010" means that only the object at position 2 is
    // active.
    std::string Shown() const {
        std::string s;
        for (auto* c : contents) s += c->ActiveSelf() ? "1" : "0";
        return s;
    }

    Engine::Testing::TestWorld world;
    TabGroup* group = nullptr;
    std::vector<TabButton*> tabs;
    std::vector<Engine::SceneObject*> contents;
    std::vector<std::string> events;
};

TEST_F(Tabs, ButtonsSignUpWhenTheyStartAndTakeTheirOwnImage) {
    // The button list is optional, so it must exist before its size is read.
    ASSERT_TRUE(group->tabButtons.has_value());
    EXPECT_EQ(group->tabButtons->size(), 3u);
    EXPECT_EQ(tabs[1]->background.Get(), tabs[1]->GetSceneObject().GetComponent<Engine::Image>());
}

TEST_F(Tabs, ClickChoosesTheTabAndShowsTheContentAtItsPosition) {
    // Content is chosen by the tab's position among its siblings, not by its order of signing up.
    // The title takes position 0, so tab 1 is at position 2 and shows content 2.
    Engine::PointerEvents::Tap(tabs[1]->GetSceneObject()); // the third child of the row
    EXPECT_EQ(Pictures(), "idle active idle");
    EXPECT_EQ(Shown(), "0010");
    EXPECT_EQ(events, (std::vector<std::string>{"select 1"}));

    Engine::PointerEvents::Tap(tabs[0]->GetSceneObject());
    EXPECT_EQ(Pictures(), "active idle idle");
    EXPECT_EQ(Shown(), "0100");
    // The old tab is told before the new one: "deselect 1" comes ahead of "select 0". The first
    // click had nothing to deselect.
    EXPECT_EQ(events, (std::vector<std::string>{"select 1", "deselect 1", "select 0"}));
}

TEST_F(Tabs, HoverGivesTheHoverPictureExceptOnTheChosenTabUntilThePointerLeaves) {
    Engine::PointerEvent e;
    Engine::PointerEvents::Tap(tabs[0]->GetSceneObject());
    // Entering the chosen tab must not replace its active picture.
    Engine::PointerEvents::Enter(tabs[0]->GetSceneObject(), e);
    EXPECT_EQ(Pictures(), "active idle idle");
    Engine::PointerEvents::Enter(tabs[2]->GetSceneObject(), e);
    EXPECT_EQ(Pictures(), "active idle hover");
    // Leaving returns the hovered tab to idle and leaves the chosen one as it was.
    Engine::PointerEvents::Exit(tabs[2]->GetSceneObject(), e);
    EXPECT_EQ(Pictures(), "active idle idle");
}

TEST(TestPanel, EachPairShowsAndHidesItsObjectWhileEnabled) {
    Engine::Testing::TestWorld world;
    auto& go = world.CreateObject("TestPanel");
    auto& panel = go.AddComponent<Scripts::GameCore::FPS::TestPanelController>();
    // The order of the two arrays is tied together: target i is switched on by button 2i and off
    // by button 2i + 1. For the car, i = 1, those are buttons 2 and 3. A new pair must go in at
    // matching places in both.
    Engine::Ref<Engine::Button>* buttons[] = {&panel._garageOn, &panel._garageOff, &panel._carOn, &panel._carOff,
                                              &panel._canvasOn, &panel._canvasOff, &panel._postProcessOn,
                                              &panel._postProcessOff, &panel._allElementsOn, &panel._allElementsOff};
    Engine::Ref<Engine::SceneObject>* targets[] = {&panel._garage, &panel._car, &panel._canvas, &panel._postProcess,
                                                   &panel._all};
    for (auto* b : buttons) *b = &world.CreateObject("Button").AddComponent<Engine::Button>();
    for (auto* t : targets) *t = &world.CreateObject("Target");
    go.SetActive(false);
    go.SetActive(true); // wires the buttons set above

    for (int i = 0; i < 5; ++i) {
        // Adds the pair's number to any failure message, since all five pass through the same
        // lines.
        SCOPED_TRACE(i);
        (*buttons[2 * i + 1])->Press();
        // Off is pressed first because the targets start out active. Pressing on first would prove
        // nothing.
        EXPECT_FALSE((*targets[i])->ActiveSelf());
        (*buttons[2 * i])->Press();
        EXPECT_TRUE((*targets[i])->ActiveSelf());
    }
    go.SetActive(false);
    // The loop above left every target active, so an off button that still worked on the disabled
    // panel would show up as an inactive target.
    for (int i = 0; i < 5; ++i) (*buttons[2 * i + 1])->Press();
    for (int i = 0; i < 5; ++i) EXPECT_TRUE((*targets[i])->ActiveSelf()) << i;
}

} // namespace
