// The screen fader: fades on real time (so a paused game still fades) and at once without a
// duration; the template's image starts clear.
#include <gtest/gtest.h>

#include "core/GameStartup.h"
#include "core/PostProcessEffect.h"
#include "engine/core/Time.h"
#include "engine/ui/Image.h"
#include "tests/core/LoadingTestWorld.h"

namespace {

class ScreenFader : public ::testing::Test {
protected:
    // Members are initialised in the order they are declared, so the test world is already up when
    // the effect is asked for.
    ScreenFader() : effect(GameStartup::EnsurePostProcessEffect()) {}
    // The time scale is global. Putting it back keeps a paused test from freezing the ones that
    // follow.
    ~ScreenFader() override { Engine::Time::SetTimeScale(1.0f); }
    float Alpha() { return effect->Fader().Image->GetColor().a; }

    LoadingTesting::LoadingTestWorld t;
    PostProcessEffect* effect;
};

TEST_F(ScreenFader, FadesWhileThePauseHoldsScaledTime) {
    ASSERT_NE(effect, nullptr);
    EXPECT_FLOAT_EQ(Alpha(), 0.0f);
    effect->Fader()._duration = 0.5f;
    Engine::Time::SetTimeScale(0.0f);
    auto on = effect->Fader().On();
    // With a duration of 0.5 seconds the fade is still running after 0.3 and finished after 0.6.
    // Scaled time stands still throughout, so only real time can have moved it.
    t.world.StepSeconds(0.3);
    EXPECT_FALSE(on.IsCompleted());
    t.world.StepSeconds(0.3);
    EXPECT_TRUE(on.IsCompleted());
    EXPECT_FLOAT_EQ(Alpha(), 1.0f);

    auto off = effect->Fader().Off();
    t.world.StepSeconds(0.6);
    EXPECT_TRUE(off.IsCompleted());
    EXPECT_FLOAT_EQ(Alpha(), 0.0f);
}

TEST_F(ScreenFader, ZeroDurationAndResetsApplyAtOnce) {
    effect->Fader()._duration = 0.0f;
    // No frame is stepped, so the fade has to be complete when On() returns. The two resets are
    // opposites: ResetEffect() leaves the screen clear and ResetToBegin() leaves it covered.
    auto on = effect->Fader().On();
    EXPECT_TRUE(on.IsCompleted());
    EXPECT_FLOAT_EQ(Alpha(), 1.0f);
    effect->Fader().ResetEffect();
    EXPECT_FLOAT_EQ(Alpha(), 0.0f);
    effect->Fader().ResetToBegin();
    EXPECT_FLOAT_EQ(Alpha(), 1.0f);
}

TEST_F(ScreenFader, FadeWhoseImageGoesAwayDoesNotHang) {
    effect->Fader()._duration = 1.0f;
    auto on = effect->Fader().On();
    // Takes the image away while the fade is under way. The task must still complete, because code
    // waiting for it would otherwise never go on. Stepping 1.2 seconds passes the full duration of
    // 1.
    Engine::Object::DestroyImmediate(&effect->Fader().Image->GetSceneObject());
    t.world.StepSeconds(1.2);
    EXPECT_TRUE(on.IsCompleted());
}

} // namespace
