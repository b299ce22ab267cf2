// The arcade car as the game builds it: the test ground and the car template read from their scene
// descriptions, the car spawned on a grid and driven on the real physics.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "arcade/SceneDescription.h"
#include "arcade/menus/core/GameMode.h"
#include "arcade/vehicles/car/CarController.h"
#include "arcade/vehicles/car/RaceLinks.h"
#include "arcade/vehicles/input/CarInputs.h"
#include "arcade/vehicles/input/InfoInputs.h"
#include "arcade/vehicles/input/VehicleSpawning.h"
#include "engine/core/MainLoop.h"
#include "engine/core/Transform.h"
#include "engine/input/InputSource.h"
#include "engine/log/Debug.h"
#include "engine/physics/PhysicsScene.h"
#include "engine/physics/Rigidbody.h"

namespace Arcade::Testing {
namespace {

using Engine::Vector3;
constexpr double kFrame = 1.0 / 60.0;

struct Ground {
    Engine::CapturingLogSink log;
    Engine::MainLoop loop;
    Engine::InputSource input{loop};
    std::vector<CarController*> cars;
    Vector3 gridPos{0.0f, 0.25f, 0.0f};
    Engine::Quaternion gridRot = Engine::Quaternion::identity;

    explicit Ground(int players = 1) {
        Engine::PhysicsScene::Install(loop);
        RaceLinks::Reset();
        EXPECT_TRUE(BuildSceneFromFile(VANTOR_SOURCE_DIR "/content/arcade/ArcadeTestCar.json", loop.GetWorld()).ok);
        EXPECT_TRUE(BuildSceneFromFile(VANTOR_SOURCE_DIR "/content/arcade/ArcadeTestGround.json", loop.GetWorld()).ok);
        InfoRememberMainMenuSelection::Selection().HowManyPlayer = players;
        RaceLinks& links = RaceLinks::Current();
        links.trackCheckpointCount = [] { return 3; };
        links.returnGridPosition = [this](int slot, Engine::Transform& root) {
            auto* info = root.GetSceneObject().GetComponent<VehiclePrefabInit>()->vehicleInfo.Get();
            auto* car = info->GetComponent<CarController>();
            car->InitVehiclePosition(gridPos + Vector3(4.0f * static_cast<float>(slot), 0.0f, 0.0f));
            car->InitVehicleGyroPosition(gridRot);
            car->InitVehicleOffsetPosition({});
            return true;
        };
    }
    ~Ground() {
        RaceLinks::Reset();
        InfoRememberMainMenuSelection::Selection().HowManyPlayer = 1;
    }
    bool SpawnAndRelease(int count = 1) {
        VehiclesRef* spawner = VehiclesRef::instance.Get();
        if (!spawner) return false;
        const std::vector<int> ids(static_cast<std::size_t>(count), 0);
        for (int guard = 0; !spawner->bInstantiateVehicle(ids); ++guard) {
            if (guard > 60 * 20) return false;
            loop.Step(kFrame);
        }
        for (const auto& info : spawner->listVehicles) {
            auto* car = info->GetComponent<CarController>();
            car->GetComponent<CarPlayerInputs>()->isInputEnabled = true;
            car->RibodyResetConstraint();
            cars.push_back(car);
        }
        return true;
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) loop.Step(kFrame);
    }
};

TEST(ArcadeCarDriving, WaitsOnItsGridPoseThenDrivesAndStopsOnTheFloor) {
    Ground g;
    ASSERT_TRUE(g.SpawnAndRelease());
    CarController& car = *g.cars[0];
    EXPECT_FALSE(car.rb->IsKinematic()) << "dynamic once its grid pose was observed";
    EXPECT_EQ(car.GetTransform().Parent()->GetSceneObject().Name(), "Player_0");
    EXPECT_TRUE(car.IsCarOnTheGround(4)) << "settled on its springs during the 2 s";
    g.input.PressKey("UpArrow");
    g.Frames(120);
    EXPECT_GT(car.GetTransform().Position().z, 10.0f);
    EXPECT_EQ(car.carState->carDirection, CarState::CarDirection::Forward);
    EXPECT_EQ(car.carState->carForceApply, CarState::CarForceApply::Accelerate);
    g.input.ReleaseKey("UpArrow");
    g.input.PressKey("DownArrow");
    g.Frames(30);
    EXPECT_EQ(car.carState->carForceApply, CarState::CarForceApply::Brake);
    EXPECT_EQ(g.log.Count(Engine::LogType::Error), 0u);
}

TEST(ArcadeCarDriving, SurfaceSpeedCapOnTheMudStrip) {
    Ground g;
    g.gridPos = {0.0f, 0.25f, 58.0f}; // the mud strip runs from z 60 to 70 (speed share 0.5)
    ASSERT_TRUE(g.SpawnAndRelease());
    CarController& car = *g.cars[0];
    car.maxSpeed = 6.0f;
    g.input.PressKey("UpArrow");
    g.Frames(60);
    EXPECT_EQ(car.mostUseSurface, static_cast<int>(RoadType::Mud));
    g.Frames(60);
    EXPECT_LT(car.speedAmountDependingSurface, 0.7f);
    // Capped in the step, then one step of drive force on top.
    EXPECT_LE(car.rb->Velocity().Magnitude(), 6.0f * car.speedAmountDependingSurface + 0.6f);
    EXPECT_LT(car.rb->Velocity().Magnitude(), 5.0f);
}

TEST(ArcadeCarDriving, TheTerrainsTwoLayersAndTheCurbAreReadUnderTheWheels) {
    struct Case {
        Vector3 at;
        RoadType surface;
        bool curb;
    };
    // The terrain spans x -30..30 (layer 0 on the left half: Grass; layer 1 on the right: Sand);
    // the curb strip runs along x = -20, under the left wheels of a car at x = -19.2.
    const Case cases[] = {{{-15.0f, 0.3f, -60.0f}, RoadType::Grass, false},
                          {{15.0f, 0.3f, -60.0f}, RoadType::Sand, false},
                          {{-19.2f, 0.3f, 10.0f}, RoadType::Asphalt, true}};
    for (const Case& c : cases) {
        Ground g;
        g.gridPos = c.at;
        ASSERT_TRUE(g.SpawnAndRelease());
        g.Frames(20);
        EXPECT_EQ(g.cars[0]->mostUseSurface, static_cast<int>(c.surface)) << c.at.x;
        EXPECT_EQ(g.cars[0]->isCurbDetected, c.curb) << c.at.x;
    }
}

// Positions of the same drive, two runs in fresh worlds.
std::vector<Vector3> Drive(int players) {
    Ground g(players);
    EXPECT_TRUE(g.SpawnAndRelease(players));
    std::vector<Vector3> track;
    const char* script[][2] = {{"UpArrow", "W"}, {"LeftArrow", "A"}, {"Space", "LeftShift"}, {"DownArrow", "S"}};
    for (int phase = 0; phase < 4; ++phase) {
        for (int p = 0; p < players; ++p) g.input.PressKey(script[phase][p]);
        g.Frames(60);
        for (CarController* c : g.cars) track.push_back(c->GetTransform().Position());
    }
    return track;
}

TEST(ArcadeCarDriving, TheSameInputsGiveTheSamePositionsToTheLastBit) {
    for (const int players : {1, 2}) {
        const std::vector<Vector3> a = Drive(players), b = Drive(players);
        ASSERT_EQ(a.size(), b.size());
        ASSERT_EQ(a.size(), 4u * static_cast<std::size_t>(players));
        EXPECT_EQ(std::memcmp(a.data(), b.data(), a.size() * sizeof(Vector3)), 0) << players;
        EXPECT_NE(a.front(), a.back()) << "the car moved";
    }
}

// Held brake from a standstill reverses the car; the reverse push is stronger than the soft pull back
// to the car's backward maximum, so the speed is held at that maximum (one step of push on top).
TEST(ArcadeCarDriving, ReversingWithTheBrakeHeldStaysAtTheBackwardMaximum) {
    Ground g;
    ASSERT_TRUE(g.SpawnAndRelease());
    CarController& car = *g.cars[0];
    ASSERT_FLOAT_EQ(car.maxBackwardSpeedMag, 10.0f) << "the test car's own maximum";
    g.input.PressKey("DownArrow");
    float fastest = 0.0f;
    bool reversed = false;
    for (int frame = 0; frame < 6 * 60; ++frame) {
        g.Frames(1);
        fastest = std::max(fastest, car.rb->Velocity().Magnitude());
        reversed = reversed || car.carState->carDirection == CarState::CarDirection::Backward;
    }
    EXPECT_TRUE(reversed);
    EXPECT_LT(car.GetTransform().Position().z, -20.0f) << "it did reverse";
    // No surface raises the speed share above 1.
    EXPECT_LE(fastest, car.maxBackwardSpeedMag + 1.0f);
    EXPECT_GT(fastest, 0.7f * car.maxBackwardSpeedMag);
}

} // namespace
} // namespace Arcade::Testing
