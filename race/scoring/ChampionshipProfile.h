#pragma once
// Data asset of one championship: its rounds, its field (the player and the opponents with their
// car templates and identities), the points per finishing place and the rewards per final place.
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "race/CompetitiorInformation.h"
#include "race/RaceTypes.h"
#include "race/scoring/RaceRewards.h"

class RaceCompetitor;

struct ChampionshipRound {
    std::string sceneName; // the round's race scene (content; nothing reads it)
    RaceType raceType = RaceType::Circuit;
    int lapCount = 1;
};

// One entry of the field and, in the manager, of the standings.
struct ChampionshipCompetitor {
    Engine::Ref<RaceCompetitor> competitor; // car template (content)
    CompetitiorInformation information;
    bool isPlayer = false;
    int points = 0;
    int prevPoints = 0;   // the points before the last award
    Engine::ObjectId id = 0; // the car object spawned for this entry in the current race
    int entry = -1;          // which entry of the field: 0 the player, then the opponents in profile order
};

struct ChampionshipProfile {
    std::vector<ChampionshipRound> rounds;
    ChampionshipCompetitor playerCompetitor;
    std::vector<ChampionshipCompetitor> aiCompetitors;
    std::vector<int> points;          // index 0 = points for first place
    std::vector<RaceRewards> rewards; // index 0 = reward for first in the final standings
};
