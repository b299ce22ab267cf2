/*
 * Keeps the settings of the effects together with their running state, which the routines read and
 * write while they play. BoostShakeCam runs its own routines, whereas CameraShake and
 * CameraEnableObj are plain entries in the list of a CameraFx and borrow a component to run
 * theirs. An entry marks itself and the CameraFx as busy when it starts and frees both when it
 * ends.
 */
#pragma once
// Camera effects: the boost shake on a player camera's carrier, and the camera effects list's
// one-axis shakes and timed object displays. All hold still while the framework is paused.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/AnimationCurve.h"
#include "engine/tasks/Routine.h"

namespace Engine {
class Transform;
}

namespace Arcade {

class CameraFx;

class BoostShakeCam : public Engine::Component {
public:
    // True when a cycle may start and false while one runs, which is the state ShakeStop requires.
    bool b_ShakeEnable = true;
    Engine::AnimationCurve animCurveX = Engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 0.0f);
    Engine::AnimationCurve animCurveY = Engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 0.0f);
    // Rates of t per second: at 1 a cycle lasts one second, at 100 a full return takes a hundredth
    // of a second.
    float speedOn = 1.0f, speedOff = 100.0f;
    float amplitudeX = 0.5f, amplitudeY = 0.5f;
    bool loop = true;
    float t = 0.0f;
    // Gates ShakeWithParams alone; ShakeStart looks at b_ShakeEnable instead.
    bool isShakeEnable = true;

    void OnCreate() override;
    void ShakeStart();
    void ShakeStop();
    void ShakeWithParams(float x, float y, float speed);
    void ShakeForceStop();

private:
    Engine::Routine Cycle();
    Engine::Routine Return();
};

struct CameraShake {
    bool b_ShakeEnable = true;
    Engine::AnimationCurve animCurve = Engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 0.0f);
    bool b_ShakeAvailable = false; // true while it runs
    float speed = 2.0f, amplitude = 4.0f, delay = 0.0f;
    void VFXCameraShake(Engine::Component& mono, Engine::Transform& trans, CameraFx& camFx);
};

struct CameraEnableObj {
    Engine::Ref<Engine::SceneObject> obj;
    bool b_Enable = true;
    float duration = 1.0f, delay = 0.0f;
    // True while idle, the reverse of b_ShakeAvailable in CameraShake.
    bool b_Available = true;
    void VFXCameraEnableObj(Engine::Component& mono, CameraFx& camFx);
};

class CameraFx : public Engine::Component {
public:
    struct VFXSequence {
        CameraShake cameraShake;
        CameraEnableObj cameraEnableObj;
    };
    bool SeeInspector = false, moreOptions = false, helpBox = true;
    std::vector<VFXSequence> listVFXSequence;
    bool b_CameraShakeAvailable = true;
    bool b_CameraEnableObjAvailable = true;
};

} // namespace Arcade
