/*
 * Shrinks full paint maps to the entries that differ from a default, and expands them again.
 * Shrinking handles bodies, part colours and materials in turn, comparing colours as compressed
 * text; expanding fills each gap with white or the default material. Expansion takes no catalogue,
 * so a body left out for wearing its catalogue colour comes out white there.
 */
#include "core/data/OptimizedPaintData.h"

#include "core/data/ColorUtils.h"
#include "engine/math/Math.h"

#include <algorithm>
#include <vector>

namespace Client {

using Utils::ColorUtils::ColorUtils;

std::string OptimizedPaintData::CompressColor(Engine::Color color) {
    return ColorUtils::ColorToString(color);
}

Engine::Color OptimizedPaintData::DecompressColor(const std::optional<std::string>& text) {
    // Answers a missing text before StringToColor, which would log a warning for it.
    if (!text || text->empty()) {
        return Engine::Color::white;
    }
    return ColorUtils::StringToColor(*text);
}

bool OptimizedPaintData::IsWhiteColor(Engine::Color color) {
    return Engine::Math::Approximately(color.r, 1.0f) && Engine::Math::Approximately(color.g, 1.0f) &&
           Engine::Math::Approximately(color.b, 1.0f);
}

OptimizedPaintData OptimizedPaintData::FromFullData(const ColorTextMap& carColors, const CarPartTextMap& carPartColors,
                                                    const CarPartTextMap& carPartMaterials,
                                                    const FullCarColors* catalogueColors) {
    OptimizedPaintData data;
    // Null means no known catalogue colour, whether no catalogue was given or this car is not in
    // it.
    const auto catalogueColor = [catalogueColors](int car) -> const Engine::Color* {
        return catalogueColors ? catalogueColors->Find(car) : nullptr;
    };
    // White may be dropped only where a gap also reads back as white.
    auto whiteIsDefault = [&catalogueColor](int car) {
        const Engine::Color* own = catalogueColor(car);
        return own == nullptr || IsWhiteColor(*own);
    };
    // The colour an unstored body reads back as: the catalogue's where it is known, else white.
    auto unstoredBody = [&catalogueColor](int car) {
        const Engine::Color* own = catalogueColor(car);
        return CompressColor(own ? *own : Engine::Color::white);
    };
    for (const auto& [car, text] : carColors) {
        // Decoding and encoding again makes "1.0,0,0" and "1,0,0" the same text, so colours are
        // compared at the saved precision and without alpha.
        const Engine::Color color = DecompressColor(text);
        // A car in its catalogue colour is unpainted and costs nothing.
        if (catalogueColor(car) && CompressColor(color) == unstoredBody(car)) continue;
        // With a red catalogue colour, a red body was skipped above, while white is kept because a
        // gap would mean red. With no catalogue colour, white is dropped.
        if (!IsWhiteColor(color) || !whiteIsDefault(car)) {
            data.CarColors.Set(car, CompressColor(color));
        }
    }
    for (const auto& [car, parts] : carPartColors) {
        // Parts that all wear the body's colour are unpainted: a car without part entries reads
        // back with every part in its body colour.
        const std::optional<std::string>* bodyText = carColors.Find(car);
        // Taken from the input, not from data.CarColors, because the loop above may have left this
        // body out.
        const std::string body = bodyText ? CompressColor(DecompressColor(*bodyText)) : unstoredBody(car);
        bool ownParts = false;
        // One differing part is enough: with body "1,0,0" and parts "1,0,0" and "0,0,1" the car is
        // kept, and its red part is then stored too. A car with no parts stays false and is
        // skipped.
        for (const auto& [part, text] : parts) ownParts = ownParts || CompressColor(DecompressColor(text)) != body;
        if (!ownParts) continue;
        PartTextMap kept;
        for (const auto& [part, text] : parts) {
            const Engine::Color color = DecompressColor(text);
            if (!IsWhiteColor(color) || !whiteIsDefault(car)) {
                kept.Set(part, CompressColor(color));
            }
        }
        if (!kept.Empty()) {
            data.CarPartColors.Set(car, std::move(kept));
        }
    }
    for (const auto& [car, parts] : carPartMaterials) {
        PartTextMap kept;
        for (const auto& [part, material] : parts) {
            // Compares optionals, so a null material differs from the default and is kept as null.
            if (material != std::optional<std::string>(DefaultMaterial)) {
                kept.Set(part, material);
            }
        }
        if (!kept.Empty()) {
            data.CarPartMaterials.Set(car, std::move(kept));
        }
    }
    return data;
}

void OptimizedPaintData::ToFullData(FullCarColors& fullCarColors, FullCarPartColors& fullCarPartColors,
                                    FullCarPartMaterials& fullCarPartMaterials) const {
    // Every stored car is expanded, not only the first eleven: cars added later keep their paint.
    std::vector<int> cars;
    // The base cars come first, then the others in the order the three maps first name them. Car
    // 14 in CarColors and car 12 in CarPartMaterials give 0 to 10, 14, 12, and the output maps
    // enumerate in that order.
    for (int car = 0; car < BaseCarCount; ++car) {
        cars.push_back(car);
    }
    auto note = [&cars](int car) {
        if (std::find(cars.begin(), cars.end(), car) == cars.end()) {
            cars.push_back(car);
        }
    };
    for (const auto& entry : CarColors) {
        note(entry.first);
    }
    for (const auto& entry : CarPartColors) {
        note(entry.first);
    }
    for (const auto& entry : CarPartMaterials) {
        note(entry.first);
    }

    // Emptied first, so cars from an earlier use of the caller's maps do not linger.
    fullCarColors = {};
    fullCarPartColors = {};
    fullCarPartMaterials = {};
    for (int car : cars) {
        const std::optional<std::string>* body = CarColors.Find(car);
        fullCarColors.Set(car, body ? DecompressColor(*body) : Engine::Color::white);

        const PartTextMap* colors = CarPartColors.Find(car);
        const PartTextMap* materials = CarPartMaterials.Find(car);
        OrderedMap<BodyPartsType, Engine::Color> partColors;
        OrderedMap<BodyPartsType, std::string> partMaterials;
        for (BodyPartsType part : AllBodyPartsTypes) {
            // Either the car or just this part may have no entry; both cases end in white.
            const std::optional<std::string>* color = colors ? colors->Find(part) : nullptr;
            partColors.Set(part, color ? DecompressColor(*color) : Engine::Color::white);
            const std::optional<std::string>* material = materials ? materials->Find(part) : nullptr;
            // A stored null material stays a material of no name, as the record holds it.
            partMaterials.Set(part, material ? material->value_or(std::string()) : std::string(DefaultMaterial));
        }
        fullCarPartColors.Set(car, std::move(partColors));
        fullCarPartMaterials.Set(car, std::move(partMaterials));
    }
}

} // namespace Client
