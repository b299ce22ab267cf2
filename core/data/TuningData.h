#pragma once
// The level reached in each tuning category of one car.

#include <nlohmann/json_fwd.hpp>

namespace Server {

struct TuningData {
    int Engine = 0;
    int Turbo = 0;
    int Tires = 0;
    int Transmission = 0;
    int Suspension = 0;
    int Nitro = 0;

    bool operator==(const TuningData&) const = default;
};

// The backend copy's JSON form (SaveRecordsJson), so JsonExtensions::ToJson / FromJson take it.
void to_json(nlohmann::ordered_json& json, const TuningData& value);
void from_json(const nlohmann::ordered_json& json, TuningData& value);

} // namespace Server
