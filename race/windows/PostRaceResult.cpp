/*
 * Rates a finished race from 0 to 3 stars by points, time or place depending on its type, and maps
 * stars to a reward tier that counts the other way.
 */
#include "race/windows/PostRaceResult.h"

#include "race/RaceCompetitor.h"

int PostRaceResult::Stars(RaceType type, const RaceCompetitor& player, const TargetScore& driftTargets,
                          const TargetScore& timeAttackTargets) {
    if (type == RaceType::Drift) {
        // Tested from the highest target down, so the first match is the best one; a score equal
        // to a target earns it.
        if (player.totalPoints >= driftTargets.gold) return 3;
        if (player.totalPoints >= driftTargets.silver) return 2;
        if (player.totalPoints >= driftTargets.bronze) return 1;
        return 0;
    }
    // Alone on the track a time attack is always first; what it wins is the target time it beat.
    const TargetScore& t = timeAttackTargets;
    // All-zero targets mean none are set, and the race falls through to the place rule.
    if (type == RaceType::TimeAttack && t.gold + t.silver + t.bronze > 0.0f) {
        const float time = player.totalRaceTime;
        // A time of zero means no result; without this line it would pass the gold test. With
        // targets 60, 70 and 80, a time of 65 gives 2 stars.
        if (time == 0.0f) return 0;
        if (time <= t.gold) return 3;
        if (time <= t.silver) return 2;
        if (time <= t.bronze) return 1;
        return 0;
    }
    switch (player.position) {
    case 1: return 3;
    case 2: return 2;
    case 3: return 1;
    default: return 0;
    }
}

int PostRaceResult::TierForStars(int stars) {
    switch (stars) {
    case 3: return 1;
    case 2: return 2;
    case 1: return 3;
    default: return 0;
    }
}
