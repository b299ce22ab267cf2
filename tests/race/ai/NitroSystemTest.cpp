/*
 * Drives a nitro system through charging, pressing and burning, and checks its count and timers
 * after exact numbers of frames. SetUp builds a car, a button item and a system that shares them;
 * a test then calls InitializeCar with the car and its nitro level before it ticks. Charges arrive
 * through Tick, OnNitroStarted begins the burn, and further ticks use the charges up. One second
 * is eight frames, which is how the expected counts are worked out.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "platform/vehiclekit/CarController.h"
#include "platform/vehiclekit/CarEngine.h"
#include "platform/vehiclekit/KitCarFactory.h"
#include "platform/vehiclekit/KitSettings.h"
#include "platform/vehiclekit/Nitrous.h"
#include "race/ai/NitroItem.h"
#include "race/ai/NitroSystem.h"
#include "tests/support/PhysicsTestContext.h"

using namespace Platform::VehicleKit;

namespace {

// Stores its own copy of the name, because a string_view need not outlive the call.
struct RecordingAnimator : INitroAnimator {
    std::vector<std::string> triggers;
    void SetTrigger(std::string_view name) override { triggers.emplace_back(name); }
};

// The counter reveals repeated Hide calls, which the flag alone would not show.
struct CountingFlames : INitroFlames {
    bool shown = false;
    int hides = 0;
    void Show() override { shown = true; }
    void Hide() override {
        shown = false;
        ++hides;
    }
};

// A nitro system on its own object, driven frame by frame through Tick with a fixed frame time.
class NitroSystemTest : public ::testing::Test {
protected:
    static constexpr float kFrame = 0.125f; // exact in binary, so timings land on whole frames
    void SetUp() override {
        // These settings are reached through static calls and outlive the fixture, so they are
        // reset before and after a test; otherwise a pressed nitro flag could leak into the next
        // one.
        KitSettings::Reset();
        KitCarSpec spec;
        car = &KitCarFactory::Create(ctx.GetWorld(), "Player", {0.0f, 0.6f, 0.0f}, Engine::Quaternion::identity, spec);
        // In frames: 16 to regenerate a charge, 8 to burn one and 4 of delay before regeneration
        // begins.
        car->GetNitrous()->regenerationTime = 2.0f;
        car->GetNitrous()->torqueMultiplier = 1.8f;
        Engine::SceneObject& itemObject = ctx.CreateObject("NitroItem");
        item = &itemObject.AddComponent<NitroItem>();
        item->_button = &itemObject.AddComponent<Engine::Button>();
        item->_fillImage = &itemObject.AddComponent<Engine::Image>();
        Engine::SceneObject& ui = ctx.CreateObject("Nitro");
        system = &ui.AddComponent<NitroSystem>();
        system->SetEnabled(false); // frames are stepped by hand
        system->_nitroItem = item;
        system->_animator = &animator;
        system->_timeForActiveNitro = 1.0f;
        system->_regenerateDelayTimer = 0.5f;
    }
    void TearDown() override { KitSettings::Reset(); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) system->Tick(kFrame);
    }
    // Frames until the count drops below `count`, at most `limit`.
    int FramesUntilCountBelow(int count, int limit = 200) {
        // The result includes the frame that made the drop, so a one-second charge gives 8. The -1
        // for a spent limit cannot match an expected count.
        for (int i = 1; i <= limit; ++i) {
            system->Tick(kFrame);
            if (system->_nitroCount < count) return i;
        }
        return -1;
    }

    Engine::Testing::PhysicsTestContext ctx;
    CarController* car = nullptr;
    NitroItem* item = nullptr;
    NitroSystem* system = nullptr;
    RecordingAnimator animator;
};

TEST_F(NitroSystemTest, ChargesRegenerateAfterTheDelayUpToTheLevel) {
    system->InitializeCar(car, 2.0f);
    EXPECT_EQ(system->_maxNitro, 2);
    Frames(4); // the delay
    EXPECT_EQ(system->_nitroCount, 0);
    EXPECT_FALSE(item->CanPress());
    // 1.875 s of regeneration, one frame short of a charge.
    Frames(15);
    EXPECT_EQ(system->_nitroCount, 0);
    Frames(1); // two seconds of regeneration complete the charge
    EXPECT_EQ(system->_nitroCount, 1);
    EXPECT_TRUE(item->CanPress());
    // 7.5 s is far more than the second charge needs, so the level is what holds the count at 2.
    Frames(60);
    EXPECT_EQ(system->_nitroCount, 2);
}

TEST_F(NitroSystemTest, PressRightAfterAChargeArrivedBurnsAFullCharge) {
    system->InitializeCar(car, 1.0f);
    while (system->_nitroCount == 0) system->Tick(kFrame);
    // The gauge restarts from zero when a charge arrives; a press at this moment must still burn
    // the full second, not nothing.
    ASSERT_FLOAT_EQ(system->_regenerateTime, 0.0f);
    system->OnNitroStarted(0.0f);
    EXPECT_FLOAT_EQ(system->_currentNitroTimer, 1.0f);
    EXPECT_EQ(FramesUntilCountBelow(1), 8);
}

TEST_F(NitroSystemTest, HalfFilledGaugeBurnsHalfACharge) {
    system->InitializeCar(car, 2.0f);
    while (system->_nitroCount == 0) system->Tick(kFrame);
    Frames(8); // one second of the next two-second charge
    ASSERT_NEAR(system->_regenerateTime, 1.0f, 1e-4f);
    item->OnButtonPressed();
    system->OnNitroStarted(0.5f);
    // The gauge stands at 1.0 of 2.0 s, so half of the one-second burn remains: 0.5 s, or 4
    // frames.
    EXPECT_NEAR(system->_currentNitroTimer, 0.5f, 1e-4f);
    EXPECT_EQ(FramesUntilCountBelow(1), 4);
}

TEST_F(NitroSystemTest, BurnUsesEveryChargeWithBoostAndFlamesUntilTheLast) {
    CountingFlames flames;
    system->InitializeCar(car, 3.0f, &flames);
    while (system->_nitroCount < 3) system->Tick(kFrame);
    // An empty gauge makes the first charge burn whole, which fixes the total at 3 x 8 = 24
    // frames.
    system->_regenerateTime = 0.0f;
    system->OnNitroStarted(1.0f);
    Frames(1);
    EXPECT_TRUE(flames.shown);
    EXPECT_TRUE(KitSettings::MobileNitroPressed());
    EXPECT_FLOAT_EQ(car->GetEngine()->torqueMultiplier, 1.8f);
    int frames = FramesUntilCountBelow(1, 100);
    EXPECT_EQ(frames, 23); // three one-second charges, one frame already run
    EXPECT_FALSE(flames.shown);
    // A single call for the whole run: the flames are not hidden between charges.
    EXPECT_EQ(flames.hides, 1);
    EXPECT_FALSE(KitSettings::MobileNitroPressed());
    EXPECT_EQ(animator.triggers.back(), "Idle");
}

TEST_F(NitroSystemTest, CarWithoutNitrousHidesTheButtonAndNeverCharges) {
    // Both cars use the same start position, so a second world keeps their bodies apart.
    Engine::Testing::PhysicsTestContext other;
    KitCarSpec spec;
    spec.withNitrous = false;
    CarController& plain = KitCarFactory::Create(other.GetWorld(), "Plain", {0.0f, 0.6f, 0.0f},
                                                 Engine::Quaternion::identity, spec);
    system->InitializeCar(&plain, 3.0f);
    EXPECT_FALSE(item->GetSceneObject().ActiveSelf());
    Frames(100);
    EXPECT_EQ(system->_nitroCount, 0);
}

TEST_F(NitroSystemTest, ZeroRegenerationTimeAddsChargesWithoutDividingByZero) {
    car->GetNitrous()->regenerationTime = 0.0f;
    system->InitializeCar(car, 2.0f);
    // Four frames pass in the delay; the other four are enough for both charges, as regeneration
    // takes no time.
    Frames(8);
    EXPECT_EQ(system->_nitroCount, 2);
    system->OnNitroStarted(1.0f);
    EXPECT_FLOAT_EQ(system->_currentNitroTimer, 1.0f);
}

} // namespace
