#pragma once
// The reputation rewards the player has already claimed.
#include "core/data/OrderedSet.h"

namespace Server {

struct ReputationAwardData {
    OrderedSet<int> ClaimedReputationRewardIds;

    bool operator==(const ReputationAwardData&) const = default;
};

} // namespace Server
