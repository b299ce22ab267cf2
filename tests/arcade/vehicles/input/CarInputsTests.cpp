// The per-car inputs: the controller's commands and the state's intent from the player's slots,
// and the add-on events of player two's car.
#include <gtest/gtest.h>

#include "arcade/menus/core/Data.h"
#include "arcade/menus/core/GameMode.h"
#include "arcade/vehicles/car/CarController.h"
#include "arcade/vehicles/car/CarState.h"
#include "arcade/vehicles/car/VehicleInfo.h"
#include "arcade/vehicles/input/CarInputs.h"
#include "arcade/vehicles/input/InfoInputs.h"
#include "arcade/vehicles/input/VehicleSpawning.h"
#include "engine/core/Transform.h"
#include "engine/input/InputSource.h"
#include "tests/support/TestWorld.h"

namespace Arcade::Testing {
namespace {

using Engine::KeyCode;

// Feeds simulated keys and axes through the players' input slots and checks what reaches the cars.
// CarPlayerInputs turns the slots into steering and acceleration on the controller and intent on
// the state, while VehicleInputs raises events for add-ons. Both serve a car according to its
// player number and leave computer cars alone. Rig fills the slots for two players, and MakeCar
// builds a car that already counts as initialised. Tests press keys and then step frames, since
// input is read as frames run.
struct Rig {
    Engine::Testing::TestWorld world;
    // Attached to the world's loop, so it must be declared after the world.
    Engine::InputSource input{world.Loop()};
    InfoInputs& inputs = world.CreateObject("Inputs").AddComponent<InfoInputs>();

