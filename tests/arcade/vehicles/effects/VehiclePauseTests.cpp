// A car's pause and resume through the framework's pause manager.
#include <gtest/gtest.h>

#include "arcade/menus/core/Pause.h"
#include "arcade/vehicles/effects/VehiclePause.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "tests/support/PhysicsTestContext.h"

namespace Arcade::Testing {
namespace {

using Engine::Vector3;

// Checks that a car's body freezes and comes back when the pause manager pauses and resumes the
// game. The manager raises its pause and resume events, the car's pause component answers by
// running its lists of named calls, and the assistant carries them out on the rigidbody. Step
// builds one such call by method name. PauseRig wires the parts and steps once, because the
// component subscribes when it starts.
MethodsList Step(Engine::SceneObject& obj, const char* op) {
    MethodsList e;
    e.obj = Engine::Ref<Engine::SceneObject>(&obj);
    e.scriptRef = "VehiclePrefabPauseAssistant";
    e.methodInfoName = op;
    return e;
}

// The context is declared first because the other members are created in it, and the body is
// fetched from the box that CreateBox has built.
struct PauseRig {
    Engine::Testing::PhysicsTestContext ctx;
    PauseManager& manager = ctx.CreateObject("Pause").AddComponent<PauseManager>();
    Engine::SceneObject& car = ctx.CreateBox("Car", {0.0f, 5.0f, 0.0f}, {1.0f, 1.0f, 2.0f}, 1000.0f);
    Engine::Rigidbody& rb = *car.GetComponent<Engine::Rigidbody>();
    VehiclePrefabPause& pause = car.AddComponent<VehiclePrefabPause>();
    VehiclePrefabPauseAssistant& assistant = car.AddComponent<VehiclePrefabPauseAssistant>();

    explicit PauseRig(bool withLists = true) {
        // The entry at index 0, which the calls with 0 in Pause and Resume refer to.
        manager.listOfPause.push_back({"Race", {}, {}});
        rb.SetUseGravity(false);
        // Without drag or gravity the speed stays constant, so the velocity after a resume can be
        // compared with the one before the pause.
        rb.SetDrag(0.0f);
        assistant.vRb = Engine::Ref<Engine::Rigidbody>(&rb);
        if (withLists) {
            pause.PauseMethodsList = {Step(car, "PauseVehicle"), Step(car, "PauseMovement")};
            // Undoes the pause in reverse: movement was stopped last and is released first.
            pause.UnPauseMethodsList = {Step(car, "UnpauseMovement"), Step(car, "UnPauseVehicle")};
        }
        ctx.SimulateSingleStep(); // the pause component subscribes when it starts
    }
    void Pause() {
        manager.bPauseGame_Bool_IsGamePaused();
        manager.PauseGame(0);
    }
    void Resume() {
        // The mirror of Pause: there the flag is set before the events go out, here it is cleared
        // after them.
        manager.UnpauseGame(0);
        manager.UnpauseGame_Bool_IsGamePaused();
    }
};

TEST(VehiclePause, ADrivingCarFreezesAndComesBackWithItsExactMotion) {
    PauseRig rig;
    rig.rb.SetVelocity({0.0f, 0.0f, 30.0f});
    rig.ctx.Simulate(0.5f);
    // Taken after half a second of driving, so the comparison uses what the simulation really held
    // and not the 30 that was set.
    const Vector3 before = rig.rb.Velocity();
    rig.Pause();
    rig.ctx.Simulate(1.0f);
    EXPECT_TRUE(rig.rb.IsKinematic());
    EXPECT_EQ(rig.rb.Velocity(), Vector3());
    // Measured after a second of pause and compared after another, so any drift while frozen would
    // show.
    const Vector3 frozenAt = rig.car.GetTransform().Position();
    rig.ctx.Simulate(1.0f);
    EXPECT_EQ(rig.car.GetTransform().Position(), frozenAt);
    rig.Resume();
    rig.ctx.SimulateSingleStep();
    EXPECT_FALSE(rig.rb.IsKinematic());
    EXPECT_EQ(rig.assistant.remVelocity, before);
    EXPECT_FLOAT_EQ(rig.rb.Velocity().z, before.z) << "the velocity is given back to the last bit";
}

TEST(VehiclePause, AKinematicCarStaysKinematicAndEmptyListsDoNothing) {
    PauseRig rig;
    // The body is kinematic before the pause, so resuming must restore the earlier setting and not
    // simply switch kinematic off.
    rig.rb.SetIsKinematic(true);
    rig.Pause();
    rig.ctx.Simulate(0.2f);
    rig.Resume();
    rig.ctx.Simulate(0.2f);
    EXPECT_TRUE(rig.rb.IsKinematic());

    // With empty lists the events still reach the component but call nothing, so the body keeps
    // moving at 12 while the game is paused.
    PauseRig bare(false);
    bare.rb.SetVelocity({0.0f, 0.0f, 12.0f});
    bare.Pause();
    bare.ctx.Simulate(0.2f);
    EXPECT_FALSE(bare.rb.IsKinematic());
    EXPECT_FLOAT_EQ(bare.rb.Velocity().z, 12.0f);
}

TEST(VehiclePause, ADestroyedCarLeavesThePauseManager) {
    PauseRig rig;
    EXPECT_EQ(rig.manager.OnPause.size(), 1u);
    Engine::Object::Destroy(&rig.car);
    // The car goes away in this step, and its handlers must leave both lists or the manager would
    // call into a destroyed component. The rig's references to the car and its parts must not be
    // used from here on.
    rig.ctx.SimulateSingleStep();
    EXPECT_TRUE(rig.manager.OnPause.empty());
    EXPECT_TRUE(rig.manager.OnUnPause.empty());
    rig.Pause(); // nothing left to call
}

} // namespace
} // namespace Arcade::Testing
