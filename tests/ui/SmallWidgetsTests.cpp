// The paged banner, the self-rebuilding label and the strikethrough line.
#include <gtest/gtest.h>

#include <vector>

#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "tests/support/TestWorld.h"
#include "ui/EventSwipeSlider.h"
#include "ui/SmartText.h"
#include "ui/StrikethroughText.h"

using Utils::SwipeSlider::EventSwipeSlider;

namespace {

// Builds a banner with any number of pages and dots on an inactive object, so a test can change
// its settings before Open. Results are read from the strip's x position and from the dot colours,
// which is what a player would see.
class SwipeSlider : public ::testing::Test {
protected:
    // Pages 500 px apart; the slider is created when `Open` activates its object.
    void Build(int pages, int dots) {
        auto& go = world.CreateObject("Banner");
        go.SetActive(false);
        slider = &go.AddComponent<EventSwipeSlider>();
        container = &world.CreateObject("Strip").AddComponent<Engine::RectTransform>();
        // The y of 7 is there to be kept: paging may change only x.
        container->SetAnchoredPosition(Engine::Vector2(0, 7));
        slider->_container = container;
        for (int i = 0; i < pages; ++i) {
            auto& page = world.CreateObject("Page").AddComponent<Engine::RectTransform>();
            // Page i sits at x = 500 * i, so showing it means moving the strip to -500 * i: page 2
            // is at -1000.
            page.SetAnchoredPosition(Engine::Vector2(500.0f * static_cast<float>(i), 0));
            slider->_pages.emplace_back(&page);
        }
        // The number of dots is independent of the number of pages, which lets tests cover spare
        // dots.
        for (int i = 0; i < dots; ++i) {
            images.push_back(&world.CreateObject("Dot").AddComponent<Engine::Image>());
            slider->_pageDots.emplace_back(images.back());
        }
    }
    void Open() { slider->GetSceneObject().SetActive(true); }
    float StripX() const { return container->AnchoredPosition().x; }
    // Returns the position of the one active dot, -1 if there is none, and -2 if there are
    // several. Once it is -2 it stays so, which means two lit dots can never pass for a valid
    // position.
    int ActiveDot() const {
        int found = -1;
        for (std::size_t i = 0; i < images.size(); ++i)
            if (images[i]->GetColor() == EventSwipeSlider::ActiveColor) found = found == -1 ? static_cast<int>(i) : -2;
        return found;
    }
    // A whole drag from x = 300 to 300 + dx. A negative dx goes left, to the next page, and a
    // positive one goes right, to the previous page.
    void Swipe(float dx) {
        Engine::PointerEvent e;
        e.Position = Engine::Vector2(300, 100);
        slider->OnDragStart(e);
        e.Position.x += dx;
        slider->OnDrag(e);
        slider->OnDragEnd(e);
    }

