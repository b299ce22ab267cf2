// The tracks' race sequences as the scene reader builds them: every step's operation names
// a component of the scene and an operation it has, and the countdown hands over to the next step.
#include <gtest/gtest.h>

#include <algorithm>

#include "arcade/SceneDescription.h"
#include "arcade/race/flow/Countdown.h"
#include "arcade/race/flow/RaceEnd.h"
#include "arcade/race/flow/SceneStepsManager.h"
#include "engine/core/SceneObject.h"
#include "tests/support/PhysicsTestContext.h"

namespace Arcade {
namespace {

TEST(RaceSequenceScenes, EachTrackCarriesTheThreeModesFromGridToResultPage) {
    for (const char* track : {"ArcadeCircuit", "ArcadeSprint", "DesertLoop", "HarbourRun"}) {
        Engine::Testing::PhysicsTestContext ctx;
        const SceneBuildResult built =
            BuildSceneFromFile(std::string(VANTOR_SOURCE_DIR "/content/arcade/") + track + ".json", ctx.GetWorld());
        ASSERT_TRUE(built.ok) << track << ": " << built.error;
        SceneStepsManager* steps = SceneStepsManager::instance.Get();
        ASSERT_TRUE(steps) << track;
        // The three races, then the two sequences these tracks do not play and mode five.
        ASSERT_EQ(steps->SceneStepsList.size(), 6u) << track;
        EXPECT_EQ(steps->SceneStepsList[5].sName, "Mode five") << track;
        const char* results[] = {"BStep7RaceCompleteArcade", "BStep7RaceCompleteTimeTrial", "BStep7RaceCompleteChampionship"};
        for (std::size_t mode = 0; mode < 3; ++mode) {
            const auto& seq = steps->SceneStepsList[mode];
            ASSERT_FALSE(seq.SceneStepsMultiList.empty());
            for (const auto& step : seq.SceneStepsMultiList)
                for (const MethodsList& entry : step.methodsList) {
                    const CallMethods_Pc::Target target = CallMethods_Pc::Resolve(entry);
                    EXPECT_TRUE(target.component && target.method) << track << " mode " << mode << ": " << entry.scriptRef << "." << entry.methodInfoName;
                }
            // The step after the countdown and the race's end each wait for their own caller.
            const auto at = [&seq](const char* name) {
                return static_cast<std::size_t>(std::find(seq.b_StepName.begin(), seq.b_StepName.end(), name) - seq.b_StepName.begin());
            };
            ASSERT_LT(at("Race complete"), seq.B_AutoStart.size());
            EXPECT_FALSE(seq.B_AutoStart[at("Players released")]);
            EXPECT_FALSE(seq.B_AutoStart[at("Race complete")]);
            EXPECT_EQ(seq.SceneStepsMultiList.back().methodsList.back().methodInfoName, results[mode]);
            EXPECT_FLOAT_EQ(seq.SceneStepsMultiList.back().methodsList.back().floatValue, 2.0f);
        }
        ASSERT_TRUE(Countdown::instance);
        ASSERT_EQ(Countdown::instance->multiListCorvuEvents.size(), 1u);
        const auto& countdown = Countdown::instance->multiListCorvuEvents[0];
        EXPECT_EQ(countdown.corvuEventsList.size(), 4u);
        ASSERT_EQ(countdown.corvuEventsAfterCountdown.size(), 1u);
        EXPECT_EQ(countdown.corvuEventsAfterCountdown[0].methodInfoName, "CallNextGameModeStep");
        EXPECT_TRUE(Countdown::instance->b_IsCountdownEnded);
        EXPECT_TRUE(CheckEndOfTheRace::instance);
        EXPECT_TRUE(Engine::Object::FindInScene<ResultVehicleMethods>());
    }
}

} // namespace
} // namespace Arcade
