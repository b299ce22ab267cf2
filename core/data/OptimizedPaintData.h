#pragma once
// The paint of every car as the save keeps it: only what differs from the defaults (white
// colours, "Gloss" material), so an unpainted car costs nothing.
#include "core/data/BodyPartsType.h"
#include "core/data/OrderedMap.h"
#include "engine/math/Color.h"

#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>

namespace Client {

using ColorTextMap = OrderedMap<int, std::optional<std::string>>;              // car -> colour text
using PartTextMap = OrderedMap<BodyPartsType, std::optional<std::string>>;     // part -> text
using CarPartTextMap = OrderedMap<int, PartTextMap>;                            // car -> part -> text
using FullCarColors = OrderedMap<int, Engine::Color>;
using FullCarPartColors = OrderedMap<int, OrderedMap<BodyPartsType, Engine::Color>>;
using FullCarPartMaterials = OrderedMap<int, OrderedMap<BodyPartsType, std::string>>;

struct OptimizedPaintData {
    static constexpr const char* DefaultMaterial = "Gloss";
    // Expanded maps always cover the car indexes 0..10, the cars the game first shipped with.
    static constexpr int BaseCarCount = 11;

    ColorTextMap CarColors;          // "carColors": cars whose body is not white
    CarPartTextMap CarPartColors;    // "carPartColors": parts that are not white
    CarPartTextMap CarPartMaterials; // "carPartMaterials": parts whose material is not "Gloss"

    static std::string CompressColor(Engine::Color color);
    // White for a missing or empty text.
    static Engine::Color DecompressColor(const std::optional<std::string>& text);
    // Red, green and blue approximately 1; alpha is ignored.
    static bool IsWhiteColor(Engine::Color color);

    // `catalogueColors` (optional): each car's catalogue colour. A body in its catalogue colour is
    // left out, and white only where it is also the car's catalogue colour: a car or part painted
    // white over a coloured car is kept, or it would come back in the catalogue colour. A car whose
    // parts all wear its body colour stores no part colours (it reads back that way).
    static OptimizedPaintData FromFullData(const ColorTextMap& carColors, const CarPartTextMap& carPartColors,
                                           const CarPartTextMap& carPartMaterials,
                                           const FullCarColors* catalogueColors = nullptr);
    // Full maps of the cars 0..10 and of every other car index that has a stored entry, each
    // car with all sixteen part kinds.
    void ToFullData(FullCarColors& fullCarColors, FullCarPartColors& fullCarPartColors,
                    FullCarPartMaterials& fullCarPartMaterials) const;

    bool operator==(const OptimizedPaintData&) const = default;
};

// The backend copy's JSON form (SaveRecordsJson), so JsonExtensions::ToJson / FromJson take it.
void to_json(nlohmann::ordered_json& json, const OptimizedPaintData& value);
void from_json(const nlohmann::ordered_json& json, OptimizedPaintData& value);

} // namespace Client
