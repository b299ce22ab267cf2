/*
 * Animates menu panels, titles and strips with routines that step a timer t and feed it through a
 * curve into sizes, scales, pivots, alpha or positions. Methods registered by name in OnCreate
 * start or stop these routines, or set a fixed state directly. The title, strip and panel classes
 * report to the page through the flag that PageFlag writes. Each phase resets t first, and t
 * belongs to the object, so two routines running on one object would drive the same timer.
 */
#include "arcade/menus/pages/TitleAnimations.h"

#include <algorithm>

#include "arcade/menus/core/GameMode.h"
#include "arcade/menus/core/Pause.h"
#include "arcade/menus/pages/Pages.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/tasks/Waits.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace Arcade {

namespace {
void PageFlag(bool value) {
    if (InfoPlayerKQ::instance) InfoPlayerKQ::instance->b_IsPageCustomPartInProcess = value;
}
Engine::RectTransform* RectOf(const Engine::Ref<Engine::SceneObject>& obj) {
    return obj ? obj->GetComponent<Engine::RectTransform>() : nullptr;
}
void SetSize(const Engine::Ref<Engine::SceneObject>& obj, float w, float h) {
    if (auto* r = RectOf(obj)) r->SetSizeDelta({w, h});
}
void SetWidth(const Engine::Ref<Engine::SceneObject>& obj, float w) {
    if (auto* r = RectOf(obj)) r->SetSizeDelta({w, r->SizeDelta().y});
}
void SetHeight(const Engine::Ref<Engine::SceneObject>& obj, float h) {
    if (auto* r = RectOf(obj)) r->SetSizeDelta({r->SizeDelta().x, h});
}
void SetScale(const Engine::Ref<Engine::SceneObject>& obj, Engine::Vector3 s) {
    if (obj) obj->GetTransform().SetLocalScale(s);
}
void SetAlpha(const Engine::Ref<Engine::SceneObject>& obj, float a) {
    if (auto* image = obj ? obj->GetComponent<Engine::Image>() : nullptr) {
        Engine::Color c = image->GetColor();
        c.a = a;
        image->SetColor(c);
    }
}
bool Paused() { return PauseManager::IsGamePaused(); }
// One update of a phase of length `length`: false once the phase has run out.
bool Advance(float& t, float length, float factor = 1.0f) {
    // Testing t before the division makes a zero length end the phase at once. At factor 1, a
    // length of 2 adds 0.5 to t per second and so takes about 4 seconds to reach 2, while a length
    // of 1 takes 1 second. The step comes before the caller's loop body, so the last pass sees t /
    // length at 1 or slightly above.
    if (!(t < length)) return false;
    t += Engine::Time::deltaTime() * factor / length;
    return true;
}
} // namespace

void DisText::OnCreate() {
    using R = Engine::MethodRegistry;
    R::Register("NewScale", &DisText::NewScale);
    R::Register("InitScale", &DisText::InitScale);
    R::Register("StopScale", &DisText::StopScale);
    R::Register("BInitTitleScale", &DisText::BInitTitleScale);
}

void DisText::NewScale(float value) { StartRoutine(Grow(value)); }

Engine::Routine DisText::Grow(float value) {
    // Clearing the flag first lets the page move on while the title is still animating.
    PageFlag(false);
    if (disableLeftLineAtTheEnd && rightLine) rightLine->SetActive(true);
    SetAlpha(rightLine, 1.0f);
    // Every update is followed by two frames: the title advances every second frame.
    t = 0.0f;
    while (Advance(t, delay)) {
        co_await Engine::Wait::NextFrame();
        co_await Engine::Wait::NextFrame();
    }
    SetSize(rectGrp, initSizeDelta.x, initSizeDelta.y);
    t = 0.0f;
    // With a curve from 0 to 1 and a value of 300, this phase widens the group from 0 to 300 and
    // the next one from 300 to 600 while rightLine fades out. Only one deltaTime is counted per
    // two frames, so at a steady frame rate each phase takes about twice as long.
    while (Advance(t, scaleSpeed)) {
        SetWidth(rectGrp, scaleCurve.Evaluate(t / scaleSpeed) * value);
        co_await Engine::Wait::NextFrame();
        co_await Engine::Wait::NextFrame();
    }
    t = 0.0f;
    while (Advance(t, scaleSpeed)) {
        const float c = scaleCurve.Evaluate(t / scaleSpeed);
        SetWidth(rectGrp, value + c * value);
        SetAlpha(rightLine, 1.0f - c);
        co_await Engine::Wait::NextFrame();
        co_await Engine::Wait::NextFrame();
    }
}

