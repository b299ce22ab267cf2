#pragma once
// The root of the player's save: currencies, garage, claimed rewards, developer flag and the
// time the record was built for saving.
#include "core/data/CurrencyData.h"
#include "core/data/GarageCustomizationData.h"
#include "core/data/ReputationAwardData.h"

#include <nlohmann/json_fwd.hpp>
#include <cstdint>

namespace Server {

struct SaveUserData {
    CurrencyData Currency;
    GarageCustomizationData Garage;
    ReputationAwardData ReputationAward;
    bool DevMode = false;
    std::int64_t LastLoginTimestamp = 0; // Unix seconds, UTC

    bool operator==(const SaveUserData&) const = default;
};

// The backend copy's JSON form (SaveRecordsJson), so JsonExtensions::ToJson / FromJson take it.
void to_json(nlohmann::ordered_json& json, const SaveUserData& value);
void from_json(const nlohmann::ordered_json& json, SaveUserData& value);

} // namespace Server
