/*
 * Turns the customisation record into a flat list of integers and back. One table of member
 * pointers decides which member each index means, and writing and reading both go through it, so
 * they agree on the order. The throwing reader wraps the non-throwing one and puts its error text
 * into the exception.
 */
#include "core/data/CarCustomizationData.h"

#include <stdexcept>

namespace Client {

int& CarCustomizationData::Field(int index) {
    // The order here is the wire order: moving an entry changes what a peer reads at that index. A
    // kFieldCount larger than this list would leave null pointers at its end.
    int* fields[kFieldCount] = {&CarIndex,      &RimsIndex,        &ExhaustIndex,   &FrontBumperIndex, &FrontFenderIndex,
                                &FrontLightIndex, &HoodIndex,      &MirrorIndex,    &RearBumperIndex,  &RearFenderIndex,
                                &RearLightIndex, &SideSkirtIndex,  &SpoilerIndex,   &TrunkIndex};
    if (index < 0 || index >= kFieldCount) throw std::out_of_range("customisation field");
    return *fields[index];
}

int CarCustomizationData::Field(int index) const { return const_cast<CarCustomizationData&>(*this).Field(index); }

Platform::NetArgs CarCustomizationData::ToArray() const {
    Platform::NetArgs out;
    out.reserve(kFieldCount);
    for (int i = 0; i < kFieldCount; ++i) out.emplace_back(Field(i));
    return out;
}

std::optional<CarCustomizationData> CarCustomizationData::TryFromArray(const Platform::NetArgs& data, std::string* error) {
    if (data.size() < static_cast<std::size_t>(kFieldCount)) {
        if (error) *error = "expected " + std::to_string(kFieldCount) + " values, got " + std::to_string(data.size());
        return std::nullopt;
    }
    CarCustomizationData record;
    for (int i = 0; i < kFieldCount; ++i) {
        const int* value = std::get_if<int>(&data[static_cast<std::size_t>(i)]);
        if (!value) {
            if (error) *error = "value " + std::to_string(i) + " is not an integer: " + Platform::ToString(data[static_cast<std::size_t>(i)]);
            return std::nullopt;
        }
        // Filled in a local record, so a bad value halfway through never hands the caller a partly
        // read one.
        record.Field(i) = *value;
    }
    return record;
}

CarCustomizationData CarCustomizationData::FromArray(const Platform::NetArgs& data) {
    std::string error;
    auto record = TryFromArray(data, &error);
    if (!record) throw std::invalid_argument("CarCustomizationData: " + error);
    return *record;
}

} // namespace Client
