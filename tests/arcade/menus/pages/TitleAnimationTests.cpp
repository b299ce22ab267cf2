/*
 * Checks the menu's title, panel, strip and glide animations by stepping time and reading the
 * size, pivot, colour or position they drive. The title and the panel can also be put straight
 * into their start or end state, which is checked without stepping. The values in between are
 * tested as ranges and the end values with a tolerance, since the result depends on how frames
 * divide the time. The last test stops the clock through PauseManager.
 */
#include <gtest/gtest.h>

#include "arcade/menus/core/Pause.h"
#include "arcade/menus/pages/TitleAnimations.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "tests/arcade/menus/pages/PageFixture.h"

namespace Arcade::Testing {
namespace {

// The animations write to a RectTransform, so their target needs one before it is assigned; the
// world keeps the object, and the reference is valid while the scene lives.
Engine::SceneObject& Rect(PageScene& scene, const char* name) {
    auto& obj = scene.world.CreateObject(name);
    obj.AddComponent<Engine::RectTransform>();
    return obj;
}

TEST(TitleAnimations, TheTitleEndsTwiceAsWideWithItsLineFadedOrStartsThere) {
    PageScene scene(1);
    auto& title = scene.world.CreateObject("Title").AddComponent<DisText>();
    auto& group = Rect(scene, "Group");
    auto& line = scene.world.CreateObject("Line");
    line.AddComponent<Engine::Image>();
    title.rectGrp = Engine::Ref<Engine::SceneObject>(&group);
    title.rightLine = Engine::Ref<Engine::SceneObject>(&line);
    title.scaleSpeed = 0.5f;
    // The argument is half of the final width: 100 ends at 200, and 80 further down gives 160.
    title.NewScale(100.0f);
    scene.world.StepSeconds(0.3);
    const float midway = group.GetComponent<Engine::RectTransform>()->SizeDelta().x;
    EXPECT_GT(midway, 0.0f);
    EXPECT_LT(midway, 200.0f);
    scene.world.StepSeconds(3.0);
    EXPECT_NEAR(group.GetComponent<Engine::RectTransform>()->SizeDelta().x, 200.0f, 1.0f);
    EXPECT_NEAR(line.GetComponent<Engine::Image>()->GetColor().a, 0.0f, 0.01f);
    title.InitScale(0.0f);
    EXPECT_EQ(group.GetComponent<Engine::RectTransform>()->SizeDelta().x, 0.0f);
    // Sets the end width at once, without a frame, and returns true, so it can serve as a page
    // initialisation method.
    EXPECT_TRUE(title.BInitTitleScale(80.0f));
    EXPECT_EQ(group.GetComponent<Engine::RectTransform>()->SizeDelta().x, 160.0f);
}

TEST(TitleAnimations, TheResultPanelHoldsThePageOnlyWhenAskedAndOpensAtOnceFromItsEndState) {
    PageScene scene(1);
    auto& panel = scene.world.CreateObject("Panel").AddComponent<TTOpening>();
    auto& group = Rect(scene, "Group");
    panel.rectGrp = Engine::Ref<Engine::SceneObject>(&group);
    panel.delay = 0.2f;
    panel.NewScale(0.0f);
    scene.world.StepFrame();
    EXPECT_FALSE(scene.gate.b_IsPageCustomPartInProcess);
    // Lets the first opening run out, so that it cannot disturb the flag and height read for the
    // second.
    scene.world.StepSeconds(2.0);
    panel.NewScaleWaitUntilScaleFinished(0.0f);
    // 0.3 seconds is past the delay of 0.2 but before the end, so the flag is up and the height
    // still below 355.
    scene.world.StepSeconds(0.3);
    EXPECT_TRUE(scene.gate.b_IsPageCustomPartInProcess);
    EXPECT_LT(group.GetComponent<Engine::RectTransform>()->SizeDelta().y, 355.0f);
    scene.world.StepSeconds(2.0);
    EXPECT_FALSE(scene.gate.b_IsPageCustomPartInProcess);
    EXPECT_NEAR(group.GetComponent<Engine::RectTransform>()->SizeDelta().y, 355.0f, 1.0f);
    // Closes the panel to height 0 at once; the next call jumps to the end state of 500 by 355.
    panel.InitScale();
    EXPECT_EQ(group.GetComponent<Engine::RectTransform>()->SizeDelta().y, 0.0f);
    EXPECT_TRUE(panel.BInitTitleScale());
    EXPECT_EQ(group.GetComponent<Engine::RectTransform>()->SizeDelta().y, 355.0f);
    EXPECT_EQ(group.GetComponent<Engine::RectTransform>()->SizeDelta().x, 500.0f);
}

TEST(TitleAnimations, TheStripAndTheGlideStandStillWhileTheRaceIsPaused) {
    PageScene scene(1);
    auto& pause = scene.world.CreateObject("Pause").AddComponent<PauseManager>();
    auto& strip = scene.world.CreateObject("Strip").AddComponent<StripFx>();
    auto& stripRect = Rect(scene, "StripRect");
    strip.rect = Engine::Ref<Engine::SceneObject>(&stripRect);
    strip.targetRectPivot = {1.0f, 0.0f, 0.0f};
    // Paused before the start, so two seconds pass with the pivot still at 0. The same two seconds
    // after the pause bring it to 1, which shows that paused time is not counted.
    pause.Bool_IsGamePaused = true;
    strip.NewScale(0.0f);
    scene.world.StepSeconds(2.0);
    EXPECT_EQ(stripRect.GetComponent<Engine::RectTransform>()->Pivot().x, 0.0f);
    pause.Bool_IsGamePaused = false;
    scene.world.StepSeconds(2.0);
    EXPECT_NEAR(stripRect.GetComponent<Engine::RectTransform>()->Pivot().x, 1.0f, 0.05f);

    // The glide's clock reaches 1 after loopDuration and its phase ends after loopDuration squared.
    auto& glide = scene.world.CreateObject("Glide").AddComponent<UITranslation>();
    auto& a = scene.world.CreateObject("A");
    auto& b = scene.world.CreateObject("B");
    b.GetTransform().SetLocalPosition({10.0f, 0.0f, 0.0f});
    auto& moving = scene.world.CreateObject("Moving");
    glide.rect = Engine::Ref<Engine::SceneObject>(&moving);
    glide.posStart = Engine::Ref<Engine::SceneObject>(&a);
    glide.posEnd = Engine::Ref<Engine::SceneObject>(&b);
    // With 2 the clock gains a half per second: t is about 1 after 2 seconds, and the phase ends
    // after 4.
    glide.loopDuration = 2.0f;
    glide.bLoop = false;
    scene.world.StepSeconds(2.05);
    EXPECT_NEAR(glide.t, 1.0f, 0.05f);
    EXPECT_NEAR(moving.GetTransform().LocalPosition().x, 10.0f, 0.5f);
    pause.Bool_IsGamePaused = true;
    // A running clock would add 0.5 in this second, far beyond the tolerance of 0.05.
    scene.world.StepSeconds(1.0);
    EXPECT_NEAR(glide.t, 1.0f, 0.05f);
    pause.Bool_IsGamePaused = false;
    // The unpaused time is now 2.05 + 2.1 = 4.15 seconds, which puts t just past 2.
    scene.world.StepSeconds(2.1);
    EXPECT_GE(glide.t, 2.0f);
}

} // namespace
} // namespace Arcade::Testing
