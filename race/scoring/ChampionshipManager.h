#pragma once
// Holds a championship's field and standings across the race scenes of its rounds: the race manager
// takes the round's race type and laps from it, lets it put the field on the grid in standings
// order, and reports every finish and disqualification for points. The object is kept across scene
// loads; the scene loader takes the round's points back when a race scene is reloaded and destroys
// the manager once the menu is loaded.
#include <optional>
#include <set>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/RandomSource.h"
#include "race/RaceSeams.h"
#include "race/scoring/ChampionshipProfile.h"

class RaceManager;
class RaceCompetitor;

class ChampionshipManager : public Engine::Component, public IRaceChampionship {
public:
    ChampionshipManager() = default;
    ChampionshipManager(const ChampionshipManager&) = default;

    // The running championship; null when there is none. Does not own.
    static ChampionshipManager* instance;

    ChampionshipProfile profile;
    // The standings, first place first.
    std::vector<ChampionshipCompetitor> competitors;
    int roundIndex = 0; // set by the content; nothing here advances it
    // Draws the grid order of the first round.
    Engine::RandomSource random{0};

    // The race manager's race type and lap count become the current round's.
    void SetRaceManagerValues(RaceManager& race) const override;
    // Spawns the field on the race manager's grid, slot i for standings entry i, and remembers the
    // standings as the round starts them (what a restart of the round returns to).
    void SpawnCompetitors(RaceManager& race) override;
    // Awards the points of the competitor's place to the entry whose car it is; once per entry and
    // race. The standings are re-sorted by points, ties keeping their order.
    void AddChampionshipPoints(RaceCompetitor& competitor, Engine::ObjectId instanceID);
    void AddChampionshipPoints(RaceCompetitor& competitor) override;
    // Points for a place counted from 1; 0 beyond the table (and, logged, for a place below 1).
    int GetPointsForPosition(int place) const;
    // The race is being raced again: the standings return to what they were when it started. The
    // scene loader calls this once the race scene is reloaded, when the reloaded race may already
    // have put its field on the grid: a race that has done no more than that is the restart, and
    // the race before it is the one taken back.
    void RevertChampionshipPoints();
    // Pays the reward of the player's standing place into the racer profile.
    void AwardPlayer();
    // The player's index in the standings (0 = first); the list size without a player entry.
    int GetPlayerPosition() const;
    bool IsFinalRound() const;

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    void SortStandings();

    // A race of the championship as it started: who spawned it, and the standings then.
    struct RaceStart {
        Engine::Ref<RaceManager> race;
        std::vector<ChampionshipCompetitor> standings;
    };
    // Spawned its field and nothing since: no points given, the race not started.
    bool JustSpawned(const RaceStart& start) const;

    bool isInstance_ = false;
    // The races spawned last and before it; none before the first spawn.
    std::optional<RaceStart> current_, previous_;
    std::set<Engine::ObjectId> awardedThisRace_;
};
