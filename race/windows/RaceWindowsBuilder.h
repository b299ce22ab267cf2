#pragma once
// Builds the race scene's window stack in code: the stack object with its windows (inactive, in the
// order pre-race, race panel, the post-race pages, the standings, the checkpoint page) and each
// window's widgets. The first window is the stack's home, opened when the stack starts.
namespace Engine {
class SceneObject;
class Transform;
}
class AwardItemPrefab;
class CheckpointResultWindowView;
class FirstPostRaceWindowView;
class GameWindowsManager;
class LoseRaceWindowView;
class PreRaceWindowView;
class RaceFlowServices;
class RacePanelWindowView;
class RaceResultWindowView;
class RaceResultsPanel;
class SecondPostRaceWindowView;
class StartingGridPanel;
class ThirdPostRaceWindowView;

struct RaceWindows {
    GameWindowsManager* Stack = nullptr;
    PreRaceWindowView* PreRace = nullptr;
    StartingGridPanel* StartingGrid = nullptr; // the pre-race window's grid list, hidden until filled
    RacePanelWindowView* RacePanel = nullptr;
    FirstPostRaceWindowView* FirstPostRace = nullptr;
    LoseRaceWindowView* LoseRace = nullptr;
    SecondPostRaceWindowView* SecondPostRace = nullptr;
    ThirdPostRaceWindowView* ThirdPostRace = nullptr;
    RaceResultWindowView* RaceResult = nullptr;
    RaceResultsPanel* RaceResults = nullptr; // the result window's standings list, hidden until filled
    CheckpointResultWindowView* CheckpointResult = nullptr;
};

class RaceWindowsBuilder {
public:
    // The stack on a new object "RaceWindows" (under `parent` when given). Every window is given
    // `services` (may be null: the windows then find the scene's hub themselves). Pointers stay
    // valid while the objects live; the scene owns them.
    static RaceWindows Build(RaceFlowServices* services, Engine::Transform* parent = nullptr);

private:
    static AwardItemPrefab& BuildAwardTemplate(Engine::SceneObject& page);
};
