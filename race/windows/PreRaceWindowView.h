#pragma once
// The first window of the race scene: puts the competitors on the grid once the player car is
// assembled, holds the player's car still, and on the race-start signal (the world is streamed in)
// releases the cars, starts the countdown and hands over to the race panel.
#include "engine/core/Ref.h"
#include "race/RaceEvent.h"
#include "race/RaceTypes.h"
#include "ui/BaseWindowView.h"
#include "ui/ListenerBinding.h"

class RaceManager;
class RaceFlowServices;
class IRaceEntryList;

class PreRaceWindowView : public BaseWindowView {
public:
    PreRaceWindowView() = default;
    PreRaceWindowView(const PreRaceWindowView& other);
    ~PreRaceWindowView() override;

    IRaceEntryList* _startingGridPanel = nullptr; // optional; does not own; the hub's list when null
    Engine::Ref<Engine::Button> _startRaceButton, _exitButton, _spawnCarButton;
    RaceState _raceState = RaceState::PreRace;
    Engine::Ref<RaceManager> _raceManager;   // RaceManager::instance when empty
    Engine::Ref<RaceFlowServices> _services; // the scene's hub when empty

    // Runs when the player car is ready.
    void StartCountdown();
    // Grid, frozen cars, stopped engine; offline the grid list then shows the field. Only the first
    // call acts.
    void OnStartRaceButtonClick();
    void SpawnCars() { OnStartRaceButtonClick(); }
    // The race-start signal: release, countdown, race panel. Only the first call acts.
    void StartRace();
    void ActiveCompetitors();
    void OnExitButtonClick();

    bool CarsSpawned() const { return carsSpawned_; }

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    RaceManager* Manager() const;
    RaceFlowServices* Services() const;
    IRaceEntryList* GridPanel() const;
    void Unsubscribe();

    ListenerBinding exitBinding_;
    RaceEvent<>::Id grivoListener_ = 0;
    RaceEvent<>::Id latchListener_ = 0;
    RaceEvent<>::Id directReadyListener_ = 0;
    Engine::Ref<RaceFlowServices> latchOwner_;
    Engine::Ref<RaceManager> directReadyOwner_;
    bool carsSpawned_ = false;
    bool raceStarted_ = false;
};
