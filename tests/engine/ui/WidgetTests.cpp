/*
 * Puts each widget into a small test world, changes it through its public setters and checks the
 * stored state together with the notifications. Two themes run through the tests: values are
 * brought into range before they are compared with the old one, so a call that changes nothing
 * stays silent, and the setters marked as not notifying still change the state. Groups on parent
 * objects are covered too, since they decide what a child may do.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "tests/support/TestWorld.h"

namespace Engine::Testing {
namespace {

using ::testing::ElementsAre;

class UiFixture : public ::testing::Test {
protected:
    SceneObject& Child(SceneObject& parent, std::string name) {
        SceneObject& go = world.CreateObject(std::move(name));
        go.GetTransform().SetParent(&parent.GetTransform(), false);
        return go;
    }
    // Built anew for each test along with the fixture, so objects and log entries do not carry
    // over.
    TestWorld world;
};

using ButtonTest = UiFixture;

TEST_F(ButtonTest, PressRunsListenersOnlyWhenItCanBeOperated) {
    SceneObject& panel = world.CreateObject("Panel");
    SceneObject& go = Child(panel, "Button");
    auto& button = go.AddComponent<Button>();
    // Sits on the parent, so the cases also show that a group governs the widgets below it.
    auto& group = panel.AddComponent<CanvasGroup>();
    int clicks = 0;
    button.OnClick().AddListener([&] { ++clicks; });

    struct Case {
        const char* what;
        // Five switches that can each stop the button. A group that is not interactable stops it
        // only while the group itself is enabled.
        bool interactable, groupInteractable, groupEnabled, panelActive, buttonEnabled;
        bool runs;
    };
    const Case cases[] = {
        {"all on", true, true, true, true, true, true},
        {"not interactable", false, true, true, true, true, false},
        {"group not interactable", true, false, true, true, true, false},
        {"disabled group is ignored", true, false, false, true, true, true},
        {"parent inactive", true, true, true, false, true, false},
        {"button disabled", true, true, true, true, false, false},
    };
    for (const Case& c : cases) {
        // Each round sets all five switches, so a case does not depend on the one before it.
        button.SetInteractable(c.interactable);
        group.SetInteractable(c.groupInteractable);
        group.SetEnabled(c.groupEnabled);
        panel.SetActive(c.panelActive);
        button.SetEnabled(c.buttonEnabled);
        clicks = 0;
        // The return value and the click count must agree: a refused press returns false and runs
        // no listener.
        EXPECT_EQ(button.Press(), c.runs) << c.what;
        EXPECT_EQ(clicks, c.runs ? 1 : 0) << c.what;
    }
}

TEST_F(ButtonTest, GroupIgnoringParentsStopsTheWalk) {
    SceneObject& outer = world.CreateObject("Outer");
    SceneObject& inner = Child(outer, "Inner");
    auto& button = Child(inner, "Button").AddComponent<Button>();
    outer.AddComponent<CanvasGroup>().SetInteractable(false);
    // The outer group reaches the button from two levels up, through an object that has no group
    // yet.
    EXPECT_FALSE(button.IsInteractable());
    // The walk up from the button now ends at this group, which allows input, so the outer group
    // is no longer asked.
    inner.AddComponent<CanvasGroup>().SetIgnoreParentGroups(true);
    EXPECT_TRUE(button.IsInteractable());
}

using ToggleTest = UiFixture;

TEST_F(ToggleTest, GroupKeepsOneOn) {
    SceneObject& panel = world.CreateObject("Tabs");
    auto& group = panel.AddComponent<ToggleGroup>();
    std::vector<Toggle*> tabs;
    std::vector<std::string> events;
    for (int i = 0; i < 3; ++i) {
        auto& t = Child(panel, "Tab" + std::to_string(i)).AddComponent<Toggle>();
        // Done before joining and before the listener is added, so setting up the tabs records no
        // events. Only tab 0 starts on.
        t.SetIsOnWithoutNotify(i == 0);
        t.SetGroup(&group);
        t.OnValueChanged().AddListener([&events, i](bool on) { events.push_back(std::to_string(i) + (on ? "+" : "-")); });
        tabs.push_back(&t);
    }
    EXPECT_EQ(group.ActiveToggles().size(), 1u);

    tabs[2]->SetIsOn(true);
    EXPECT_FALSE(tabs[0]->IsOn());
    EXPECT_TRUE(tabs[2]->IsOn());
    // The group switches the old toggle off before the new one reports, so a listener hears "0-"
    // first and then "2+".
    EXPECT_THAT(events, ElementsAre("0-", "2+"));

    // The last one on cannot be switched off unless the group allows it.
    events.clear();
    // Switching the only active tab off would leave the group empty, so the press is refused and
    // returns false.
    EXPECT_FALSE(tabs[2]->Press());
    EXPECT_TRUE(tabs[2]->IsOn());
    EXPECT_TRUE(events.empty());
    group.SetAllowSwitchOff(true);
    EXPECT_TRUE(tabs[2]->Press());
    EXPECT_FALSE(group.AnyTogglesOn());
}

TEST_F(ToggleTest, WithoutNotifyChangesStateSilently) {
    auto& t = world.CreateObject().AddComponent<Toggle>();
    int calls = 0;
    t.OnValueChanged().AddListener([&](bool) { ++calls; });
    t.SetIsOnWithoutNotify(false);
    EXPECT_FALSE(t.IsOn());
    // The silent call above has already stored false, so this call finds nothing to change.
    t.SetIsOn(false); // no change, no call
    EXPECT_EQ(calls, 0);
    t.SetIsOn(true);
    EXPECT_EQ(calls, 1);
}

TEST_F(ToggleTest, JoiningAGroupThatHasOneOnSwitchesTheNewcomerOff) {
    SceneObject& panel = world.CreateObject("Tabs");
    auto& group = panel.AddComponent<ToggleGroup>();
    auto& a = Child(panel, "A").AddComponent<Toggle>();
    auto& b = Child(panel, "B").AddComponent<Toggle>();
    a.SetGroup(&group);
    // The group already has a toggle on when this one arrives, and the one already there wins.
    b.SetGroup(&group);
    EXPECT_TRUE(a.IsOn());
    EXPECT_FALSE(b.IsOn());
}

using SliderTest = UiFixture;

TEST_F(SliderTest, ValuesAreClampedRoundedAndNotifiedOnlyOnChange) {
    auto& s = world.CreateObject().AddComponent<Slider>();
    std::vector<float> seen;
    s.OnValueChanged().AddListener([&](float v) { seen.push_back(v); });
    s.SetMaxValue(10.0f);
    s.SetWholeNumbers(true);
    struct Case { float in; float out; };
    // With a range of 0 to 10 and whole numbers, 3.4 rounds to 3 and 3.6 to 4, -5 and 50 stop at
    // the ends, and a NaN becomes the minimum.
    const Case cases[] = {{3.4f, 3.0f}, {3.6f, 4.0f}, {-5.0f, 0.0f}, {50.0f, 10.0f}, {std::nanf(""), 0.0f}};
    for (const Case& c : cases) {
        s.SetValue(c.in);
        EXPECT_EQ(s.Value(), c.out) << c.in;
    }
    // Each input lands on a value different from the one before, so there are five notifications,
    // and they carry the corrected value rather than the input.
    EXPECT_THAT(seen, ElementsAre(3.0f, 4.0f, 0.0f, 10.0f, 0.0f));
    seen.clear();
    s.SetValueWithoutNotify(7.0f);
    EXPECT_EQ(s.Value(), 7.0f);
    // 7 in the range 0 to 10 is 0.7.
    EXPECT_FLOAT_EQ(s.NormalizedValue(), 0.7f);
    s.SetMaxValue(5.0f); // the value follows the shrinking range, and says so
    EXPECT_EQ(s.Value(), 5.0f);
    EXPECT_THAT(seen, ElementsAre(5.0f));
}

using InputFieldTest = UiFixture;

TEST_F(InputFieldTest, LimitCountsCharactersNotBytes) {
    auto& f = world.CreateObject().AddComponent<InputField>();
    f.SetCharacterLimit(5);
    f.SetText("Привет мир");
    // These letters take two bytes each in UTF-8, so five characters are ten bytes. A limit
    // counted in bytes would cut inside the third letter.
    EXPECT_EQ(f.GetText(), "Приве");
    // Each of these takes four bytes, so the five that stay make 20 bytes.
    f.SetText("🚗🚗🚗🚗🚗🚗");
    EXPECT_EQ(InputField::CharacterCount(f.GetText()), 5);
}

TEST_F(InputFieldTest, TypingFollowsContentTypeAndEndEditRunsOnce) {
    auto& f = world.CreateObject().AddComponent<InputField>();
    f.SetContentType(InputField::ContentType::IntegerNumber);
    std::vector<std::string> changes, ends;
    f.OnValueChanged().AddListener([&](std::string t) { changes.push_back(t); });
    f.OnEndEdit().AddListener([&](std::string t) { ends.push_back(t); });
    // Characters are judged one at a time: the letter is dropped, and so is the second minus,
    // since a sign may only stand in front. Dropping some of them still counts as success.
    EXPECT_TRUE(f.TypeText("-1a2-"));
    EXPECT_EQ(f.GetText(), "-12");
    // One change for each accepted character; the two dropped ones report nothing.
    EXPECT_THAT(changes, ElementsAre("-", "-1", "-12"));
    // Ends the edit and gives up the focus, which is why the next line has no edit left to end.
    f.Submit();
    f.DeactivateInputField(); // not focused any more: nothing
    EXPECT_THAT(ends, ElementsAre("-12"));

    f.SetInteractable(false);
    EXPECT_FALSE(f.TypeText("3"));
    EXPECT_EQ(f.GetText(), "-12");
}

using DropdownTest = UiFixture;

TEST_F(DropdownTest, ValueStaysInRangeAndCaptionFollows) {
    SceneObject& go = world.CreateObject("Dropdown");
    auto& d = go.AddComponent<Dropdown>();
    auto& caption = Child(go, "Label").AddComponent<Text>();
    // Set while there are no options yet; adding them must fill the caption with the first one.
    d.SetCaptionText(&caption);
    std::vector<int> seen;
    d.OnValueChanged().AddListener([&](int v) { seen.push_back(v); });
    d.AddOptions({"Low", "Medium", "High"});
    EXPECT_EQ(caption.GetText(), "Low");
    // With three options the last index is 2, so 9 becomes 2.
    d.SetValue(9);
    EXPECT_EQ(d.Value(), 2);
    EXPECT_EQ(caption.GetText(), "High");
    // Silent for listeners only; the caption must still follow.
    d.SetValueWithoutNotify(1);
    EXPECT_EQ(caption.GetText(), "Medium");
    // The value was 1 and only index 0 is left, so it drops to 0 without a notification.
    d.SetOptions({{"Only", nullptr}});
    EXPECT_EQ(d.Value(), 0);
    EXPECT_EQ(caption.GetText(), "Only");
    // Becomes 0, which is already the value, so the 2 from earlier remains the only notification.
    d.SetValue(-3);
    EXPECT_THAT(seen, ElementsAre(2));
}

using VisualsTest = UiFixture;

TEST_F(VisualsTest, FillAmountAlphaAndScrollPositionAreClamped) {
    SceneObject& go = world.CreateObject();
    auto& image = go.AddComponent<Image>();
    image.SetFillAmount(1.5f);
    EXPECT_EQ(image.FillAmount(), 1.0f);
    // A NaN fails ordinary comparisons, so it needs its own treatment to end up at 0.
    image.SetFillAmount(std::nanf(""));
    EXPECT_EQ(image.FillAmount(), 0.0f);
    image.SetSprite(Sprite::Create("icon_coin"));
    EXPECT_EQ(image.SpriteName(), "icon_coin");

    auto& group = go.AddComponent<CanvasGroup>();
    group.SetAlpha(-1.0f);
    EXPECT_EQ(group.Alpha(), 0.0f);

    auto& scroll = go.AddComponent<ScrollView>();
    std::vector<float> seen;
    scroll.OnValueChanged().AddListener([&](Vector2 p) { seen.push_back(p.y); });
    // 2 is cut to 1, where the view already stands, so the event stays quiet.
    scroll.SetVerticalNormalizedPosition(2.0f); // already at the top: no change
    scroll.SetVerticalNormalizedPosition(0.25f);
    EXPECT_THAT(seen, ElementsAre(0.25f));
}

TEST_F(VisualsTest, RectFollowsAnchorsInTheParent) {
    SceneObject& parent = world.CreateObject("Parent");
    auto& pr = parent.AddComponent<RectTransform>();
    pr.SetSizeDelta({400, 200});
    SceneObject& child = Child(parent, "Child");
    auto& cr = child.AddComponent<RectTransform>();
    cr.SetAnchorMin({0, 0});
    cr.SetAnchorMax({1, 1});
    // The anchors span the whole parent, so the delta is added to the parent's size: 400 - 20 =
    // 380 and 200 - 10 = 190.
    cr.SetSizeDelta({-20, -10});
    const Rect r = cr.GetRect();
    EXPECT_FLOAT_EQ(r.width, 380.0f);
    EXPECT_FLOAT_EQ(r.height, 190.0f);
    // The rectangle is measured from its centred pivot, so the left edge lies at minus half the
    // width, -380 / 2.
    EXPECT_FLOAT_EQ(r.x, -190.0f);
    // Asks for a final width, not a delta. With anchors 400 apart, the delta has to become -300.
    cr.SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, 100.0f);
    EXPECT_FLOAT_EQ(cr.GetRect().width, 100.0f);

    // The forced rebuild is counted on the transform it was asked for, not on its child.
    Layout::Rebuild(pr);
    EXPECT_EQ(Layout::ForcedRebuildCount(pr), 1);
    EXPECT_EQ(Layout::ForcedRebuildCount(cr), 0);
}

} // namespace
} // namespace Engine::Testing
