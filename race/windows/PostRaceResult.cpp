#include "race/windows/PostRaceResult.h"

#include "race/RaceCompetitor.h"

int PostRaceResult::Stars(RaceType type, const RaceCompetitor& player, const TargetScore& driftTargets) {
    if (type == RaceType::Drift) {
        if (player.totalPoints >= driftTargets.gold) return 3;
        if (player.totalPoints >= driftTargets.silver) return 2;
        if (player.totalPoints >= driftTargets.bronze) return 1;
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
