#pragma once
// Screen transitions over a page change: an overlay closes (first half), stays while the pages are
// swapped behind it, and opens again (second half). Scripted ones run two method lists of wipes;
// animated ones play a clip whose events end each half.
#include <string>
#include <vector>

#include "arcade/menus/core/CallMethods_Pc.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace Arcade {

class TransitionManager : public Engine::Component {
public:
    struct Multimethods {
        std::string _Name;
        int whichTransitionType = 0; // 1 animated
        MethodList methodsListPart1;
        MethodList methodsListPart2;
        Engine::Ref<Engine::SceneObject> _animator;
        bool bPauseAnimatorUntilNewPageIsDisplayed = true;
    };
    static Engine::Ref<TransitionManager> instance;
    bool isTransitionOn = false;
    bool isTransitionPart1Progress = false;
    bool isTransitionPart2Progress = false;
    Engine::Ref<Engine::SceneObject> objCanvasTransition;
    int currentTransition = 0;
    std::vector<Multimethods> listMultiMethods;
    Engine::Ref<Engine::SceneObject> _garageTransition;
    Engine::Ref<Engine::SceneObject> _backTransition;
    CallMethods_Pc callMethods;
    // The current animation's playback speed (0 while it waits between its halves).
    float animatorSpeed = 1.0f;

    void OnCreate() override;
    void Start() override;
    Engine::Routine Transition(int selectedTransition, bool b_IsAnimation);
    void TransitionPart1Ended();
    void TransitionPart2Ended();
    void UnPauseAnimation();
    bool IsAnimated(int index) const;

private:
    Engine::Routine EndAnimated();
    void SetAnimatorSpeed(float speed);
};

// The horizontal wipes of a scripted transition: the overlay's horizontal scale runs to its end.
class TransitionAssistantHorizontal : public Engine::Component {
public:
    Engine::Ref<Engine::SceneObject> objTransition_01;
    float pivotX = 0.0f;

    bool Part_01_LeftToRight();
    bool Part_02_LeftToRight();
    bool Part_01_RightToLeft();
    bool Part_02_RightToLeft();
    static void RegisterOperations();
    void OnCreate() override { RegisterOperations(); }

private:
    Engine::Routine Wipe(bool firstHalf, float pivotStart, float pivotEnd, float scaleStart, float scaleEnd);
};

} // namespace Arcade

namespace Arcade {

// Animation-event targets on the animated transition's object.
class TransitionAnimAssistant : public Engine::Component {
public:
    float sfxTransitionVolume = 0.75f;
    void OnCreate() override;
    void TransitionPart1Ended();
    void TransitionPart2Ended();
    bool PlaySfx(int) { return true; }
};

// Background pieces that turn slowly about the view axis.
class BackAnim : public Engine::Component {
public:
    std::vector<Engine::Ref<Engine::SceneObject>> rectList;
    float speed = 0.0f; // degrees per second
    void Start() override;
    void Update() override;
};

// Scale and pivot changes of an interface element by index, at once or gradually.
class RectTransVariousMethods : public Engine::Component {
public:
    float scaleSpeed = 1.0f;
    std::vector<Engine::Vector3> vectorThreeaList{{1.0f, 1.0f, 1.0f}, {1.05f, 1.05f, 1.0f}};
    bool bShowEditorScale = true;
    float pivotSpeed = 1.0f;
    std::vector<Engine::Vector2> pivotaList{{0.5f, 0.4f}, {0.5f, 0.0f}};
    bool bShowEditorPivot = true;

    void OnCreate() override;
    void ChangeScaleSmooth(int vectorID) { if (bShowEditorScale) ChangeScale(vectorID, true); }
    void ChangeScaleStraight(int vectorID) { if (bShowEditorScale) ChangeScale(vectorID, false); }
    void ChangePivotSmooth(int vectorID) { if (bShowEditorPivot) ChangePivot(vectorID, true); }
    void ChangePivotStraight(int vectorID) { if (bShowEditorPivot) ChangePivot(vectorID, false); }
    void ChangeScale(int vectorID, bool bSmooth);
    void ChangePivot(int vectorID, bool bSmooth);

private:
    Engine::Routine ScaleRoutine(Engine::Vector3 target, bool smooth);
    Engine::Routine PivotRoutine(Engine::Vector2 target, bool smooth);
};

} // namespace Arcade
