#pragma once
// The reputation rewards the player has already claimed.
#include "core/data/OrderedSet.h"

#include <nlohmann/json_fwd.hpp>

namespace Server {

struct ReputationAwardData {
    OrderedSet<int> ClaimedReputationRewardIds;

    bool operator==(const ReputationAwardData&) const = default;
};

// The backend copy's JSON form (SaveRecordsJson), so JsonExtensions::ToJson / FromJson take it.
void to_json(nlohmann::ordered_json& json, const ReputationAwardData& value);
void from_json(const nlohmann::ordered_json& json, ReputationAwardData& value);

} // namespace Server
