#pragma once
// The owned body parts of one car: one list of part indexes per owned kind.
#include <nlohmann/json_fwd.hpp>
#include <vector>

namespace Client {

struct BodyPartSaveModel {
    int CarId = 0; // never set by the game
    std::vector<int> SpoilerIndex;
    std::vector<int> FrontBumperIndex;
    std::vector<int> RearBumperIndex;
    std::vector<int> ExhaustIndex;
    std::vector<int> FrontFenderIndex;
    std::vector<int> FrontLightsIndex;
    std::vector<int> HoodIndex;
    std::vector<int> MirrorIndex;
    std::vector<int> NumberIndex;
    std::vector<int> RearFenderIndex;
    std::vector<int> RearLightsIndex;
    std::vector<int> SideSkirtIndex;
    std::vector<int> TrunkIndex;

    bool operator==(const BodyPartSaveModel&) const = default;
};

// The backend copy's JSON form (SaveRecordsJson), so JsonExtensions::ToJson / FromJson take it.
void to_json(nlohmann::ordered_json& json, const BodyPartSaveModel& value);
void from_json(const nlohmann::ordered_json& json, BodyPartSaveModel& value);

} // namespace Client