    Engine::Testing::TestWorld world;
    EventSwipeSlider* slider = nullptr;
    Engine::RectTransform* container = nullptr;
    std::vector<Engine::Image*> images;
};

TEST_F(SwipeSlider, OpensOnItsPageAndAdvancesEveryIntervalWrappingAround) {
    Build(3, 4);
    // Indexes wrap, so with three pages -1 becomes 2 and the strip opens at -2 * 500 = -1000. The
    // fourth dot has no page and must stay inactive.
    slider->_currentIndex = -1; // the last page
    Open();
    EXPECT_FLOAT_EQ(StripX(), -1000.0f);
    EXPECT_FLOAT_EQ(container->AnchoredPosition().y, 7.0f);
    EXPECT_EQ(slider->GetCurrentIndex(), 2);
    EXPECT_EQ(ActiveDot(), 2);
    EXPECT_EQ(images[3]->GetColor(), EventSwipeSlider::InactiveColor);

    // Brackets the 4 s interval: nothing has moved after 3.9 s, and the strip is under way after
    // 4.1 s.
    world.StepSeconds(3.9);
    EXPECT_FLOAT_EQ(StripX(), -1000.0f);
    world.StepSeconds(0.2); // the advance starts; the dots wait for the move to end
    EXPECT_GT(StripX(), -1000.0f);
    EXPECT_EQ(ActiveDot(), 2);
    world.StepSeconds(0.5);
    // From the last page the advance returns to the first, so the strip runs back from -1000 to 0.
    EXPECT_FLOAT_EQ(StripX(), 0.0f);
    EXPECT_EQ(slider->GetCurrentIndex(), 0);
    EXPECT_EQ(ActiveDot(), 0);
    // Long enough for another full wait and move, which shows that the advance repeats after
    // wrapping.
    world.StepSeconds(4.0);
    EXPECT_FLOAT_EQ(StripX(), -500.0f);
}

TEST_F(SwipeSlider, SwipesWrapAtBothEndsAndShortOnesOnlyRestartTheTimer) {
    Build(3, 3);
    Open();
    Swipe(60); // right: the previous page, from the first to the last
    // Longer than one move takes, so the strip is at rest when it is read.
    world.StepSeconds(0.6);
    EXPECT_FLOAT_EQ(StripX(), -1000.0f);
    Swipe(-50); // exactly the minimum: the next page, from the last to the first
    world.StepSeconds(0.6);
    EXPECT_FLOAT_EQ(StripX(), 0.0f);
    EXPECT_EQ(ActiveDot(), 0);

    world.StepSeconds(3.0); // 3.6 s after the last swipe
    // One pixel below the 50 px minimum, so the page must stay. The drag still restarts the wait:
    // without that, the advance due 4 s after the previous swipe would fall within the next
    // second.
    Swipe(-49);
    world.StepSeconds(1.0);
    EXPECT_EQ(slider->GetCurrentIndex(), 0) << "49 px is too short to change the page";
    world.StepSeconds(2.9); // 3.9 s after the short swipe: the old timer would have fired
    EXPECT_FLOAT_EQ(StripX(), 0.0f);
    // Now 4.6 s after the short swipe, so the restarted wait has run out and the move to page 1 is
    // complete.
    world.StepSeconds(0.7);
    EXPECT_FLOAT_EQ(StripX(), -500.0f);
}

TEST_F(SwipeSlider, ASecondMoveStopsTheFirstWhereItIs) {
    Build(3, 3);
    // With the automatic advance off, the swipes are the only thing that can move the strip.
    slider->_autoScroll = false;
    Open();
    Swipe(-100);
    world.StepSeconds(0.2);
    // Read in the middle of the first move, strictly between page 0 at 0 and page 1 at -500. This
    // proves that the second swipe really interrupts something.
    const float midway = StripX();
    EXPECT_LT(midway, 0.0f);
    EXPECT_GT(midway, -500.0f);
    Swipe(-100);
    world.StepSeconds(0.6);
    // The index already counted the first swipe, so the second one leads to page 2. If the first
    // move kept running, the two would pull the strip to different places.
    EXPECT_FLOAT_EQ(StripX(), -1000.0f);
    EXPECT_EQ(ActiveDot(), 2);
    EXPECT_FALSE(slider->IsAutoScrollRunning());
}

TEST_F(SwipeSlider, DisablingStopsTheAdvanceAndEnablingStartsAFreshInterval) {
    Build(3, 3);
    Open();
    world.StepSeconds(2.0);
    slider->SetEnabled(false);
    EXPECT_FALSE(slider->IsAutoScrollRunning());
    world.StepSeconds(5.0);
    EXPECT_FLOAT_EQ(StripX(), 0.0f);
    slider->SetEnabled(true); // a fresh interval
    // If the 2 s waited before disabling still counted, the advance would come 2 s after enabling.
    // Nothing may move before a full new interval has passed.
    world.StepSeconds(3.9);
    EXPECT_FLOAT_EQ(StripX(), 0.0f);
    world.StepSeconds(0.7);
    EXPECT_FLOAT_EQ(StripX(), -500.0f);
}

TEST_F(SwipeSlider, OnePageNeverAdvances) {
    Build(1, 2);
    Open();
    // Ten seconds span more than two intervals, so an advance that was wrongly started would have
    // had time to show.
    world.StepSeconds(10.0);
    EXPECT_EQ(slider->GetCurrentIndex(), 0);
    EXPECT_EQ(ActiveDot(), 0);
    EXPECT_EQ(images[1]->GetColor(), EventSwipeSlider::InactiveColor);
}

TEST_F(SwipeSlider, NoPagesIsHarmless) {
    auto& go = world.CreateObject("Empty");
    go.SetActive(false);
    auto& empty = go.AddComponent<EventSwipeSlider>();
    auto& dot = world.CreateObject("Dot").AddComponent<Engine::Image>();
    empty._pageDots.emplace_back(&dot);
    go.SetActive(true);
    // The missing pages are reported once the object is activated, and the dot is still given its
    // inactive colour.
    EXPECT_TRUE(world.Log().Has(Engine::LogType::Warning, "EventSwipeSlider has no pages"));
    EXPECT_EQ(dot.GetColor(), EventSwipeSlider::InactiveColor);
    Engine::PointerEvent e;
    empty.OnDragStart(e);
    // Moves far enough left to count as a swipe. With no pages, neither this nor the 5 s wait may
    // compute a page index, which would mean dividing by or indexing into an empty list.
    e.Position.x = -200;
    empty.OnDragEnd(e);
    world.StepSeconds(5.0);
    EXPECT_EQ(empty.GetCurrentIndex(), 0);
}

TEST(SmartText, RebuildsItsLayoutOnlyWhenTheTextChanges) {
    Engine::Testing::TestWorld world;
    // The rebuild counts are static, so they are cleared before the test and again at its end.
    Engine::Layout::ClearRecords();
    auto& row = world.CreateObject("Row");
    auto& rowRect = row.AddComponent<Engine::RectTransform>();
    row.AddComponent<Engine::HorizontalLayoutGroup>();
    auto& label = world.CreateObject("Price");
    // The label must be under the row before SmartText is added, because the component picks up
    // the row's rect as its layout root as soon as it is created.
    label.GetTransform().SetParent(&row.GetTransform());
    auto& text = label.AddComponent<Engine::Text>();
    text.SetText("100");
    auto& smart = label.AddComponent<Utils::Text::SmartText>();
    EXPECT_EQ(smart._layoutRoot.Get(), &rowRect);

    world.StepFrame(); // the first text counts as a change
    EXPECT_EQ(Engine::Layout::ForcedRebuildCount(rowRect), 1);
    EXPECT_TRUE(world.Log().Has(Engine::LogType::Info, "[SmartText] Rebuilding layout"));
    // Setting an equal text is not a change: the comparison is by content, so three more frames
    // leave the count at 1.
    text.SetText("100");
    world.StepFrames(3);
    EXPECT_EQ(Engine::Layout::ForcedRebuildCount(rowRect), 1);
    text.SetText("1 200");
    world.StepFrame();
    EXPECT_EQ(Engine::Layout::ForcedRebuildCount(rowRect), 2);

    // A hidden layout is not rebuilt, but the change is still taken in.
    row.SetActive(false);
    // Taking the label out of the hidden row keeps the label itself active, so it still updates
    // while its layout root is inactive. The new text is remembered but the count stays at 2.
    label.GetTransform().SetParent(nullptr);
    text.SetText("5");
    world.StepFrame();
    EXPECT_EQ(smart._lastValue, std::optional<std::string>("5"));
    EXPECT_EQ(Engine::Layout::ForcedRebuildCount(rowRect), 2);
    Engine::Layout::ClearRecords();
}

TEST(StrikethroughText, SizesTheLineToTheTextEveryFrame) {
    Engine::Testing::TestWorld world;
    auto& label = world.CreateObject("OldPrice").AddComponent<Engine::Text>();
    label.SetFontSize(20);
    label.SetText("Цена");
    auto& lineObject = world.CreateObject("Line");
    lineObject.AddComponent<Engine::RectTransform>();
    auto& line = lineObject.AddComponent<Engine::Image>();
    auto& strike = world.CreateObject("Strike").AddComponent<StrikethroughText>();
    strike.verticalOffset = -3;
    // Both references are still empty here, and the component must get through the frame without
    // touching them.
    world.StepFrame(); // nothing to size yet
    strike.text = &label;
    strike.line = &line;
    world.StepFrame();
    auto* rect = lineObject.GetComponent<Engine::RectTransform>();
    // The width follows the number of characters, not bytes: four letters at font size 20 give 40,
    // or 10 each, although they take eight bytes in UTF-8. The y of -3 is the vertical offset.
    EXPECT_EQ(rect->SizeDelta(), Engine::Vector2(40, 2));
    EXPECT_EQ(rect->AnchoredPosition(), Engine::Vector2(0, -3));
    label.SetText("1234567");
    world.StepFrame();
    // Seven characters at 10 each. The new width appears after one frame with no call to the
    // component.
    EXPECT_FLOAT_EQ(rect->SizeDelta().x, 70.0f);
}

} // namespace
