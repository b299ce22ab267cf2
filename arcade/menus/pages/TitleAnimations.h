#pragma once
// Small animations of the menu screens: a title whose underline grows and slides, a strip whose
// pivot slides, the time-trial result panel's opening in three stages, and a widget gliding between
// two anchors. Each phase of length L advances a clock t by frame time / L while t < L and reads
// its curve at t / L.
#include "arcade/menus/core/CallMethods_Pc.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace Arcade {

class DisText : public Engine::Component {
public:
    float scaleSpeed = 0.5f;
    float delay = 0.0f;
    Engine::AnimationCurve scaleCurve = Engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
    float t = 0.0f;
    Engine::Ref<Engine::SceneObject> rectGrp; // carries the rectangle
    Engine::Vector2 initSizeDelta{0.0f, 0.0f};
    bool disableLeftLineAtTheEnd = false;
    Engine::Ref<Engine::SceneObject> rightLine; // carries the picture

    void OnCreate() override;
    void NewScale(float value);
    void InitScale(float value);
    void StopScale();
    bool BInitTitleScale(float value);

private:
    Engine::Routine Grow(float value);
};

class StripFx : public Engine::Component {
public:
    float scaleSpeed = 0.5f;
    float delay = 0.0f;
    Engine::AnimationCurve scaleCurve = Engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
    float t = 0.0f;
    Engine::Ref<Engine::SceneObject> rect;
    Engine::Vector3 refRectPivot{0.0f, 0.0f, 0.0f};
    Engine::Vector3 targetRectPivot{0.0f, 0.0f, 0.0f};

    void OnCreate() override;
    void NewScale(float value);
    void InitScale();
    void StopScale();

private:
    Engine::Routine Slide();
};

class TTOpening : public Engine::Component {
public:
    float scaleSpeed = 0.5f;
    float delay = 0.0f;
    Engine::AnimationCurve scaleCurve = Engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
    float t = 0.0f;
    Engine::Ref<Engine::SceneObject> rectGrp, rectGrp2, rectGrp3, btnPlayAgain, rectTime, rectName, line;
    Engine::Vector2 initSizeDelta{0.0f, 0.0f};

    void OnCreate() override;
    void InitScale();
    bool BInitTitleScale();
    void NewScale(float value);
    void NewScaleWaitUntilScaleFinished(float value);
    void StepTwo();

private:
    Engine::Routine Open(bool holdPage);
    Engine::Routine Two();
    Engine::Routine Three();
};

class UITranslation : public Engine::Component {
public:
    Engine::Ref<Engine::SceneObject> rect, posStart, posEnd;
    Engine::AnimationCurve curve = Engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
    bool bLoop = true;
    float loopDuration = 1.0f;
    bool bAutoStart = true;
    // The glide's clock, read by tests.
    float t = 0.0f;

    void OnCreate() override;
    void Start() override;
    void RectTranslation();

private:
    Engine::Routine Glide();
};

} // namespace Arcade
