#pragma once
// The race countdown: timed lists of editor-bound events, one event per countdown step, then the
// closing events that hand over to the next race step; the operations those events call (texts,
// squares, fades, sounds, start lights); and the pre-race camera's presentation lists.
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "arcade/menus/core/CallMethods_Pc.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/AnimationCurve.h"

namespace Engine {
class CanvasGroup;
}

namespace Arcade {

class CurrentText;

class Countdown : public Engine::Component {
public:
    struct EventParams {
        std::string _Name;
        std::vector<MethodList> corvuEventsList; // one event per countdown step
        float StepDuration = 1.0f;
        MethodList corvuEventsAfterCountdown;
        std::function<void(int)> ActionAfterCountdown;
    };

    static Engine::Ref<Countdown> instance;
    int editorSelectedList = 0;
    bool b_InitDone = false;
    // True while no countdown runs; the scene sets it true, or no countdown can start.
    bool b_IsCountdownEnded = true;
    std::vector<EventParams> multiListCorvuEvents;
    bool bSplitscreenInit = false;
    CallMethods_Pc callMethods;

    void OnCreate() override;
    void OnDestroy() override;

    // Starts countdown `countdownID` unless one is running; always true.
    bool BCountdown(int countdownID);
    // Bound to the race countdown's closing events: the next race step.
    void CallNextGameModeStep();
    void SplitsreenInit() { bSplitscreenInit = true; }

    // Raised at the very start of every countdown, before its first step (the speakers listen).
    int AddCountdownStartAction(std::function<void()> handler);
    void RemoveCountdownStartAction(int id);

    static void RegisterOperations();

private:
    Engine::Routine CountdownRoutine(int countdownID);
    std::vector<std::pair<int, std::function<void()>>> startActions_;
    int lastAction_ = 0;
};

class CountdownAssistant : public Engine::Component {
public:
    Engine::AnimationCurve animCurve;  // time in seconds to the texts' scale
    Engine::AnimationCurve animCurve2; // the same for the squares
    Engine::Ref<Engine::SceneObject> txtCountdownP1, txtCountdownP2;
    Engine::Ref<Engine::SceneObject> SquareP1, SquareP2;

    void OnCreate() override { RegisterOperations(); }
    // Takes its widgets from the race canvas's list.
    void Start() override;

    void Step3(int PlayerNumber) { ShowText(PlayerNumber, 50); }
    void Step2(int PlayerNumber) { ShowText(PlayerNumber, 51); }
    void Step1(int PlayerNumber) { ShowText(PlayerNumber, 52); }
    void StepGO(int PlayerNumber) { ShowText(PlayerNumber, 53); }
    void StepEmptyText(int PlayerNumber) { ShowText(PlayerNumber, 2); }
    void StepCongratulation(Engine::SceneObject* txtCountdown);
    void SquareAnim(int PlayerNumber);
    void SquareAnimRect(Engine::SceneObject* Square);
    void SquareScaleZero(int PlayerNumber);
    void FadeInCanvasAlpha(Engine::SceneObject* obj);
    void PlayAudioClip(int aClipID);
    void StartLightNextStep(int step);

    static void RegisterOperations();

private:
    void ShowText(int PlayerNumber, int entry);
    void ShowTextOn(Engine::SceneObject* text, int entry);
    Engine::Routine TextAnimation(Engine::Ref<Engine::SceneObject> text);
    Engine::Routine SquareAnimation(Engine::Ref<Engine::SceneObject> square);
    Engine::Routine CanvasFade(Engine::Ref<Engine::CanvasGroup> group);
};

class CamDuringCoundown : public Engine::Component {
public:
    struct methodParams {
        std::string _Name;
        MethodList methodsList;
    };
    static Engine::Ref<CamDuringCoundown> instance;
    bool introAlreadyLoaded = false;
    MethodList methodsListLoad;
    std::vector<methodParams> multiMethodsList;
    CallMethods_Pc callMethods;

    void OnCreate() override;
    void OnDestroy() override;
    // Starts presentation list `listID` and answers true at once.
    bool BVehiclePresentationCountdown(int listID);

private:
    Engine::Routine VehiclePresentationCountdownRoutine(int listID);
};

class StartLight : public Engine::Component {
public:
    int id = 0; // the countdown drives the lights with id 0
    MethodList eventInitStartLight;
    std::vector<MethodList> eventsList; // one per light state
    CallMethods_Pc callMethods;

    void OnCreate() override { RegisterOperations(); }
    void Start() override;
    void StartEventList(int listID);
    void Gray(Engine::SceneObject* obj) { Emission(obj, 0.0f, 0.0f); }
    void Red(Engine::SceneObject* obj) { Emission(obj, 0.6f, 0.0f); }
    void Green(Engine::SceneObject* obj) { Emission(obj, 0.0f, 0.3f); }

    static void RegisterOperations();

private:
    static void Emission(Engine::SceneObject* obj, float red, float green);
};

} // namespace Arcade