    Rig() {
        // One row per player, and the column is the slot number that the readers use, so the order
        // is fixed. Column 3 is left and 4 is right, 5 and 6 are throttle and brake, 8 is drift
        // and 10 is the camera view.
        const KeyCode keys[2][11] = {
            {KeyCode::Escape, KeyCode::Return, KeyCode::P, KeyCode::LeftArrow, KeyCode::RightArrow, KeyCode::UpArrow,
             KeyCode::DownArrow, KeyCode::R, KeyCode::Space, KeyCode::V, KeyCode::N},
            {KeyCode::Backspace, KeyCode::Tab, KeyCode::O, KeyCode::A, KeyCode::D, KeyCode::W, KeyCode::S, KeyCode::F,
             KeyCode::LeftShift, KeyCode::B, KeyCode::M}};
        for (const auto& row : keys) {
            InfoInputs::ListOfInputs p;
            for (KeyCode k : row) {
                InfoInputs::ButtonKey b;
                b._Keycode = k;
                p.listOfButtons.push_back(std::move(b));
            }
            inputs.ListOfInputsForEachPlayer.push_back(std::move(p));
        }
    }
    // Plain pointers into the world, valid for as long as the Rig lives.
    struct Car {
        Engine::SceneObject* root;
        CarState* state;
        CarController* controller;
        VehicleInfo* info;
        CarPlayerInputs* driver;
        VehicleInputs* relay;
    };
    // The prefab part sits on the root and the driving parts on a child body, joined through the
    // reference to the vehicle info. The number is written to both, so they agree on the player.
    Car MakeCar(int number) {
        Engine::SceneObject& root = world.CreateObject("Player_" + std::to_string(number));
        auto& init = root.AddComponent<VehiclePrefabInit>();
        Engine::SceneObject& body = world.CreateObject("Body");
        body.GetTransform().SetParent(&root.GetTransform());
        // Braced initialisers are evaluated from left to right, so the state, controller and info
        // exist before the two input components are added.
        Car c{&root, &body.AddComponent<CarState>(), &body.AddComponent<CarController>(), &body.AddComponent<VehicleInfo>(),
              &body.AddComponent<CarPlayerInputs>(), &body.AddComponent<VehicleInputs>()};
        c.controller->autoInit = false;
        init.vehicleInfo = Engine::Ref<VehicleInfo>(c.info);
        init.playerNumber = number;
        // Marks the car as ready without running the spawner, so that the inputs do not wait for
        // it.
        init.b_InitDone = true;
        c.info->playerNumber = number;
        return c;
    }
};

TEST(CarPlayerInputs, SteeringThrottleAndDriftFromTheSlots) {
    struct Case {
        const char* name;
        std::vector<KeyCode> held;
        float steer, acceleration;
        CarSteeringDirection steering;
        CarMoveDirection move;
        CarState::CarDrift drift;
    };
    using K = KeyCode;
    // Opposite keys do not cancel out: left beats right and the brake beats the throttle. Drift
    // also needs the throttle to win, so holding the drift key while braking gives none.
    const Case cases[] = {
        {"left and right: left wins", {K::LeftArrow, K::RightArrow}, -1.0f, 0.0f, CarSteeringDirection::Left,
         CarMoveDirection::center, CarState::CarDrift::NoDrift},
        {"throttle and brake: brake wins, no drift", {K::UpArrow, K::DownArrow, K::Space}, 0.0f, -1.0f,
         CarSteeringDirection::Center, CarMoveDirection::backward, CarState::CarDrift::NoDrift},
        {"drift while accelerating", {K::UpArrow, K::Space, K::RightArrow}, 1.0f, 1.0f, CarSteeringDirection::Right,
         CarMoveDirection::forward, CarState::CarDrift::Drift},
    };
    for (const Case& c : cases) {
        Rig rig;
        auto car = rig.MakeCar(0);
        for (K k : c.held) rig.input.PressKey(k);
        // One frame more than a single update, to leave room for the components to start.
        rig.world.StepFrames(2);
        EXPECT_FLOAT_EQ(car.controller->steer, c.steer) << c.name;
        EXPECT_FLOAT_EQ(car.controller->acceleration, c.acceleration) << c.name;
        EXPECT_EQ(car.state->steeringDir, c.steering) << c.name;
        EXPECT_EQ(car.state->moveDir, c.move) << c.name;
        EXPECT_EQ(car.state->carDrift, c.drift) << c.name;
        // With both pedals held the brake decides the current direction, while the last direction
        // still reads forward.
        if (c.move == CarMoveDirection::backward) {
            EXPECT_EQ(car.state->lastMoveDir, CarMoveDirection::forward) << c.name;
        }
        for (K k : c.held) rig.input.ReleaseKey(k);
        rig.world.StepFrame();
        EXPECT_EQ(car.state->carDrift, CarState::CarDrift::NoDrift) << c.name << ": released at once";
    }
}

TEST(CarPlayerInputs, ComputerCarsAndCarsOutsideThePlayersAreLeftAlone) {
    Rig rig;
    PlayerMainMenuSelection selection;
    selection.HowManyPlayer = 1;
    auto& record = rig.world.CreateObject("Selection").AddComponent<InfoRememberMainMenuSelection>();
    // The record keeps a pointer to this selection, so changing the player count further down
    // takes effect on the next frame.
    record.playerMainMenuSelection = &selection;
    auto second = rig.MakeCar(1);
    second.controller->CarMoveParameters(0.3f, 0.7f); // the computer driver's commands
    // W is the throttle in the second player's row. It stays down for the whole test, so any frame
    // in which the inputs drive this car sets the acceleration to 1.
    rig.input.PressKey(KeyCode::W);
    rig.world.StepFrames(2);
    EXPECT_FLOAT_EQ(second.controller->acceleration, 0.7f) << "vehicle 1 of a one-player race is a computer car";
    selection.HowManyPlayer = 2;
    rig.world.StepFrame();
    EXPECT_FLOAT_EQ(second.controller->acceleration, 1.0f);
    second.state->carPlayerType = CarState::CarPlayerType::AI;
    // A value that the held key would overwrite with 1, so finding it unchanged shows that the
    // inputs stayed away. The same value serves for the disabled input below.
    second.controller->acceleration = 0.2f;
    rig.world.StepFrame();
    EXPECT_FLOAT_EQ(second.controller->acceleration, 0.2f);
    second.state->carPlayerType = CarState::CarPlayerType::Human;
    second.driver->isInputEnabled = false;
    rig.world.StepFrame();
    EXPECT_FLOAT_EQ(second.controller->acceleration, 0.2f);
}

TEST(CarPlayerInputs, AStickGivesItsDeflectionAndATouchSlotItsStrength) {
    Rig rig;
    auto car = rig.MakeCar(0);
    auto& left = *rig.inputs.Slot(0, 3);
    auto& right = *rig.inputs.Slot(0, 4);
    // Both directions share one axis and the sign tells them apart. With the left slot set to -1,
    // a reading of -0.6 becomes a left strength of 0.6, which steers by -0.6.
    left._AxisName = right._AxisName = "Joystick1Axis1";
    left._AxisPositiveOrNegative = -1;
    rig.input.SetAxis("Joystick1Axis1", -0.6f);
    rig.world.StepFrames(2);
    EXPECT_FLOAT_EQ(car.controller->steer, -0.6f);
    EXPECT_FLOAT_EQ(car.driver->ReturnLeftInputValue(), 0.6f);
}

TEST(VehicleInputs, PlayerTwosCarRaisesOnlyForPlayerTwosSlotsAndAComputerCarNothing) {
    Rig rig;
    auto one = rig.MakeCar(0);
    auto two = rig.MakeCar(1);
    rig.world.StepFrame();
    for (auto* c : {&one, &two}) {
        while (!c->relay->bInitVehicleInputs()) rig.world.StepFrame();
    }
    int oneUp = 0, twoUp = 0, twoReset = 0, twoCamera = 0;
    // Handlers are added after both relays report that they are ready, so the counts start from
    // zero with the first key press.
    one.relay->DirUpGetKeyPressed.Add([&] { ++oneUp; });
    two.relay->DirUpGetKeyPressed.Add([&] { ++twoUp; });
    two.relay->DirResetUpDown.Add([&] { ++twoReset; });
    two.relay->CameraViewButtonDown.Add([&] { ++twoCamera; });
    rig.input.PressKey(KeyCode::W);
    rig.input.PressKey(KeyCode::M);
    rig.world.StepFrames(3);
    EXPECT_EQ(oneUp, 0);
    // A held direction is raised in each of the three frames, while the camera button is raised
    // once for the press although it stays down.
    EXPECT_EQ(twoUp, 3);
    EXPECT_EQ(twoReset, 0);
    EXPECT_EQ(twoCamera, 1);
    rig.input.ReleaseKey(KeyCode::W);
    // Two frames are needed: the first still sees the slot as held, and the second raises the
    // reset.
    rig.world.StepFrames(2);
    EXPECT_EQ(twoReset, 1) << "the release frame still holds the slot: its edge comes after its events";
    two.state->carPlayerType = CarState::CarPlayerType::AI;
    rig.input.PressKey(KeyCode::W);
    rig.world.StepFrames(2);
    // The count of 3 also shows that the two frames after the release added nothing.
    EXPECT_EQ(twoUp, 3) << "a computer car raises nothing";
}

} // namespace
} // namespace Arcade::Testing
