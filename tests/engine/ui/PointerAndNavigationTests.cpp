/*
 * Drives pointer events and keyboard-style navigation without a real pointer or key. The pointer
 * tests send taps, hovers and drags to an object and check which object handles them, or that none
 * does. The navigation test links buttons explicitly, moves the selection through the event system
 * and compares the recorded select and deselect calls with the current selection.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/PointerEvents.h"
#include "tests/support/TestWorld.h"

namespace Engine::Testing {
namespace {

using ::testing::ElementsAre;

// Records every pointer event it receives.
class Recorder : public Component, public IPointerDownListener, public IPointerUpListener, public IPointerClickListener,
                 public IPointerEnterListener, public IPointerExitListener, public IDragListener,
                 public ISelectListener, public IDeselectListener {
public:
    std::vector<std::string> seen;
    // Sum of the deltas of the drag events, so a test can check the whole distance whatever the
    // number of steps.
    Vector2 dragged;
    void OnPointerDown(PointerEvent&) override { seen.push_back("down"); }
    void OnPointerUp(PointerEvent&) override { seen.push_back("up"); }
    void OnPointerClick(PointerEvent&) override { seen.push_back("click"); }
    void OnPointerEnter(PointerEvent&) override { seen.push_back("enter"); }
    void OnPointerExit(PointerEvent&) override { seen.push_back("exit"); }
    void OnDrag(PointerEvent& d) override {
        seen.push_back("drag");
        dragged = Vector2{dragged.x + d.Delta.x, dragged.y + d.Delta.y};
    }
    void OnSelect() override { seen.push_back("select"); }
    void OnDeselect() override { seen.push_back("deselect"); }
};

TEST(PointerEvents, EventsBubbleToTheFirstHandlerAbove) {
    TestWorld world;
    SceneObject& panel = world.CreateObject("Panel");
    auto& rec = panel.AddComponent<Recorder>();
    SceneObject& label = world.CreateObject("Label");
    label.GetTransform().SetParent(&panel.GetTransform(), false);

    // The label has no listener of its own, so the tap climbs to its parent. Tap returns the
    // object that handled it, not the one that was hit.
    EXPECT_EQ(PointerEvents::Tap(label), &panel);
    PointerEvent data;
    PointerEvents::Enter(label, data);
    PointerEvents::Exit(label, data);
    EXPECT_THAT(rec.seen, ElementsAre("down", "up", "click", "enter", "exit"));

    // However the move is split up, the deltas must add up to end minus start: 30 across and -9
    // down.
    PointerEvents::DragBy(label, {0, 0}, {30, -9}, 3);
    EXPECT_FLOAT_EQ(rec.dragged.x, 30.0f);
    EXPECT_FLOAT_EQ(rec.dragged.y, -9.0f);
}

TEST(PointerEvents, UnreachableObjectsGetNothing) {
    TestWorld world;
    SceneObject& panel = world.CreateObject("Panel");
    auto& button = panel.AddComponent<Button>();
    int clicks = 0;
    button.OnClick().AddListener([&] { ++clicks; });
    auto& group = panel.AddComponent<CanvasGroup>();
    // The group sits on the button's own object, and a group that lets raycasts through makes that
    // object unreachable too.
    group.SetBlocksRaycasts(false);
    EXPECT_EQ(PointerEvents::Tap(panel), nullptr);
    // Switched back on so that the inactive panel is the only thing left to stop the next tap.
    group.SetBlocksRaycasts(true);
    panel.SetActive(false);
    EXPECT_EQ(PointerEvents::Tap(panel), nullptr);
    panel.SetActive(true);
    EXPECT_EQ(PointerEvents::Tap(panel), &panel);
    // One click after three taps: the two that returned null did not reach the button either.
    EXPECT_EQ(clicks, 1);
}

TEST(EventSystem, SelectionAndExplicitNavigation) {
    TestWorld world;
    auto& es = world.CreateObject("EventSystem").AddComponent<EventSystem>();
    // Adding the component is enough to make it the current event system, which the selection
    // below relies on.
    ASSERT_EQ(EventSystem::Current(), &es);
    SceneObject& a = world.CreateObject("A");
    SceneObject& b = world.CreateObject("B");
    SceneObject& c = world.CreateObject("C");
    auto& sa = a.AddComponent<Button>();
    auto& sb = b.AddComponent<Button>();
    auto& sc = c.AddComponent<Button>();
    auto& ra = a.AddComponent<Recorder>();
    auto& rb = b.AddComponent<Recorder>();
    Navigation nav;
    nav.NavigationMode = Navigation::Mode::Explicit;
    nav.SelectOnDown = &sb;
    sa.SetNavigation(nav);
    // Reusing nav does not disturb the first button, which keeps its own copy: moving down from A
    // still leads to B.
    nav.SelectOnDown = &sc;
    nav.SelectOnUp = &sa;
    sb.SetNavigation(nav);

    sa.Select();
    EXPECT_EQ(es.CurrentSelectedSceneObject(), &a);
    EXPECT_TRUE(es.Navigate(MoveDirection::Down));
    EXPECT_EQ(es.CurrentSelectedSceneObject(), &b);
    EXPECT_THAT(ra.seen, ElementsAre("select", "deselect"));
    EXPECT_THAT(rb.seen, ElementsAre("select"));

    sc.SetInteractable(false); // a neighbour that cannot be operated is skipped
    // B's only way down is the blocked C, so nothing moves and Navigate returns false.
    EXPECT_FALSE(es.Navigate(MoveDirection::Down));
    // No left neighbour was set, and explicit mode does not look for one by position.
    EXPECT_FALSE(es.Navigate(MoveDirection::Left));
    EXPECT_TRUE(es.Navigate(MoveDirection::Up));
    EXPECT_EQ(es.CurrentSelectedSceneObject(), &a);

    es.navigationEventsEnabled = false; // switched off while a menu captures a key
    // B is still a valid neighbour below A, so only the flag can stop this move.
    EXPECT_FALSE(es.Navigate(MoveDirection::Down));
    EXPECT_EQ(es.CurrentSelectedSceneObject(), &a);
    es.navigationEventsEnabled = true;

    // The selection must not keep pointing at a destroyed object; it reads as null afterwards.
    Object::DestroyImmediate(&a);
    EXPECT_EQ(es.CurrentSelectedSceneObject(), nullptr);
}

} // namespace
} // namespace Engine::Testing
