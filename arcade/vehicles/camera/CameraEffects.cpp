/*
 * Plays each effect as a routine. Shakes advance t from 0 to 1 and write a local position from
 * their curves, while displays switch an object on for a time. BoostShakeCam keeps its own state:
 * Cycle plays the curves, Return brings the offset back to zero, and starting either one stops the
 * other first. The list entries keep theirs in availability flags, which refuse a second start
 * until the routine has ended.
 */
#include "arcade/vehicles/camera/CameraEffects.h"

#include "arcade/menus/core/Pause.h"
#include "engine/core/MethodRegistry.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Math.h"
#include "engine/tasks/Waits.h"

namespace Arcade {

using Engine::Math;

namespace {
bool Paused() { return PauseManager::instance && PauseManager::instance->Bool_IsGamePaused; }

// Seconds of unpaused time.
Engine::Routine Delay(float seconds) {
    float c = 0.0f;
    while (c < seconds) {
        if (!Paused()) c = Math::MoveTowards(c, seconds, Engine::Time::deltaTime());
        // The second test ends the wait in the frame that completes it; with zero or negative
        // seconds there is no wait at all.
        if (c < seconds) co_await Engine::Wait::NextFrame();
    }
}
} // namespace

void BoostShakeCam::OnCreate() {
    using R = Engine::MethodRegistry;
    R::Register("ShakeStart", &BoostShakeCam::ShakeStart);
    R::Register("ShakeStop", &BoostShakeCam::ShakeStop);
    R::Register("ShakeForceStop", &BoostShakeCam::ShakeForceStop);
}

void BoostShakeCam::ShakeStart() {
    if (!b_ShakeEnable) return;
    StopAllRoutines();
    t = 0.0f;
    StartRoutine(Cycle());
}

void BoostShakeCam::ShakeStop() {
    if (b_ShakeEnable) return;
    StopAllRoutines();
    StartRoutine(Return());
}

// New speed and amplitudes show even in a running cycle, since Cycle reads them each frame;
// ShakeStart then declines to restart it.
void BoostShakeCam::ShakeWithParams(float x, float y, float speed) {
    if (!isShakeEnable) return;
    speedOn = speed;
    amplitudeX = x;
    amplitudeY = y;
    ShakeStart();
}

// Unlike ShakeStop, this also works after a cycle that did not loop, when b_ShakeEnable is already
// true again.
void BoostShakeCam::ShakeForceStop() {
    StopAllRoutines();
    StartRoutine(Return());
}

Engine::Routine BoostShakeCam::Cycle() {
    b_ShakeEnable = false;
    // The exact comparison is reached because MoveTowards lands on its target instead of passing
    // it.
    while (t != 1.0f) {
        if (!Paused()) {
            t = Math::MoveTowards(t, 1.0f, Engine::Time::deltaTime() * speedOn);
            GetTransform().SetLocalPosition({amplitudeX * animCurveX.Evaluate(t), amplitudeY * animCurveY.Evaluate(t), 0.0f});
        }
        co_await Engine::Wait::NextFrame();
    }
    b_ShakeEnable = true;
    // The next cycle starts from this routine's last frame; the handle of this one then ends.
    if (loop) ShakeStart();
}

Engine::Routine BoostShakeCam::Return() {
    b_ShakeEnable = true;
    const Engine::Vector3 from = GetTransform().LocalPosition();
    while (t != 0.0f) {
        if (!Paused()) {
            // Scaling the starting offset by t brings both to zero together. At the default
            // speedOff of 100, a frame of 1/60 s takes t from 1 to 0 in one step.
            t = Math::MoveTowards(t, 0.0f, Engine::Time::deltaTime() * speedOff);
            GetTransform().SetLocalPosition({t * from.x, t * from.y, 0.0f});
        }
        co_await Engine::Wait::NextFrame();
    }
}

namespace {
// Holds the entry by reference, so the entry must stay in place until the routine ends. The
// transform and the list component are tested before use because they may be gone by then.
Engine::Routine ShakeRoutine(CameraShake& shake, Engine::Ref<Engine::Transform> trans, Engine::Ref<CameraFx> camFx) {
    co_await Delay(shake.delay);
    float t = 0.0f;
    while (t != 1.0f) {
        if (!Paused()) {
            t = Math::MoveTowards(t, 1.0f, Engine::Time::deltaTime() * shake.speed);
            if (trans) trans->SetLocalPosition({shake.amplitude * shake.animCurve.Evaluate(t), 0.0f, 0.0f});
        }
        co_await Engine::Wait::NextFrame();
    }
    // The two flags run opposite ways: false means idle on the entry, true means idle on CameraFx.
    shake.b_ShakeAvailable = false;
    if (camFx) camFx->b_CameraShakeAvailable = true;
    co_await Engine::Wait::NextFrame();
}

Engine::Routine DisplayRoutine(CameraEnableObj& entry, Engine::Ref<CameraFx> camFx) {
    co_await Delay(entry.delay);
    if (entry.obj) entry.obj->SetActive(true);
    co_await Delay(entry.duration);
    // The object is tested again because it may have been destroyed during the wait; the flags
    // below are restored either way.
    if (entry.obj) entry.obj->SetActive(false);
    entry.b_Available = true;
    if (camFx) camFx->b_CameraEnableObjAvailable = true;
    co_await Engine::Wait::NextFrame();
}
} // namespace

void CameraShake::VFXCameraShake(Engine::Component& mono, Engine::Transform& trans, CameraFx& camFx) {
    if (b_ShakeAvailable) return;
    camFx.b_CameraShakeAvailable = false;
    b_ShakeAvailable = true;
    mono.StartRoutine(ShakeRoutine(*this, Engine::Ref<Engine::Transform>(&trans), Engine::Ref<CameraFx>(&camFx)));
}

void CameraEnableObj::VFXCameraEnableObj(Engine::Component& mono, CameraFx& camFx) {
    if (!b_Available) return;
    camFx.b_CameraEnableObjAvailable = false;
    b_Available = false;
    mono.StartRoutine(DisplayRoutine(*this, Engine::Ref<CameraFx>(&camFx)));
}

} // namespace Arcade
