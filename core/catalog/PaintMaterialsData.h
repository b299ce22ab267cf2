#pragma once
// The paint materials; the save's paint maps store these type names ("Gloss", "Metallic", ...).
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/catalog/CurrencyPrice.h"
#include "engine/math/Color.h"

enum class MaterialType : int {
    Gloss = 0,
    Metallic = 1,
    Mate = 2,
    Caramel = 3,
    Chrome = 4,
    Pearl = 5,
    Carbon = 6,
};

std::string MaterialTypeName(MaterialType type);
std::optional<MaterialType> ParseMaterialType(std::string_view name);

struct MaterialSettings {
    MaterialType Type = MaterialType::Gloss;
    float Metallic = 0.0f;
    float Roughness = 0.0f;
    float NormalMap = 0.0f;
    float XTilingScale = 0.0f;
    float YTilingScale = 0.0f;
    std::string AlbedoTexture;
    std::string NormalTexture;
    CostItem CurrentPrice;
};

struct PaintMaterialsData {
    std::vector<MaterialSettings> Materials;

    const MaterialSettings* Find(MaterialType type) const;
};

// The colour swatches of the paint screen.
struct IconView {
    Engine::Color Color;
};

struct PaintIconViewData {
    std::vector<IconView> IconViews;
};
