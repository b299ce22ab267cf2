#pragma once
// Owns the adapters that join a race scene's race manager and race windows to the game's services:
// the session as the race reads it, the vehicle bridge, the level progression, the scene loader,
// the popups and the race panel. The scene builder points the race manager and the window hub at
// the adapters; the level progression joins when the component is injected. The pre-race window's
// starting grid and the result window's standings reach their windows through the hub as well.
// The displays of its scene get their services here too: the race panel the level progression, the
// competitor lists the player's car name, the button clicks the race audio. Put it on an object of
// the race scene; the adapters live as long as it does, which is as long as the scene.
#include <memory>
#include <string>
#include <vector>

#include "engine/content/IInjectable.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "race/RaceSeams.h"
#include "race/hud/HudSeams.h"
#include "race/windows/RaceWindowSeams.h"

class GameSession;
class AudioManagerChannel;
class ButtonSound;
class LevelSystem;
class LevelSystemHudLevels;
class RaceAiBridge;
class RaceFlowServices;
class ReplayManagerRaceReplay;
class RaceEntryBase;
class RaceManager;
class RacePanel;
class RaceResultsPanel;
class StartingGridPanel;
template <typename Panel>
class RaceEntryListAdapter;

class RaceSceneServices : public Engine::Component,
                          public Engine::IInjectable,
                          public IRaceSession,
                          public IRaceHud,
                          public IHudPlayerCars {
public:
    RaceSceneServices();
    // A copy owns adapters of its own.
    RaceSceneServices(const RaceSceneServices& other);
    ~RaceSceneServices() override;

    Engine::Ref<RaceManager> raceManager;
    Engine::Ref<RaceFlowServices> flow;
    // The pre-race window's grid list; when empty, the one under the hub's race window stack.
    Engine::Ref<StartingGridPanel> startingGrid;
    // The result window's standings; when empty, the one under the hub's race window stack.
    Engine::Ref<RaceResultsPanel> raceResults;
    // The scene's race panel; RacePanel::instance when empty.
    Engine::Ref<RacePanel> racePanel;

    // Both optional: without a session the race is offline for "Guest"; without a level system the
    // post-race pages pay nothing.
    void Constructor(GameSession* session, LevelSystem* levels);
    void InjectDependencies(Engine::InjectionContainer& container) override;

    // Points the race manager and the hub (when set) at the adapters, the starting grid (when there
    // is one) at the race manager, and the displays of this scene at their services (only where
    // none is set). Safe to call again, e.g. after the window stack is built.
    void Wire();

    RaceAiBridge& Vehicles() { return *bridge_; }
    IRaceScenes& Scenes() { return *scenes_; }
    IRaceDialogs& Dialogs() { return *dialogs_; }
    IRaceLevelService* Levels() { return levels_.get(); }
    // The grid list as the pre-race window uses it; null without a grid.
    IRaceEntryList* StartingGrid();
    // The standings list as the race-result window uses it; null without one.
    IRaceEntryList* RaceResults();
    // The race audio manager as the button clicks and the replay use it.
    AudioManagerChannel& Audio();
    // The race panel's level progression; null until a level system is injected.
    IHudLevelSystem* HudLevels();

    // IRaceSession
    bool IsOnlineMode() const override;
    std::string GetPlayerNickname() const override;
    // IRaceHud, over the scene's race panel
    void FindPlayer() override;
    void ToggleRearViewCamera(bool show) override;
    // IHudPlayerCars: the car name of the competitor's car behaviour; empty without one
    std::string GetCarName(RaceCompetitor& competitor) const override;

protected:
    void OnCreate() override;

private:
    GameSession* session_ = nullptr; // project service; outlives the scene
    std::unique_ptr<RaceAiBridge> bridge_;
    std::unique_ptr<IRaceScenes> scenes_;
    std::unique_ptr<IRaceDialogs> dialogs_;
    std::unique_ptr<IRaceLevelService> levels_;
    std::unique_ptr<RaceEntryListAdapter<StartingGridPanel>> grid_;
    std::unique_ptr<RaceEntryListAdapter<RaceResultsPanel>> results_;
    std::unique_ptr<LevelSystemHudLevels> hudLevels_;
    std::unique_ptr<AudioManagerChannel> audio_;
    std::unique_ptr<ReplayManagerRaceReplay> replay_;
    std::unique_ptr<IRaceTaskProgress> tasks_;
    // The displays given this component's adapters, to take them back when it goes.
    Engine::Ref<RacePanel> levelsPanel_;
    std::vector<Engine::Ref<RaceEntryBase>> carNameLists_;
    std::vector<Engine::Ref<ButtonSound>> clickSounds_;

    void WireDisplays();
    void UnwireDisplays();
};
