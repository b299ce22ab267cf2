#pragma once
// One owned car: its rims, vinyls and body parts, the selected part of each kind and tuning.
#include "core/data/BodyPartSaveModel.h"
#include "core/data/TuningData.h"

#include <nlohmann/json_fwd.hpp>
#include <vector>

namespace Client {

struct CarSaveModel {
    int CarIndex = 0; // car catalogue index; identifies the car
    std::vector<int> RimIndexes;   // rims bought while this car was current
    std::vector<int> VinylIndexes; // vinyls bought while this car was current
    BodyPartSaveModel BodyParts;
    // Selected part of each kind, as an index within its kind.
    int LastActiveFrontBumper = 0;
    int LastActiveSpoiler = 0;
    int LastActiveRearBumper = 0;
    int LastActiveExhaust = 0;
    int LastActiveFrontFender = 0;
    int LastActiveFrontLights = 0;
    int LastActiveHood = 0;
    int LastActiveMirror = 0;
    int LastActiveNumber = 0;
    int LastActiveRearFender = 0;
    int LastActiveRearLights = 0;
    int LastActiveSideSkirt = 0;
    int LastActiveTrunk = 0;
    Server::TuningData Tuning;

    bool operator==(const CarSaveModel&) const = default;
};

// The backend copy's JSON form (SaveRecordsJson), so JsonExtensions::ToJson / FromJson take it.
void to_json(nlohmann::ordered_json& json, const CarSaveModel& value);
void from_json(const nlohmann::ordered_json& json, CarSaveModel& value);

} // namespace Client
