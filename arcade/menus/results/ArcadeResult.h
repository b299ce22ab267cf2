#pragma once
// The arcade result page: one row per vehicle in the order they cross the finish line, fed by the
// lap counter's finish event; and the arcade / time-trial track page's small assistant.
#include <string>
#include <vector>

#include "arcade/menus/results/ResultRows.h"
#include "engine/tasks/Routine.h"

namespace Arcade {

// The fields and the finish feed the arcade and championship pages share.
class ResultPageBase : public Engine::Component {
public:
    Engine::Ref<Engine::SceneObject> grpContent;
    Engine::Ref<Engine::SceneObject> grpScorePrefab;
    Engine::Color oddColor = Engine::Color::white;
    Engine::Color evenColor = Engine::Color::white;
    std::string oddSprite, evenSprite;
    std::vector<int> vehicleList;
    int vehicleUICounter = 0;
    bool bIsScoreProcess = false;
    Engine::Ref<CurrentText> trackName;

    static std::string FormatTimer(int newTime) { return FormatRaceTime(newTime); }
    bool HasFinished(int playerID) const;
    // The place of `playerID` in the finishing order; a vehicle still driving is placed last.
    int FinishingPlace(int playerID) const;

protected:
    // Listens to the lap counter's finish event while the mode is `mode`.
    void Listen(int mode);
    void StopListening();
    RowLook Look() const { return {oddColor, evenColor, oddSprite, evenSprite}; }
    // A row for finisher `index`: name, tint, position, vehicle name and time.
    Engine::SceneObject* FinisherRow(int index);
    virtual void Finished(int playerID) = 0;

private:
    int subscription_ = 0;
};

class ArcadeResult : public ResultPageBase {
public:
    static Engine::Ref<ArcadeResult> instance;

    void OnCreate() override;
    void Start() override;
    void OnDestroy() override;
    void UpdateVehicleList(int playerID);
    bool BInitArcadeResultMenu();
    static void RegisterOperations();

protected:
    void Finished(int playerID) override { UpdateVehicleList(playerID); }

private:
    Engine::Routine DisplayRows();
};

class ArcadeTTAssisstant : public Engine::Component {
public:
    Engine::Ref<Engine::SceneObject> objLeaderboardButton;
    Engine::Ref<Engine::SceneObject> objDifficulty;
    Engine::Ref<CurrentText> txtDifficulty;

    void OnCreate() override;
    bool InitDependingMode();
    void SelectDifficulty(int dir);
    bool BCreateNameList();
};

} // namespace Arcade
