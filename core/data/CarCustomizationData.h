#pragma once
// The compact customisation of one car that networked player cars carry: the car and the index
// of its rims and of each selected body part (the number plate is not part of it).
namespace Client {

struct CarCustomizationData {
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
};

} // namespace Client
