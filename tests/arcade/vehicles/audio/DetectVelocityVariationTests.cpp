// Speed losses shake the player's race camera found through the race's camera list, and the
// respawn stops the shake.
#include <gtest/gtest.h>

#include "arcade/menus/core/GameMode.h"
#include "arcade/vehicles/audio/DetectVelocityVariation.h"
#include "arcade/vehicles/camera/CameraEffects.h"
#include "arcade/vehicles/car/CarController.h"
#include "arcade/vehicles/car/CarState.h"
#include "arcade/vehicles/car/RaceLinks.h"
#include "arcade/vehicles/car/VehicleDamage.h"
#include "arcade/vehicles/car/VehicleInfo.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "tests/support/PhysicsTestContext.h"

namespace Arcade::Testing {
namespace {

// Checks that a sudden loss of speed starts the camera shake and that the second respawn event
// ends it. The car first runs at a steady 30 m/s so the detector can initialise and find its shake
// through RaceLinks. Then the velocity is halved, and one physics step must be enough to react. In
// the shake, b_ShakeEnable means ready: true at rest, false while a shake runs.
TEST(DetectVelocityVariation, AnAbruptSpeedLossShakesThePlayersCameraAndTheRespawnStopsIt) {
    Engine::Testing::PhysicsTestContext ctx;
    InfoRememberMainMenuSelection::Selection().HowManyPlayer = 1;
    Engine::SceneObject& carrier = ctx.CreateObject("CameraCarrier");
    auto& shake = carrier.AddComponent<BoostShakeCam>();
    shake.loop = false;
    // The function holds a reference to a local object in shared state, so the Reset at the end
    // drops it before that object goes away.
    RaceLinks::Current().raceCameraCarrier = [&carrier](int slot) { return slot == 0 ? &carrier.GetTransform() : nullptr; };
    Engine::SceneObject& car = ctx.CreateBox("Car", {0.0f, 5.0f, 0.0f}, {1.0f, 1.0f, 1.0f}, 1000.0f);
    auto& rb = *car.GetComponent<Engine::Rigidbody>();
    // Without gravity and drag the speed stays at 30 until the test changes it, so the steady
    // phase has no loss to react to.
    rb.SetUseGravity(false);
    rb.SetDrag(0.0f);
    auto& info = car.AddComponent<VehicleInfo>();
    info.b_InitDone = true;
    car.AddComponent<CarState>().SetEnabled(false);
    auto& damage = car.AddComponent<VehicleDamage>();
    damage.SetEnabled(false);
    auto& controller = car.AddComponent<CarController>();
    controller.autoInit = false;
    controller.vehicleInfo = Engine::Ref<VehicleInfo>(&info);
    auto& detector = car.AddComponent<DetectVelocityVariation>();
    detector.rb = Engine::Ref<Engine::Rigidbody>(&rb);
    detector.carController = Engine::Ref<CarController>(&controller);
    rb.SetVelocity({0.0f, 0.0f, 30.0f});
    ctx.Simulate(0.1f);
    ASSERT_TRUE(detector.isInitDone);
    EXPECT_EQ(detector.boostShake.Get(), &shake);
    EXPECT_TRUE(shake.b_ShakeEnable);
    rb.SetVelocity({0.0f, 0.0f, 15.0f}); // a loss of 15 m/s: full amount
    ctx.SimulateSingleStep();
    EXPECT_FALSE(shake.b_ShakeEnable);
    EXPECT_FLOAT_EQ(shake.amplitudeX, 0.55f);
    EXPECT_FLOAT_EQ(shake.amplitudeY, 0.1f);
    // The event acts on the shake directly, so it is ready again without another step.
    damage.VehicleRespawnPart2.Invoke();
    EXPECT_TRUE(shake.b_ShakeEnable);
    RaceLinks::Reset();
}

} // namespace
} // namespace Arcade::Testing
