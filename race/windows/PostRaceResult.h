#pragma once
// How a finished race turns into stars and a reward tier, shared by the post-race pages.
#include "race/RaceTypes.h"

class RaceCompetitor;

class PostRaceResult {
public:
    // Drift: by the drift points against the gold, silver and bronze targets; a time attack with target
    // times: by the race time against them; every other race: 3 for first place, 2 for second, 1 for
    // third, else 0.
    static int Stars(RaceType type, const RaceCompetitor& player, const TargetScore& driftTargets,
                     const TargetScore& timeAttackTargets = {});
    // The place a star count stands for: 1 for three stars, 2 for two, 3 for one, 0 for none.
    static int TierForStars(int stars);
};
