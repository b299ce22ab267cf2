#pragma once
// The player's four currencies; the defaults are what a new player starts with.

#include <nlohmann/json_fwd.hpp>

namespace Server {

struct CurrencyData {
    int Gems = 10;
    int Coins = 1000;
    int Fuels = 0;
    int Reputations = 50;

    bool operator==(const CurrencyData&) const = default;
};

// The backend copy's JSON form (SaveRecordsJson), so JsonExtensions::ToJson / FromJson take it.
void to_json(nlohmann::ordered_json& json, const CurrencyData& value);
void from_json(const nlohmann::ordered_json& json, CurrencyData& value);

} // namespace Server
