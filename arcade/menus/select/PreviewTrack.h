#pragma once
// A track's preview before the race: designer-made event lists (camera flights, the track's name)
// run by the race's preview step, and the small operations those lists and animations call. The
// preview moves the race's step sequence on when it is over.
#include <functional>
#include <vector>

#include "arcade/menus/core/CallMethods_Pc.h"
#include "engine/core/Component.h"

namespace Arcade {

class CurrentText;

class PreviewTrackSystem : public Engine::Component {
public:
    std::vector<MethodList> eventsList; // an empty list counts as unset
    bool isPreviewTrackEnabled = true;

    void OnCreate() override { RegisterOperations(); }
    void StartEventList(int listID);
    void CanvasInGameState(bool state);
    void PlayATransition(int id);
    // Finished transition routines, for the step that waits on them.
    int transitionsDone = 0;
    // Moves the race's step sequence to its next step. The sequencer builds on the preview, so the
    // scene reader gives this; without it the preview moves nothing.
    static std::function<void()> nextRaceStep;
    static void RegisterOperations();

private:
    Engine::Routine TransitionRoutine(int id);
    void CanvasInGameStateEntry(int state) { CanvasInGameState(state != 0); }
};

class PreviewTrackAssistant : public Engine::Component {
public:
    void OnCreate() override { RegisterOperations(); }
    void DisplayCurrentTrackName(CurrentText* currentText);
    void NextStep();
    static void RegisterOperations();

private:
    // Lists name the text's object.
    void DisplayCurrentTrackNameOn(Engine::SceneObject* textObject);
};

} // namespace Arcade
