#pragma once
// The portraits of the race's field: the player's and one per computer driver, in grid order.
#include <string>
#include <vector>

struct AiData {
    std::string Avatar; // sprite name
};

struct VehicleAiData {
    std::string PlayerAvatar; // sprite name
    std::vector<AiData> AiDatas;
};
