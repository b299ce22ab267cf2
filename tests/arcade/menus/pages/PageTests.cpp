/*
 * Exercises the page container from request to finished change. A request raises the gate flags,
 * the page's list of steps then runs over the following frames, and the end of the list updates
 * the page number and return point and lowers the flags. Tests edit those lists through the
 * fixture before opening a page, step enough frames, and read the flags, the content objects and
 * the log. The last two tests cover helpers that page steps and page initialisation call.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/arcade/menus/core/Probe.h"
#include "tests/arcade/menus/pages/PageFixture.h"
#include "tests/arcade/menus/core/FakeVehicleSide.h"

namespace Arcade::Testing {
namespace {

TEST(Pages, OpeningAPageHoldsTheGateAndLeavesTheOldPage) {
    PageScene scene(3);
    ASSERT_TRUE(CanvasMainMenuManager::OpenPage(2));
    // Read before any frame is stepped: the gate has to close within the call, or a second click
    // in the same frame could start another change.
    EXPECT_TRUE(scene.gate.b_ProcessToDisplayNewPageInProgress);
    EXPECT_FALSE(scene.gate.returnCheckState(0)); // clicks meanwhile are ignored
    EXPECT_FALSE(MenuSelection::navigationEnabled);
    scene.world.StepFrames(6);
    EXPECT_EQ(scene.pages.currentSelectedPage, 2);
    EXPECT_FALSE(scene.Content(0).ActiveSelf());
    EXPECT_TRUE(scene.Content(2).ActiveSelf());
    EXPECT_EQ(scene.Group(2).Alpha(), 1.0f);
    EXPECT_TRUE(scene.Group(2).Interactable());
    // Index 2 is the last of three roots, so the new page is drawn on top.
    EXPECT_EQ(scene.SiblingIndex(2), 2);
    // An ordinary page records itself as the return point when it opens.
    EXPECT_EQ(scene.pages.ComeBackFromPageList[0].comeBackToPage, 2);
    EXPECT_FALSE(scene.gate.b_ProcessToDisplayNewPageInProgress);
    EXPECT_FALSE(scene.pages.b_IsSwitchPageInProgress);
    EXPECT_TRUE(MenuSelection::navigationEnabled);
    EXPECT_TRUE(scene.world.Log().Has("Process Ended"));
    EXPECT_TRUE(scene.world.Log().Has("No Fade"));

    // Back to page 0.
    scene.Out(2).BackMenu(false);
    scene.world.StepFrames(4);
    EXPECT_EQ(scene.pages.currentSelectedPage, 0);
    EXPECT_TRUE(scene.Content(0).ActiveSelf());
    EXPECT_FALSE(scene.Content(2).ActiveSelf());
}

TEST(Pages, WithFadingTheOldPageFadesOutOverTheNewOne) {
    PageScene scene(2, true);
    scene.In(1).DisplayNewPage(1);
    scene.world.StepFrames(2);
    EXPECT_EQ(scene.SiblingIndex(0), 1); // the page being left is drawn on top
    // The new page is opaque from the start underneath; it is the old page's alpha that changes.
    EXPECT_EQ(scene.Group(1).Alpha(), 1.0f);
    EXPECT_LT(scene.Group(0).Alpha(), 1.0f);
    EXPECT_TRUE(scene.Content(0).ActiveSelf());
    scene.world.StepSeconds(0.5);
    EXPECT_FALSE(scene.Content(0).ActiveSelf());
    // After the fade the old content is off and the new page has taken the top place, index 1 of
    // two.
    EXPECT_EQ(scene.SiblingIndex(1), 1);
    EXPECT_TRUE(scene.world.Log().Has("Fade"));
}

TEST(Pages, ShowingWithoutAPageBeingLeftLeavesItTransparent) {
    PageScene scene(2);
    // Removes the hide step, so the show step runs with no page being left. The page becomes
    // active and interactable, but its alpha stays at 0.
    scene.In(1).listdisplaynewCanvasSequence[0]._NewEntry.erase(scene.In(1).listdisplaynewCanvasSequence[0]._NewEntry.begin());
    scene.In(1).DisplayNewPage(1);
    scene.world.StepFrames(3);
    EXPECT_TRUE(scene.Content(1).ActiveSelf());
    EXPECT_TRUE(scene.Group(1).Interactable());
    EXPECT_EQ(scene.Group(1).Alpha(), 0.0f);
    EXPECT_TRUE(scene.world.Log().Has("No Fade Only"));
}

TEST(Pages, AnEmptySequenceOnlyMovesTheNumbersAndASpecialPageKeepsTheReturnPoint) {
    PageScene scene(3);
    scene.In(1).listdisplaynewCanvasSequence[0]._NewEntry.clear();
    scene.In(1).DisplayNewPage(1);
    scene.world.StepFrames(2);
    EXPECT_EQ(scene.pages.currentSelectedPage, 1);
    // With no steps to run, nothing lowers this flag, although the page number and return point
    // have moved.
    EXPECT_TRUE(scene.pages.b_IsSwitchPageInProgress);
    EXPECT_EQ(scene.pages.ComeBackFromPageList[0].comeBackToPage, 1);

    // Opening page 2 still works with that flag raised. Being special, it becomes the current page
    // while slot 0 keeps 1 instead of taking 2.
    scene.In(2).b_SpecialPage = true;
    scene.In(2).DisplayNewPage(2);
    scene.world.StepFrames(6);
    EXPECT_EQ(scene.pages.currentSelectedPage, 2);
    EXPECT_EQ(scene.pages.ComeBackFromPageList[0].comeBackToPage, 1);
}

TEST(Pages, SoundStepsPlayTheirEffectWhenTheListHasIt) {
    FakeVehicleSide side;
    PageScene scene(2);
    const auto sound = [](int value, float volume) {
        PageStep step;
        step._Value = value;
        step._Volume = volume;
        return step;
    };
    // Number 99 is outside the effect list, so that step must pass silently and let the sequence
    // go on.
    PageStep in = sound(2, 0.5f), outside = sound(99, 0.5f), out = sound(3, 0.75f);
    // A sound is operation 6 in PageIn's list but 4 in PageOut's.
    in._whichOperation = outside._whichOperation = 6;
    out._whichOperation = 4;
    scene.In(1).listdisplaynewCanvasSequence[0]._NewEntry.push_back(in);
    scene.In(1).listdisplaynewCanvasSequence[0]._NewEntry.push_back(outside);
    scene.Out(1).listdisplaynewCanvasSequence[0]._NewEntry.push_back(out);
    scene.In(1).DisplayNewPage(1);
    scene.world.StepFrames(8);
    scene.Out(1).BackMenu(false);
    scene.world.StepFrames(6);
    EXPECT_EQ(scene.pages.currentSelectedPage, 0);
    // The volume is logged in percent, so 0.75 becomes 75. The order shows the opening sound
    // before the one for going back, with nothing for 99.
    EXPECT_THAT(side.log, ::testing::ElementsAre("sfx 2 50", "sfx 3 75"));
}

TEST(Pages, APageChangeWaitsUntilTheInterfaceIsAvailable) {
    PageScene scene(2);
    scene.gate.b_IsAvailableToDoSomething = false; // a save is running
    scene.In(1).DisplayNewPage(1);
    scene.world.StepFrames(10);
    // The request was accepted and is still waiting after ten frames; it completes without another
    // call once the interface is available.
    EXPECT_TRUE(scene.gate.b_ProcessToDisplayNewPageInProgress);
    scene.gate.b_IsAvailableToDoSomething = true;
    scene.world.StepFrames(2);
    EXPECT_FALSE(scene.gate.b_ProcessToDisplayNewPageInProgress);
    // A back refused while unavailable is dropped, not queued.
    scene.gate.b_IsAvailableToDoSomething = false;
    scene.Out(1).BackMenu(false);
    scene.gate.b_IsAvailableToDoSomething = true;
    scene.world.StepFrames(6);
    EXPECT_EQ(scene.pages.currentSelectedPage, 1);
}

TEST(Pages, CustomEventsHoldTheStepUntilTheyClearTheFlag) {
    Probe::Register();
    PageScene scene(2);
    Probe& probe = scene.world.CreateObject("Custom").AddComponent<Probe>();
    PageStep custom;
    custom._whichOperation = 3;
    custom._MyEvent.push_back(Entry(&probe.GetSceneObject(), "Poke"));
    // The custom step goes in front of the hide step, so page 0 staying active proves that the
    // sequence has not moved past it.
    scene.In(1).listdisplaynewCanvasSequence[0]._NewEntry.insert(scene.In(1).listdisplaynewCanvasSequence[0]._NewEntry.begin(), custom);
    scene.In(1).DisplayNewPage(1);
    scene.world.StepFrames(5);
    EXPECT_EQ(probe.calls, std::vector<std::string>{"Poke"});
    EXPECT_TRUE(scene.Content(0).ActiveSelf()); // still on the custom step
    // Poke only records its call, so the test lowers the flag in its place. Five frames of waiting
    // gave one call, so the event is not repeated while the step is held.
    scene.gate.b_IsPageCustomPartInProcess = false;
    scene.world.StepFrames(5);
    EXPECT_EQ(scene.pages.currentSelectedPage, 1);
}

TEST(Pages, InitAllPagesRunsEachPagesListAndTakesTwoCalls) {
    Probe::Register();
    PageScene scene(3);
    Probe& probe = scene.world.CreateObject("Init").AddComponent<Probe>();
    // Page 0 hears false and then true, and pages 1 and 2 pass at their first question: 2 + 1 + 1
    // makes the four calls expected below.
    probe.answers = {false, true};
    for (int i = 0; i < 3; ++i) scene.Init(i).methodsList.push_back(Entry(&probe.GetSceneObject(), "Answer"));
    EXPECT_FALSE(scene.pages.initAllPage());
    EXPECT_TRUE(scene.Group(0).Interactable());
    EXPECT_FALSE(scene.Group(1).Interactable());
    int calls = 1;
    // The limit of 20 turns an initialisation that never finishes into a failed check instead of
    // an endless loop.
    while (!scene.pages.initAllPage() && calls < 20) {
        scene.world.StepFrame();
        ++calls;
    }
    EXPECT_EQ(probe.calls.size(), 4u); // page 0 waited one frame
    EXPECT_TRUE(scene.world.Log().Has("All pages are initialized"));
    EXPECT_TRUE(scene.pages.b_WaitUntilPageInit);
}

TEST(Pages, ManualSwitchLeavesWithoutASequence) {
    PageScene scene(3);
    // Raised beforehand so that finding it lowered shows that the manual switch releases a page
    // step waiting on it.
    scene.gate.b_IsPageCustomPartInProcess = true;
    // The page's own lists are not used here; the last argument is the object that ends up
    // selected.
    scene.Out(0).DisableCurrentPageAndSelectManualyANewPage(2, false, 0.35f, &scene.Content(2));
    scene.world.StepFrames(3);
    EXPECT_EQ(scene.pages.currentSelectedPage, 2);
    EXPECT_TRUE(scene.Content(2).ActiveSelf());
    EXPECT_FALSE(scene.Content(0).ActiveSelf());
    EXPECT_FALSE(scene.gate.b_IsPageCustomPartInProcess);
    EXPECT_EQ(MenuSelection::selected.Get(), &scene.Content(2));
}

} // namespace
} // namespace Arcade::Testing

namespace Arcade::Testing {
namespace {

TEST(PageSteps, RevealingAGroupSpacesItsButtonsAndReportsTheEnd) {
    PageScene scene(1);
    auto& assistant = scene.world.CreateObject("Reveal").AddComponent<PageInAssistant>();
    for (int i = 0; i < 3; ++i) {
        auto& b = scene.world.CreateObject("B" + std::to_string(i));
        b.SetActive(false);
        assistant.listGrpBtn.emplace_back(&b);
    }
    scene.gate.b_IsPageCustomPartInProcess = true;
    assistant.Seq();
    // The first object appears within the call itself, before any time has passed.
    EXPECT_TRUE(assistant.listGrpBtn[0]->ActiveSelf());
    EXPECT_FALSE(assistant.listGrpBtn[1]->ActiveSelf());
    // A step of 0.16 seconds covers one gap but not two, so the second object is shown and the
    // third is not.
    scene.world.StepSeconds(0.16);
    EXPECT_TRUE(assistant.listGrpBtn[1]->ActiveSelf());
    EXPECT_FALSE(assistant.listGrpBtn[2]->ActiveSelf());
    scene.world.StepSeconds(0.16);
    EXPECT_TRUE(assistant.listGrpBtn[2]->ActiveSelf());
    // The flag outlasts the last object: it is still up when the third appears and falls within
    // the next 0.2 seconds.
    EXPECT_TRUE(scene.gate.b_IsPageCustomPartInProcess);
    scene.world.StepSeconds(0.2);
    EXPECT_FALSE(scene.gate.b_IsPageCustomPartInProcess);
}

TEST(PageSteps, InitSelectionOnlyOnTheCurrentPage) {
    PageScene scene(2);
    auto& on0 = scene.roots[0]->AddComponent<PageInitAssistant>();
    auto& on1 = scene.roots[1]->AddComponent<PageInitAssistant>();
    auto& button = scene.world.CreateObject("Button");
    MenuSelection::selected.Reset();
    // Page 0 is current, so the helper on page 1 selects nothing. It still returns true, as an
    // initialisation method must for its page to be counted as done.
    EXPECT_TRUE(on1.SetSelectedEntity(&button));
    EXPECT_FALSE(MenuSelection::selected);
    EXPECT_TRUE(on0.SetSelectedEntity(&button));
    EXPECT_EQ(MenuSelection::selected.Get(), &button);
}

} // namespace
} // namespace Arcade::Testing
