#pragma once
// Screen transitions over a page change: an overlay closes (first half), stays while the pages are
// swapped behind it, and opens again (second half). Scripted ones run two method lists of wipes;
// animated ones play a clip whose events end each half.
#include <string>
#include <vector>

#include "arcade/menus/core/CallMethods_Pc.h"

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
