#pragma once
// Small components of the race end and the menu pages: a player's celebration, the key press that
// starts the next track, and the mode page's solo or versus choices.
#include <functional>
#include <vector>

#include "arcade/menus/core/CallMethods_Pc.h"
#include "engine/tasks/Routine.h"

namespace Arcade {

class Congratulation : public Engine::Component {
public:
    int playerID = 0;
    MethodList CongratulationEvents;
    // Whether the race as a whole has been declared over; given by the race scene's end check.
    static std::function<bool()> raceDeclaredOver;

    void OnCreate() override;
    void CongratulationSeq();
    void CongratulationSeqWithDelay(float delay);
    bool IsCongratulationPartTwoNeeded() const;
    // Celebrates every panel of `player` in the open scenes.
    static void CongratulatePlayer(int player);

private:
    Engine::Routine Delayed(float delay);
};

class PressAnyKey : public Engine::Component {
public:
    bool bOnce = false;
    MethodList loadNextTrack;

    void OnCreate() override;
    void Update() override;
    void LoadSceneUsingCurrentSelectedTrackName();
};

class ChooseModePageAssistant : public Engine::Component {
public:
    std::vector<Engine::Ref<Engine::SceneObject>> objsList;
    std::vector<Engine::Ref<Engine::SceneObject>> btnList;

    void OnCreate() override;
    bool SoloOrVersus();
    void ChooseButtonDependingNumberOfPlayer();
};

} // namespace Arcade
