/*
 * Splits the work between two clocks: the physics step detects standing still and applies the
 * push, while the frame update times the run and ends it. They share runActive_ and TakingReverse,
 * and the driver component stays disabled from the start of the run until Update finishes it.
 */
#include "race/ai/ReverseWhenStuck.h"

#include "engine/core/Time.h"
#include "engine/math/Math.h"
#include "engine/physics/Rigidbody.h"
#include "race/ai/AiCarContrtoller.h"

namespace Dorvex {

void ReverseWhenStuck::OnCreate() {
    if (!aiCarController) aiCarController = GetComponent<AiCarContrtoller>();
    if (!rb) rb = GetComponent<Engine::Rigidbody>();
}

void ReverseWhenStuck::PhysicsStep() {
    Engine::Rigidbody* body = rb.Get();
    AiCarContrtoller* driver = aiCarController.Get();
    if (!body || !driver) return;
    const float dt = Engine::Time::fixedDeltaTime();
    velocity = body->Velocity().Magnitude();
    // One step at or above the threshold clears the count, so the slow time has to be unbroken.
    if (velocity < minVelocityToReverse) timeToStartReverse += dt;
    else timeToStartReverse = 0.0f;
    if (timeToStartReverse > reverseStartTime && !runActive_) {
        runActive_ = true;
        runElapsed_ = 0.0f;
        timeToStartReverse = 0.0f;
        // The run's first resumption happens at once, as a routine runs up to its first wait.
        TakingReverse = true;
        driver->SetEnabled(false);
    }
    if (TakingReverse) {
        driver->carVelocity = GetTransform().InverseTransformDirection(body->Velocity());
        driver->UpdateWheelVisuals();
        // The curve is read at a hundredth of the forward speed, regardless of sign: at -5 it is
        // sampled at 0.05.
        speedValue = driver->accelerationForce * dt * 1000.0f *
                     driver->ReverseCurve.Evaluate(Engine::Math::Abs(driver->carVelocity.z) / 100.0f);
        Engine::Transform* gc = groundCheck ? groundCheck.Get() : driver->groundCheck.Get();
        Engine::Vector3 at = gc ? gc->Position() : GetTransform().Position();
        Engine::Vector3 forward = gc ? gc->Forward() : GetTransform().Forward();
        body->AddForceAtPosition(-forward * speedValue, at);
    }
}

void ReverseWhenStuck::Update() {
    if (!runActive_) return;
    runElapsed_ += Engine::Time::deltaTime();
    if (runElapsed_ < reverseTime) {
        TakingReverse = true;
        // Repeated each frame of the run, so a driver enabled elsewhere meanwhile is switched off
        // again.
        if (AiCarContrtoller* d = aiCarController.Get()) d->SetEnabled(false);
        return;
    }
    runActive_ = false;
    TakingReverse = false;
    if (AiCarContrtoller* d = aiCarController.Get()) d->SetEnabled(true);
    // Slow steps during the run were counted too; clearing them demands a full new wait before
    // another run.
    timeToStartReverse = 0.0f;
}

} // namespace Dorvex
