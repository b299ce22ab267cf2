// A scaled effect's particle gravity follows the object's height, and its effects start over.
#include <gtest/gtest.h>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"
#include "engine/render/ParticleSystem.h"
#include "tests/support/TestWorld.h"
#include "ui/scene/ParticleScaleAdjust.h"

namespace {

using Engine::ParticleSystem;

struct ScaleCase {
    float scaleY;
    float setGravity; // the multiplier content gave the effect
    float expected;
};

TEST(ParticleScaleAdjust, GravityIsScaledByTheHeightAndTheEffectsStartOver) {
    const ScaleCase cases[] = {{1.0f, 1.0f, 1.0f}, {2.0f, 1.0f, 2.0f}, {0.5f, 3.0f, 1.5f}, {2.0f, 0.0f, 0.0f}};
    for (const ScaleCase& c : cases) {
        SCOPED_TRACE(c.scaleY);
        Engine::Testing::TestWorld world;
        auto& go = world.CreateObject("Fountain");
        go.SetActive(false);
        go.GetTransform().SetLocalScale({3.0f, c.scaleY, 4.0f});
        auto& adjust = go.AddComponent<ParticleScaleAdjust>();
        auto& spray = world.CreateObject("Spray").AddComponent<ParticleSystem>();
        spray.Main().gravityModifierMultiplier = c.setGravity;
        auto& mist = world.CreateObject("Mist").AddComponent<ParticleSystem>();
        auto& untouched = world.CreateObject("Smoke").AddComponent<ParticleSystem>();
        world.StepSeconds(0.5); // the effects have been running before the adjuster starts
        ASSERT_GT(spray.ParticleCount(), 0);
        adjust.particleSystems = {&spray, nullptr, &mist}; // an empty slot is skipped
        go.SetActive(true);
        world.StepFrame();

        EXPECT_FLOAT_EQ(adjust.StartScaleY(), c.scaleY);
        EXPECT_FLOAT_EQ(spray.Main().gravityModifierMultiplier, c.expected);
        EXPECT_FLOAT_EQ(mist.Main().gravityModifierMultiplier, c.scaleY);
        EXPECT_FLOAT_EQ(untouched.Main().gravityModifierMultiplier, 1.0f);
        for (ParticleSystem* p : {&spray, &mist}) {
            EXPECT_TRUE(p->IsPlaying());
            EXPECT_LT(p->ParticleCount(), spray.Emission().rateOverTime * 0.1f); // restarted: one frame's worth
        }
        EXPECT_GT(untouched.ParticleCount(), 3);
    }
}

} // namespace
