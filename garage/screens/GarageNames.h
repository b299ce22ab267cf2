#pragma once
// Enumeration names as the garage screens write them into design events, logs and lookups.
#include <string>

#include "core/catalog/CarPerformanceData.h"
#include "core/catalog/CarRimsData.h"
#include "core/catalog/StyleData.h"

namespace GarageNames {

// The member name, or the number for a value that is none.
std::string Of(::BodyStyleType type);
std::string Of(::RimsType type);
std::string Of(::PerformanceName name);

} // namespace GarageNames
