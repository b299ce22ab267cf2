#pragma once
// A race scene's reward table: when the race is over it pays the row of the player's place (or of
// the target reached, in races scored against targets) into the racer profile.
#include <vector>

#include "engine/core/Component.h"
#include "race/RaceEvent.h"
#include "race/scoring/RaceRewards.h"

class RewardManager : public Engine::Component {
public:
    RewardManager() = default;
    RewardManager(const RewardManager&) = default;

    std::vector<RaceRewards> rewards; // index 0 = first place
    bool awardDNF = false;            // a disqualified player is paid too

    void AwardPlayerCompetitor();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    bool subscribed_ = false;
    RaceEvent<>::Id listener_ = 0;
};
