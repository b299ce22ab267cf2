#pragma once
// The character's content: hair and apparel tables with their colour variants, and the preset
// records. Tables are shared, read-only data; a worn item is instantiated from its Mesh template.
#include <memory>
#include <string>
#include <vector>

#include "character/record/CharacterRecord.h"
#include "core/catalog/CharacterItemData.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"

namespace Engine {
class SceneObject;
class Texture;
struct Sprite;
} // namespace Engine

namespace CC {

// How a pair of shoes shifts the feet; HeightOffset below 0 leaves them where they are.
struct FootOffset {
    float HeightOffset = -1.0f;
    float FootRotation = 0.0f;
    float BallRotation = 0.0f;
};

struct CC_Apparel_Material_Definition {
    Engine::Color MainTint = Engine::Color::white;
    Engine::Color TintR = Engine::Color::white;
    Engine::Color TintG = Engine::Color::white;
    Engine::Color TintB = Engine::Color::white;
    std::shared_ptr<Engine::Texture> Print; // may be unset
};

// One colour variant of an item.
struct CC_Apparel_Material_Collection {
    std::string Label; // appended to the item's name to name the variant
    std::shared_ptr<const Engine::Sprite> Icon;
    int MaterialIndex = 0;
    std::vector<CC_Apparel_Material_Definition> MaterialDefinitions;
};

struct Apparel {
    ::PartsType PartsType = ::PartsType::UpperBody;
    Engine::Ref<Engine::SceneObject> Mesh; // template; unset for "nothing worn"
    std::string Name;
    int Cost = 0;
    int Index = 0;
    bool AddCopyPoseScript = false;
    bool IsClock = false;
    bool IsGlass = false;
    std::shared_ptr<Engine::Texture> Mask;
    CC::FootOffset FootOffset;
    std::vector<CC_Apparel_Material_Collection> Materials;
};

struct scrObj_Apparel {
    std::vector<Apparel> Items;
    std::string MaskProperty;
    std::string Label;

    // Authoring tool: every variant of every item gets `index`.
    void FieldMaterialIndex(int index);
};

struct Hairstyle {
    Engine::Ref<Engine::SceneObject> Mesh;
    std::string Name;
    int Cost = 0;
    std::shared_ptr<Engine::Texture> ShadowMap;
    bool AddCopyPoseScript = false;
    std::shared_ptr<const Engine::Sprite> Icon;
};

struct scrObj_Hair {
    std::vector<Hairstyle> Hairstyles;
    std::string ShadowMapProperty;
    std::string TintProperty;
};

struct scrObj_Presets {
    std::vector<CC_CharacterData> Presets;
};

// Names under which apparel variants are bought: the item's name followed by the variant's label.
std::string VariantName(const Apparel& item, const CC_Apparel_Material_Collection& variant);

// Bought names are stored as they always were (item name and label joined), so two priced items
// may buy under one name ("Cap" + "Red" and "CapR" + "ed"): owning one would own the other. Every
// priced hairstyle or variant whose name an earlier one already buys is taken out of its table, and
// logged; the descriptions of those taken out are returned.
std::vector<std::string> RefuseCollidingNames(std::vector<std::shared_ptr<scrObj_Hair>>& hair,
                                              std::vector<std::shared_ptr<scrObj_Apparel>>& apparel);

} // namespace CC