void DisText::InitScale(float) {
    PageFlag(true);
    StopAllRoutines();
    SetSize(rectGrp, 0.0f, 0.0f);
    PageFlag(false);
}

void DisText::StopScale() {
    PageFlag(true);
    StopAllRoutines();
    PageFlag(false);
}

// Jumps to the width and line alpha that Grow ends on when its curve finishes at 1.
bool DisText::BInitTitleScale(float value) {
    SetWidth(rectGrp, 2.0f * value);
    SetAlpha(rightLine, 0.0f);
    return true;
}

void StripFx::OnCreate() {
    using R = Engine::MethodRegistry;
    R::Register("NewScale", &StripFx::NewScale);
    R::Register("InitScale", &StripFx::InitScale);
    R::Register("StopScale", &StripFx::StopScale);
}

void StripFx::NewScale(float) { StartRoutine(Slide()); }

Engine::Routine StripFx::Slide() {
    Engine::RectTransform* r = RectOf(rect);
    const Engine::Vector2 from{refRectPivot.x, refRectPivot.y};
    const Engine::Vector2 to{targetRectPivot.x, targetRectPivot.y};
    if (r) r->SetPivot(from);
    PageFlag(false);
    t = 0.0f;
    // During a pause the loop keeps yielding frames but t stands still, so the delay resumes where
    // it stopped.
    while (t < delay) {
        if (!Paused()) Advance(t, delay);
        co_await Engine::Wait::NextFrame();
    }
    t = 0.0f;
    while (t < scaleSpeed) {
        if (Paused()) {
            co_await Engine::Wait::NextFrame();
            continue;
        }
        Advance(t, scaleSpeed);
        // The clamp keeps the pivot between its two ends even if the curve overshoots; at c =
        // 0.25, a pivot going from 0 to 1 sits at 0.25.
        const float c = std::clamp(scaleCurve.Evaluate(t / scaleSpeed), 0.0f, 1.0f);
        if ((r = RectOf(rect))) r->SetPivot(from + (to - from) * c);
        co_await Engine::Wait::NextFrame();
        co_await Engine::Wait::NextFrame();
    }
}

void StripFx::InitScale() {
    PageFlag(true);
    StopAllRoutines();
    if (auto* r = RectOf(rect)) r->SetPivot({refRectPivot.x, refRectPivot.y});
    PageFlag(false);
}

void StripFx::StopScale() {
    PageFlag(true);
    StopAllRoutines();
    PageFlag(false);
}

void TTOpening::OnCreate() {
    using R = Engine::MethodRegistry;
    R::Register("InitScale", &TTOpening::InitScale);
    R::Register("BInitTitleScale", &TTOpening::BInitTitleScale);
    R::Register("NewScale", &TTOpening::NewScale);
    R::Register("NewScaleWaitUntilScaleFinished", &TTOpening::NewScaleWaitUntilScaleFinished);
    R::Register("StepTwo", &TTOpening::StepTwo);
}

void TTOpening::InitScale() {
    PageFlag(true);
    StopAllRoutines();
    SetSize(rectGrp, 500.0f, 0.0f);
    SetScale(rectTime, {1.0f, 1.0f, 0.0f});
    SetScale(rectName, {1.0f, 1.0f, 0.0f});
    // Stopping Open while it holds the page skips the clearing at its end, so the flag has to be
    // lowered here or it would stay raised.
    PageFlag(false);
}

bool TTOpening::BInitTitleScale() {
    SetSize(rectGrp, 500.0f, 355.0f);
    SetScale(rectTime, {1.0f, 1.0f, 0.0f});
    SetScale(rectName, {1.0f, 1.0f, 0.0f});
    return true;
}

void TTOpening::NewScale(float) { StartRoutine(Open(false)); }
void TTOpening::NewScaleWaitUntilScaleFinished(float) { StartRoutine(Open(true)); }

Engine::Routine TTOpening::Open(bool holdPage) {
    // Held, the page waits for the panel to open.
    PageFlag(holdPage);
    t = 0.0f;
    while (Advance(t, delay)) co_await Engine::Wait::NextFrame();
    // A height of 1 gives a thin strip that widens to 500 before the next phase opens it to 355;
    // with the curve at 0.5 that is 250 wide, then 177.5 high.
    SetSize(rectGrp, 0.0f, 1.0f);
    t = 0.0f;
    while (Advance(t, scaleSpeed)) {
        SetWidth(rectGrp, scaleCurve.Evaluate(t / scaleSpeed) * 500.0f);
        co_await Engine::Wait::NextFrame();
    }
    t = 0.0f;
    while (Advance(t, scaleSpeed)) {
        SetHeight(rectGrp, scaleCurve.Evaluate(t / scaleSpeed) * 355.0f);
        co_await Engine::Wait::NextFrame();
    }
    PageFlag(false);
}

