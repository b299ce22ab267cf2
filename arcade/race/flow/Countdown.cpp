/*
 * Runs the race countdown as a routine that fires one event per step, and holds the operations
 * such events call by registered name. Countdown::BCountdown starts the routine and returns at
 * once, so progress is read from b_IsCountdownEnded, which stays false until the closing events
 * have been called. CountdownAssistant animates texts, squares and canvas groups in routines of
 * their own, which the countdown does not wait for. CamDuringCoundown steps through a list of
 * methods, holding on each until it answers true, and StartLight turns a list number into events
 * that colour a material.
 */
#include "arcade/race/flow/Countdown.h"

#include <algorithm>

#include "arcade/menus/core/LanguageManager.h"
#include "arcade/menus/core/Pause.h"
#include "arcade/menus/core/VehicleSide.h"
#include "arcade/race/flow/SceneStepsManager.h"
#include "arcade/race/hud/RaceInterface.h"
#include "arcade/vehicles/car/RaceLinks.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/log/Debug.h"
#include "engine/math/Color.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/tasks/Waits.h"
#include "engine/ui/CanvasGroup.h"

namespace Arcade {

Engine::Ref<Countdown> Countdown::instance;
Engine::Ref<CamDuringCoundown> CamDuringCoundown::instance;

// Registration comes before the instance check, so a second Countdown registers too but takes over
// neither the instance nor the race link.
void Countdown::OnCreate() {
    RegisterOperations();
    if (instance) return;
    instance = Engine::Ref<Countdown>(this);
    // The grid's cars rev while the countdown runs.
    RaceLinks::Current().countdownRunning = [] { return Countdown::instance && !Countdown::instance->b_IsCountdownEnded; };
}

void Countdown::OnDestroy() {
    // A Countdown that never became the instance must not clear the link that the real one
    // installed.
    if (instance.Get() != this) return;
    instance = {};
    RaceLinks::Current().countdownRunning = nullptr;
}

void Countdown::RegisterOperations() {
    Engine::MethodRegistry::Register("BCountdown", &Countdown::BCountdown);
    Engine::MethodRegistry::Register("CallNextGameModeStep", &Countdown::CallNextGameModeStep);
    Engine::MethodRegistry::Register("SplitsreenInit", &Countdown::SplitsreenInit);
}

bool Countdown::BCountdown(int countdownID) {
    // A running countdown answers before the id is looked at, so a second call neither restarts it
    // nor logs a bad id.
    if (!b_IsCountdownEnded) return true;
    if (countdownID < 0 || countdownID >= static_cast<int>(multiListCorvuEvents.size())) {
        CallMethods_Pc::LogOnce("Countdown: there is no countdown list " + std::to_string(countdownID));
        return true;
    }
    StartRoutine(CountdownRoutine(countdownID));
    return true;
}

void Countdown::CallNextGameModeStep() {
    if (SceneStepsManager* steps = SceneStepsManager::instance.Get()) steps->NextStep(SceneStepsManager::kKeep, SceneStepsManager::kKeep);
}

int Countdown::AddCountdownStartAction(std::function<void()> handler) {
    // Ids start at 1 and only grow, so a removed handler's id is not handed out again.
    startActions_.emplace_back(++lastAction_, std::move(handler));
    return lastAction_;
}

void Countdown::RemoveCountdownStartAction(int id) {
    std::erase_if(startActions_, [id](const auto& a) { return a.first == id; });
}

// Each step lasts its StepDuration rounded up to whole frames, plus one more frame. With a
// duration of 1 and frames of 0.25 s, t falls through 0.75, 0.5 and 0.25 to 0 in four frames, and
// a fifth passes before the next event. A duration of 0 still takes one frame.
Engine::Routine Countdown::CountdownRoutine(int countdownID) {
    // Lowered before the handlers run, so a BCountdown call made from one of them does not start a
    // second countdown.
    b_IsCountdownEnded = false;
    // A handler may remove itself: call a copy.
    const auto actions = startActions_;
    for (const auto& action : actions)
        if (action.second) action.second();
    SplitsreenInit();
    // SplitsreenInit has just set this flag, so the wait ends at its first check unless something
    // clears the flag again.
    co_await Engine::Wait::Until([this] { return bSplitscreenInit; });
    const std::size_t steps = multiListCorvuEvents[static_cast<std::size_t>(countdownID)].corvuEventsList.size();
    for (std::size_t i = 0; i < steps; ++i) {
        // The list is looked up again in each round and not read after a wait; only the copied t
        // is carried across frames.
        const EventParams& list = multiListCorvuEvents[static_cast<std::size_t>(countdownID)];
        // Counted from the step's own frame, on scaled time; the pause does not hold it.
        float t = list.StepDuration;
        callMethods.Call_A_Method(list.corvuEventsList[i]);
        while (t > 0.0f) {
            t -= Engine::Time::deltaTime();
            co_await Engine::Wait::NextFrame();
        }
        co_await Engine::Wait::NextFrame();
    }
    const EventParams& list = multiListCorvuEvents[static_cast<std::size_t>(countdownID)];
    // Copied before the closing events run, so the call below does not depend on what they do to
    // the list.
    const auto after = list.ActionAfterCountdown;
    callMethods.Call_A_Method(list.corvuEventsAfterCountdown);
    if (after) after(countdownID);
    // Raised only after the closing events and the action, so neither of them can start another
    // countdown directly through BCountdown.
    b_IsCountdownEnded = true;
    co_await Engine::Wait::NextFrame();
}

// --- the operations the countdown's events call -----------------------------------------------

void CountdownAssistant::RegisterOperations() {
    Engine::MethodRegistry::Register("Step3", &CountdownAssistant::Step3);
    Engine::MethodRegistry::Register("Step2", &CountdownAssistant::Step2);
    Engine::MethodRegistry::Register("Step1", &CountdownAssistant::Step1);
    Engine::MethodRegistry::Register("StepGO", &CountdownAssistant::StepGO);
    Engine::MethodRegistry::Register("StepEmptyText", &CountdownAssistant::StepEmptyText);
    Engine::MethodRegistry::Register("StepCongratulation", &CountdownAssistant::StepCongratulation);
    Engine::MethodRegistry::Register("SquareAnim", &CountdownAssistant::SquareAnim);
    Engine::MethodRegistry::Register("SquareAnimRect", &CountdownAssistant::SquareAnimRect);
    Engine::MethodRegistry::Register("SquareScaleZero", &CountdownAssistant::SquareScaleZero);
    Engine::MethodRegistry::Register("FadeInCanvasAlpha", &CountdownAssistant::FadeInCanvasAlpha);
    Engine::MethodRegistry::Register("PlayAudioClip", &CountdownAssistant::PlayAudioClip);
    Engine::MethodRegistry::Register("StartLightNextStep", &CountdownAssistant::StartLightNextStep);
}

void CountdownAssistant::Start() {
    CanvasInGameTag* tag = CanvasInGameTag::instance.Get();
    if (!tag) return;
    // The canvas list must hold square, text, square, text in this order. A short list gives empty
    // references, which the operations below skip.
    const auto at = [tag](std::size_t i) { return i < tag->objList.size() ? tag->objList[i] : Engine::Ref<Engine::SceneObject>(); };
    SquareP1 = at(0);
    txtCountdownP1 = at(1);
    SquareP2 = at(2);
    txtCountdownP2 = at(3);
}

void CountdownAssistant::ShowText(int PlayerNumber, int entry) {
    // Player 0 gets the first text and any other number the second.
    ShowTextOn(PlayerNumber == 0 ? txtCountdownP1.Get() : txtCountdownP2.Get(), entry);
}

void CountdownAssistant::ShowTextOn(Engine::SceneObject* text, int entry) {
    if (!text) return;
    auto* current = text->GetComponent<CurrentText>();
    LanguageManager* texts = LanguageManager::instance.Get();
    // Without a language manager the text is set to an empty string. An object without CurrentText
    // keeps its content but is still animated.
    if (current) current->DisplayTextComponent(text, texts ? texts->String_ReturnText(0, entry) : std::string(), false);
    StartRoutine(TextAnimation(Engine::Ref<Engine::SceneObject>(text)));
}

void CountdownAssistant::StepCongratulation(Engine::SceneObject* txtCountdown) { ShowTextOn(txtCountdown, 181); }

// Numbers other than 0 and 1 do nothing here, while SquareScaleZero treats everything except 1 as
// the first player.
void CountdownAssistant::SquareAnim(int PlayerNumber) {
    if (PlayerNumber == 0) SquareAnimRect(SquareP1.Get());
    else if (PlayerNumber == 1) SquareAnimRect(SquareP2.Get());
}

void CountdownAssistant::SquareAnimRect(Engine::SceneObject* Square) {
    if (Square) StartRoutine(SquareAnimation(Engine::Ref<Engine::SceneObject>(Square)));
}

void CountdownAssistant::SquareScaleZero(int PlayerNumber) {
    Engine::SceneObject* square = PlayerNumber == 1 ? SquareP2.Get() : SquareP1.Get();
    if (square) square->GetTransform().SetLocalScale(Engine::Vector3::zero);
}

void CountdownAssistant::FadeInCanvasAlpha(Engine::SceneObject* obj) {
    auto* group = obj ? obj->GetComponent<Engine::CanvasGroup>() : nullptr;
    if (group) StartRoutine(CanvasFade(Engine::Ref<Engine::CanvasGroup>(group)));
}

void CountdownAssistant::PlayAudioClip(int aClipID) { VehicleSide::Get().PlaySfx(aClipID, 1.0f); }

void CountdownAssistant::StartLightNextStep(int step) {
    // Several lights may share id 0, and all of them get the step. A light with no list for that
    // step ignores it.
    for (StartLight* light : Engine::Object::FindAllInScene<StartLight>())
        if (light->id == 0) light->StartEventList(step);
}

// Scales the text along animCurve for one second and then hides it at scale zero. Time stands
// still during a pause, so the text stays at its present size. The end is tested one frame late:
// with frames of 0.4 s the curve is read at 0.4, 0.8 and 1.2 before the text vanishes.
Engine::Routine CountdownAssistant::TextAnimation(Engine::Ref<Engine::SceneObject> text) {
    float t = 0.0f;
    for (;;) {
        // The text can be destroyed during any wait, so the reference is tested again each frame
        // before use.
        if (!text) co_return;
        if (t >= 1.0f) {
            text->GetTransform().SetLocalScale(Engine::Vector3::zero);
            co_return;
        }
        if (!PauseManager::IsGamePaused()) {
            t += Engine::Time::deltaTime();
            const float s = animCurve.Evaluate(t);
            text->GetTransform().SetLocalScale({s, s, 0.0f});
        }
        co_await Engine::Wait::NextFrame();
    }
}

Engine::Routine CountdownAssistant::SquareAnimation(Engine::Ref<Engine::SceneObject> square) {
    // An inactive square would not show however it was scaled, so it is switched on first. It
    // stays active at the end, with scale zero.
    if (!square->ActiveInHierarchy()) square->SetActive(true);
    float t = 0.0f;
    for (;;) {
        if (!square) co_return;
        if (t >= 1.0f) {
            square->GetTransform().SetLocalScale(Engine::Vector3::zero);
            co_return;
        }
        // Unlike the text, the square does not look at the pause manager; its time simply follows
        // deltaTime.
        t += Engine::Time::deltaTime();
        const float s = animCurve2.Evaluate(t);
        square->GetTransform().SetLocalScale({s, s, 0.0f});
        co_await Engine::Wait::NextFrame();
    }
}

// Raises alpha from 0 to 1 in one second, holding it during a pause. The clamp matters on the last
// frame, where t may pass 1: 0.99 plus 0.02 still gives alpha 1. The routine ends quietly if the
// group goes away.
Engine::Routine CountdownAssistant::CanvasFade(Engine::Ref<Engine::CanvasGroup> group) {
    float t = 0.0f;
    while (group && t < 1.0f) {
        if (!PauseManager::IsGamePaused()) t += Engine::Time::deltaTime();
        group->SetAlpha(std::min(t, 1.0f));
        co_await Engine::Wait::NextFrame();
    }
}

// --- the pre-race camera -------------------------------------------------------------------------

void CamDuringCoundown::OnCreate() {
    Engine::MethodRegistry::Register("BVehiclePresentationCountdown", &CamDuringCoundown::BVehiclePresentationCountdown);
    if (!instance) {
        instance = Engine::Ref<CamDuringCoundown>(this);
        return;
    }
    // A second camera component removes its whole scene object, not just itself, so the first one
    // stays the instance.
    if (instance.Get() != this) Engine::Object::Destroy(&GetSceneObject());
}

void CamDuringCoundown::OnDestroy() {
    if (instance.Get() == this) instance = {};
}

bool CamDuringCoundown::BVehiclePresentationCountdown(int listID) {
    if (listID < 0 || listID >= static_cast<int>(multiMethodsList.size())) {
        CallMethods_Pc::LogOnce("Pre-race camera: there is no presentation list " + std::to_string(listID));
        return true;
    }
    // The caller gets true while the presentation is still running, so the answer does not mean
    // that it has ended.
    StartRoutine(VehiclePresentationCountdownRoutine(listID));
    return true;
}

Engine::Routine CamDuringCoundown::VehiclePresentationCountdownRoutine(int listID) {
    // The number of methods is fixed here. Each one is called again every frame until it answers
    // true, so a method that never does holds up the rest of the list.
    const std::size_t n = multiMethodsList[static_cast<std::size_t>(listID)].methodsList.size();
    for (std::size_t i = 0; i < n; ++i) {
        const MethodList& list = multiMethodsList[static_cast<std::size_t>(listID)].methodsList;
        while (!callMethods.Call_BoolMethod_CheckIfReturnTrue(list, static_cast<int>(i))) co_await Engine::Wait::NextFrame();
    }
}

// --- start lights ----------------------------------------------------------------------------------

void StartLight::RegisterOperations() {
    Engine::MethodRegistry::Register("StartEventList", &StartLight::StartEventList);
    Engine::MethodRegistry::Register("Gray", &StartLight::Gray);
    Engine::MethodRegistry::Register("Red", &StartLight::Red);
    Engine::MethodRegistry::Register("Green", &StartLight::Green);
}

void StartLight::Start() {
    if (!eventInitStartLight.empty()) callMethods.Call_A_Method(eventInitStartLight);
}

void StartLight::StartEventList(int listID) {
    // Negative, too large and empty entries are ignored, so a light may have fewer states than the
    // countdown has steps.
    if (listID >= 0 && listID < static_cast<int>(eventsList.size()) && !eventsList[static_cast<std::size_t>(listID)].empty())
        callMethods.Call_A_Method(eventsList[static_cast<std::size_t>(listID)]);
}

void StartLight::Emission(Engine::SceneObject* obj, float red, float green) {
    auto* renderer = obj ? obj->GetComponent<Engine::Renderer>() : nullptr;
    if (!renderer) return;
    // Blue is always 0 here. Gray passes 0 for red and green as well, which leaves a black
    // emission colour, so the lamp gives off no light of its own.
    if (auto material = renderer->GetMaterial()) material->SetColor("_EmissionColor", Engine::Color(red, green, 0.0f, 1.0f));
}

} // namespace Arcade
