// The result pages' development aids, in the builds that have them.
#include <gtest/gtest.h>

#ifdef VANTOR_DEV_AIDS
#include "arcade/menus/results/DevAids.h"
#include "arcade/menus/results/Leaderboard.h"
#include "arcade/menus/results/RewardAssistant.h"
#include "engine/input/InputSource.h"
#include "tests/arcade/menus/results/ResultFixture.h"

namespace Arcade::Testing {
namespace {

TEST(TestReward, TheKeyShowsAChampionshipUnlockLineAfterTheAreasFirstChild) {
    RaceScene scene;
    Engine::InputSource input(scene.world.Loop());
    Engine::SceneObject& page = scene.Object("Page");
    Engine::SceneObject& gifts = scene.Object("Gifts", &page);
    scene.Object("Header", &gifts);
    scene.Object("Older", &gifts);
    auto& rewards = page.AddComponent<RewardAssistant>();
    rewards.grpGifts = Engine::Ref<Engine::SceneObject>(&gifts);
    // The template's object name must equal the text in the reward entry below, which is how the
    // reward finds it.
    scene.RowTemplate("UnlockLine");
    // Only the third entry names a template, so a line can appear only if the key uses index 2.
    rewards.rewardList.rewardParamsList = {{}, {}, {"", "", "UnlockLine"}};
    auto& aid = scene.Object("Aid").AddComponent<TestReward>();
    aid.RewardAssist = Engine::Ref<RewardAssistant>(&rewards);
    scene.world.StepFrame();
    // J is not the key for this reward, so the area must keep the two children it started with.
    input.PressKey(Engine::KeyCode::J);
    scene.world.StepFrame();
    EXPECT_EQ(gifts.GetTransform().ChildCount(), 2);
    // K puts the new line between Header and Older, so it is found at child index 1 and Older
    // moves to index 2.
    input.PressKey(Engine::KeyCode::K);
    scene.world.StepFrame();
    ASSERT_EQ(gifts.GetTransform().ChildCount(), 3);
    EXPECT_EQ(RaceScene::Shown(gifts.GetTransform().GetChild(1)->GetSceneObject(), 1), "T154");
}

TEST(SampleLeaderboard, FillsItsTableWithSampleRows) {
    RaceScene scene;
    Engine::SceneObject& page = scene.Object("Board");
    Engine::SceneObject& content = scene.Object("Rows", &page);
    Engine::SceneObject& templ = scene.RowTemplate("ScoreRow");
    auto& board = page.AddComponent<Leaderboard>();
    board.objContent = Engine::Ref<Engine::SceneObject>(&content);
    Grp_Score style;
    style.scorePrefab = Engine::Ref<Engine::SceneObject>(&templ);
    board.listGrpScore = {style};
    // The sample is added after the board has its content area and row style, because the sample
    // rows are built from both. One frame is then enough to fill the table.
    auto& sample = page.AddComponent<SampleLeaderboard>();
    sample.leaderboard = Engine::Ref<Leaderboard>(&board);
    scene.world.StepFrame();
    // Four text columns on the row: position, name, time and points hold three columns of values.
    EXPECT_EQ(content.GetTransform().ChildCount(), 3);
}

} // namespace
} // namespace Arcade::Testing
#endif
