#pragma once
// The kinds of body part: the first thirteen are owned and selected per car, Body, Door and
// Roof only appear in paint maps. Stored as their integer values; the JSON copy names them.
#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace Client {

enum class BodyPartsType : int {
    Exhaust = 0,
    FrontBumper = 1,
    FrontFender = 2,
    FrontLights = 3,
    Hood = 4,
    Mirror = 5,
    Number = 6,
    RearBumper = 7,
    RearFender = 8,
    RearLights = 9,
    SideSkirt = 10,
    Spoiler = 11,
    Trunk = 12,
    Body = 13,
    Door = 14,
    Roof = 15,
};

inline constexpr std::array<BodyPartsType, 16> AllBodyPartsTypes{
    BodyPartsType::Exhaust,    BodyPartsType::FrontBumper, BodyPartsType::FrontFender, BodyPartsType::FrontLights,
    BodyPartsType::Hood,       BodyPartsType::Mirror,      BodyPartsType::Number,      BodyPartsType::RearBumper,
    BodyPartsType::RearFender, BodyPartsType::RearLights,  BodyPartsType::SideSkirt,   BodyPartsType::Spoiler,
    BodyPartsType::Trunk,      BodyPartsType::Body,        BodyPartsType::Door,        BodyPartsType::Roof,
};

// The member name, or the decimal value for a value that has no member.
std::string BodyPartsTypeName(BodyPartsType type);
// A member name in exact case, or a number (blanks and a sign allowed); nothing otherwise.
std::optional<BodyPartsType> ParseBodyPartsType(std::string_view text);

} // namespace Client