void TTOpening::StepTwo() { StartRoutine(Two()); }

Engine::Routine TTOpening::Two() {
    PageFlag(false);
    t = 0.0f;
    while (Advance(t, delay)) co_await Engine::Wait::NextFrame();
    t = 0.0f;
    while (Advance(t, scaleSpeed)) {
        SetHeight(rectGrp2, 180.0f - scaleCurve.Evaluate(t / scaleSpeed) * 180.0f);
        co_await Engine::Wait::NextFrame();
    }
    t = 0.0f;
    while (Advance(t, scaleSpeed)) {
        SetWidth(rectGrp2, 355.0f - scaleCurve.Evaluate(t / scaleSpeed) * 355.0f);
        co_await Engine::Wait::NextFrame();
    }
    // Three starts only when Two has finished with t, so the two never step the timer together.
    StartRoutine(Three());
}

Engine::Routine TTOpening::Three() {
    t = 0.0f;
    while (Advance(t, delay)) co_await Engine::Wait::NextFrame();
    SetScale(rectTime, {1.0f, 1.0f, 0.0f});
    SetScale(rectName, {1.0f, 1.0f, 0.0f});
    // rectTime finishes growing before rectName starts. For a curve from 0 to 1 the scale runs
    // from 1 to 1.3 (1.15 at 0.5), and each target keeps its last scale when its phase ends.
    for (Engine::Ref<Engine::SceneObject>* target : {&rectTime, &rectName}) {
        t = 0.0f;
        while (Advance(t, scaleSpeed)) {
            const float k = 1.0f + 0.3f * scaleCurve.Evaluate(t / scaleSpeed);
            SetScale(*target, {k, k, 0.0f});
            co_await Engine::Wait::NextFrame();
        }
    }
    // Squeezed to zero width before it is activated, so the line cannot show at full width for a
    // frame.
    SetScale(line, {0.0f, 1.0f, 0.0f});
    if (line) line->SetActive(true);
    t = 0.0f;
    while (Advance(t, scaleSpeed)) {
        SetScale(line, {scaleCurve.Evaluate(t / scaleSpeed), 1.0f, 0.0f});
        co_await Engine::Wait::NextFrame();
    }
    t = 0.0f;
    // The factor halves each step, so this phase lasts twice as long as the others with the same
    // scaleSpeed.
    while (Advance(t, scaleSpeed, 0.5f)) {
        SetHeight(rectGrp3, 200.0f + scaleCurve.Evaluate(t / scaleSpeed) * 200.0f);
        co_await Engine::Wait::NextFrame();
    }
    MenuSelection::Select(btnPlayAgain.Get());
    PageFlag(false);
}

void UITranslation::OnCreate() { Engine::MethodRegistry::Register("RectTranslation", &UITranslation::RectTranslation); }

void UITranslation::Start() {
    // Applied even without bAutoStart, so the object already sits at its start position when
    // RectTranslation is called.
    if (rect && posStart) rect->GetTransform().SetLocalPosition(posStart->GetTransform().LocalPosition());
    if (bAutoStart) StartRoutine(Glide());
}

void UITranslation::RectTranslation() {
    // An earlier glide has to stop first, or both would advance the same t.
    StopAllRoutines();
    StartRoutine(Glide());
}

Engine::Routine UITranslation::Glide() {
    for (;;) {
        t = 0.0f;
        while (t < loopDuration) {
            if (!Paused()) {
                Advance(t, loopDuration);
                if (rect && posStart && posEnd) {
                    const float c = std::clamp(curve.Evaluate(t), 0.0f, 1.0f);
                    const Engine::Vector3 a = posStart->GetTransform().LocalPosition();
                    const Engine::Vector3 b = posEnd->GetTransform().LocalPosition();
                    rect->GetTransform().SetLocalPosition(a + (b - a) * c);
                }
            }
            co_await Engine::Wait::NextFrame();
        }
        // bLoop is read only at the end of a pass, so clearing it lets the current glide finish.
        if (!bLoop) co_return;
    }
}

} // namespace Arcade
