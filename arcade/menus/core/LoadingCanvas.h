#pragma once
// The loading canvas that covers the screen while a scene loads or the game boots (the menu gate is
// closed while it is shown), and page sequences: chains of custom events run one after another.
#include <vector>

#include "arcade/menus/core/CallMethods_Pc.h"

namespace Arcade {

class CurrentText;

class CanvasLoadingManager : public Engine::Component {
public:
    static Engine::Ref<CanvasLoadingManager> instance;
    Engine::Ref<Engine::SceneObject> objCanvasLoading;
    bool b_CanvasLoadingIsDisplayed = false;
    std::vector<Engine::Ref<Engine::SceneObject>> listInfoGrp;
    Engine::Ref<Engine::SceneObject> txtLoadingProgression; // carries the CurrentText

    void OnCreate() override;
    void DisplayCanvasLoading(int DisplayInfo);
    void CloseCanvasLoading();
    CurrentText* ProgressText() const;
    static bool Displayed() { return instance && instance->b_CanvasLoadingIsDisplayed; }
    // The canvas's visible content (its first child) is active.
    bool ContentShown() const;

private:
    Engine::Routine Show(int info);
    Engine::Routine Hide();
};

// Marks the loading canvas object and keeps it single.
class CanvasLoading : public Engine::Component {
public:
    static Engine::Ref<CanvasLoading> instance;
    void OnCreate() override;
};

class PageSequences : public Engine::Component {
public:
    struct SeqParam {
        MethodList eventsSeq; // each entry one event
    };
    std::vector<SeqParam> seqParamList;
    bool isSequenceDone = true;

    void OnCreate() override;
    void Sequence(int sequenceID);
    void WaitOneSecond(float duration);

private:
    Engine::Routine RunSequence(int sequenceID);
    Engine::Routine Wait(float duration);
};

} // namespace Arcade
