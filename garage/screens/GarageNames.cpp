/*
 * Turns catalogue enumeration values into text through name tables read by position, falling back
 * to the number.
 */
#include "garage/screens/GarageNames.h"

#include <array>

namespace GarageNames {

namespace {
// Each table must follow its enumeration's order: RimsType 2 gives "Large", while 7 gives "7" and
// -1 gives "-1".
template <std::size_t N>
std::string Pick(const std::array<const char*, N>& names, int value) {
    if (value >= 0 && value < static_cast<int>(N)) return names[static_cast<std::size_t>(value)];
    return std::to_string(value);
}
} // namespace

std::string Of(::BodyStyleType type) {
    // The stated size must equal the number of names: a spare slot would hold a null pointer, and
    // Pick would build a string from it.
    static const std::array<const char*, 26> names{
        "Stock",        "Balran",      "BAAH",         "Perfom",      "Shart",           "DMaster",
        "Adas",         "DetailBoys",  "DragonDrive",  "EliteGear",   "FCRDetailing",    "GForce",
        "GTeamScream",  "GTSeam",      "GTShop",       "Parkmatics",  "PumaDetailing_1", "PumaDetailing_2",
        "RhinoDetailing", "PMDetailing", "ThunderHorse", "WolfWorkshop", "WRCDetailing", "XHOO",
        "CoogDetailing", "RZAuto"};
    return Pick(names, static_cast<int>(type));
}

std::string Of(::RimsType type) {
    static const std::array<const char*, 4> names{"Small", "Middle", "Large", "XLarge"};
    return Pick(names, static_cast<int>(type));
}

std::string Of(::PerformanceName name) {
    static const std::array<const char*, 6> names{"Engine", "Turbo", "Tires", "Transmission", "Suspension", "Nitro"};
    return Pick(names, static_cast<int>(name));
}

} // namespace GarageNames
