#pragma once
// The championship result page: part 1 lists the race's finishers with the points their places
// earn; part 2 awards the race's points to every car (by race position to those still driving),
// lists the standings, runs the end-of-championship rewards and offers the next race.
#include <vector>

#include "arcade/menus/results/ArcadeResult.h"

namespace Arcade {

class RewardAssistant;

struct VPos {
    int ID = 0;
    int Position = 0;
    int score = 0;
    VPos() = default;
    VPos(int id, int position) : ID(id), Position(position) {}
};

struct VScore {
    int ID = 0;
    int score = 0;
    VScore() = default;
    VScore(int id, int s) : ID(id), score(s) {}
};

class ChampionshipResult : public ResultPageBase {
public:
    static Engine::Ref<ChampionshipResult> instance;

    std::vector<Engine::Ref<Engine::SceneObject>> btnList;
    int ChampionshipResultPart = 1;
    std::vector<Engine::Ref<Engine::SceneObject>> childrenList;
    Engine::Ref<Engine::SceneObject> objDisableTime;
    std::vector<VPos> vPosList, finalTrackPosList;
    std::vector<VScore> vScoreList;
    Engine::Ref<RewardAssistant> rewardAssistantTrack, rewardAssistantEndChamp;
    bool isChampionshipFinished = false;

    ChampionshipResult() { evenColor = Engine::Color(0.5f, 0.5f, 0.5f, 1.0f); }
    void OnCreate() override;
    void Start() override;
    void OnDestroy() override;

    void UpdateVehicleList(int playerID);
    bool BInitChampionshipResultMenu();
    void ChampionshipResultPart2();
    void PlayAgainThisChampionship();
    void OpenQuitIGPage();
    int HowManyTrackInThisChampionship() const;
    // Points of 0-based finishing place k.
    static int Points(int k);
    static void RegisterOperations();

protected:
    void Finished(int playerID) override { UpdateVehicleList(playerID); }

private:
    Engine::Routine Part1();
    Engine::Routine Part2();
    void Show(int button, bool shown);
    bool Shown(int button) const;
};

} // namespace Arcade
