#pragma once
// Identity of a race competitor as the HUD shows it.
#include <string>

#include "engine/core/Ref.h"

// The country list lives with the flag catalogue; competitors only carry the value (0 = Other).
enum class Country : int;

struct CompetitiorInformation {
    std::string name;
    Country country{};
    Engine::ObjectRef avatar; // picture asset, may be none
};

struct CompetitorVehicleInformation {
    std::string name;
};
