// The test car's contact effects as its description wires them: driven into the test ground's wall,
// the side spring that touches it shows its sparks and the sparks sound plays while the car scrapes.
#include <gtest/gtest.h>

#include <vector>

#include "arcade/SceneDescription.h"
#include "arcade/menus/core/GameMode.h"
#include "arcade/vehicles/audio/CarAudio.h"
#include "arcade/vehicles/car/CarController.h"
#include "arcade/vehicles/car/RaceLinks.h"
#include "arcade/vehicles/input/CarInputs.h"
#include "arcade/vehicles/input/VehicleSpawning.h"
#include "engine/core/MainLoop.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/input/InputSource.h"
#include "engine/physics/PhysicsScene.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/AudioSource.h"

namespace Arcade::Testing {
namespace {

// Builds a car and a ground from their JSON descriptions, has the spawner create one vehicle, then
// holds the up arrow and steps the loop by this fixed time until both contact effects have been
// seen. The RaceLinks callbacks supply the checkpoint count and grid position, so they are set
// before spawning starts. RaceLinks is shared state, hence the reset at both ends.
constexpr double kFrame = 1.0 / 60.0;

TEST(CarContactSounds, DrivenIntoTheWallTheFrontSparksShowAndTheSparksSoundPlays) {
    Engine::MainLoop loop;
    Engine::InputSource input{loop};
    Engine::PhysicsScene::Install(loop);
    RaceLinks::Reset();
    ASSERT_TRUE(BuildSceneFromFile(VANTOR_SOURCE_DIR "/content/arcade/ArcadeTestCar.json", loop.GetWorld()).ok);
    ASSERT_TRUE(BuildSceneFromFile(VANTOR_SOURCE_DIR "/content/arcade/ArcadeTestGround.json", loop.GetWorld()).ok);
    InfoRememberMainMenuSelection::Selection().HowManyPlayer = 1;
    // The grid faces the north wall, 12 m short of it.
    RaceLinks::Current().trackCheckpointCount = [] { return 3; };
    // Starting at z = 108 with 12 m to go puts the wall at about z = 120.
    RaceLinks::Current().returnGridPosition = [](int, Engine::Transform& root) {
        auto* car = root.GetSceneObject().GetComponent<VehiclePrefabInit>()->vehicleInfo->GetComponent<CarController>();
        car->InitVehiclePosition({0.0f, 0.25f, 108.0f});
        car->InitVehicleGyroPosition(Engine::Quaternion::identity);
        car->InitVehicleOffsetPosition({});
        return true;
    };
    VehiclesRef* spawner = VehiclesRef::instance.Get();
    ASSERT_TRUE(spawner);
    // Spawning is polled, one frame per refusal; 60 * 20 = 1200 frames caps it at 20 simulated
    // seconds, so a stuck spawn fails instead of hanging.
    for (int guard = 0; !spawner->bInstantiateVehicle({0}); ++guard) {
        ASSERT_LT(guard, 60 * 20);
        loop.Step(kFrame);
    }
    auto* car = spawner->listVehicles[0]->GetComponent<CarController>();
    car->GetComponent<CarPlayerInputs>()->isInputEnabled = true;
    car->RibodyResetConstraint();
    auto* audio = car->GetComponent<CarAudio>();
    // Stops the test before a null pointer or a short list is used; indices 0 and 1 are read
    // below.
    ASSERT_TRUE(audio && audio->sparks && audio->sparksParticleList.size() == 4u);
    Engine::SceneObject* front = audio->sparksParticleList[0].Get();
    ASSERT_TRUE(front);
    // Both effects must start off, or the checks after the drive would prove nothing.
    EXPECT_FALSE(front->ActiveSelf());
    EXPECT_FALSE(audio->sparks->IsPlaying());
    input.PressKey("UpArrow");
    bool shown = false, sounding = false;
    for (int frame = 0; frame < 8 * 60 && !(shown && sounding); ++frame) {
        loop.Step(kFrame);
        // Latched, since the sparks and the sound need not be on in the same frame.
        shown = shown || front->ActiveSelf();
        sounding = sounding || audio->sparks->IsPlaying();
    }
    EXPECT_TRUE(shown);
    EXPECT_TRUE(sounding);
    EXPECT_FALSE(audio->sparksParticleList[1]->ActiveSelf()) << "the left spring touches nothing";
    RaceLinks::Reset();
}

} // namespace
} // namespace Arcade::Testing
