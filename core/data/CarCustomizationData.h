#pragma once
// The compact customisation of one car that networked player cars carry: the car and the index
// of its rims and of each selected body part (the number plate is not part of it). On the wire it
// is 14 integers in the field order below; the networked car sends one more, its grid slot.
#include <optional>
#include <string>

#include "platform/multiplayer/NetValue.h"

namespace Client {

struct CarCustomizationData {
    static constexpr int kFieldCount = 14;

    int CarIndex = 0;
    int RimsIndex = 0;
    int ExhaustIndex = 0;
    int FrontBumperIndex = 0;
    int FrontFenderIndex = 0;
    int FrontLightIndex = 0;
    int HoodIndex = 0;
    int MirrorIndex = 0;
    int RearBumperIndex = 0;
    int RearFenderIndex = 0;
    int RearLightIndex = 0;
    int SideSkirtIndex = 0;
    int SpoilerIndex = 0;
    int TrunkIndex = 0;

    bool operator==(const CarCustomizationData&) const = default;

    // Exactly 14 integers, field i at index i.
    Platform::NetArgs ToArray() const;
    // Elements 0 to 13; further ones are the caller's. Throws std::invalid_argument when there are
    // fewer than 14 or one of them is not an integer: check with TryFromArray where peers send it.
    static CarCustomizationData FromArray(const Platform::NetArgs& data);
    // The same without throwing: empty, and `error` says why, when the data is short or not integers.
    static std::optional<CarCustomizationData> TryFromArray(const Platform::NetArgs& data, std::string* error = nullptr);

    int& Field(int index);
    int Field(int index) const;
};

} // namespace Client
