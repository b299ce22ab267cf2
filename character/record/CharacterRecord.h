#pragma once
// The driver character's document: one record per character in "CharacterCustomizer.json", written
// pretty-printed with the keys in this order and read back by key name (missing keys keep their
// defaults). The backend holds the very same text.
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/math/Color.h"

namespace CC {

// One material or blend-shape value. Its identity inside a list is (name, material index, tag).
struct CC_Property {
    std::string propertyName;
    std::string stringValue; // texture resource path or colour text
    float floatValue = 0.0f;
    int materialIndex = -1; // -1: every material
    std::string meshTag;    // empty: every mesh of the character

    bool SameSlot(const CC_Property& other) const {
        return propertyName == other.propertyName && materialIndex == other.materialIndex && meshTag == other.meshTag;
    }
    bool operator==(const CC_Property&) const = default;
};

struct CC_CharacterData {
    std::string CharacterName;
    std::string CharacterPrefab;
    std::vector<CC_Property> Blendshapes;
    std::vector<std::string> HairNames;
    std::vector<std::string> ApparelNames;
    std::vector<int> ApparelMaterials;
    std::vector<CC_Property> HairColor;
    std::vector<CC_Property> FloatProperties;
    std::vector<CC_Property> TextureProperties;
    std::vector<CC_Property> ColorProperties;
    std::vector<std::string> PurchasedItems;

    bool operator==(const CC_CharacterData&) const = default;
};

struct CC_SaveData {
    std::vector<CC_CharacterData> SavedCharacters;

    // The first record of that name; -1 when there is none.
    int IndexOf(std::string_view characterName) const;
};

// Stores a copy of `property` over the entry of the same slot, or appends it.
void StoreProperty(std::vector<CC_Property>& list, const CC_Property& property);
// The entry of the same slot as `key`; null when there is none.
const CC_Property* FindProperty(const std::vector<CC_Property>& list, const CC_Property& key);

// Eight upper-case hexadecimal digits RRGGBBAA, each channel rounded to 0..255.
std::string ColorToText(Engine::Color color);
// The stored text with "#" in front, read as an HTML colour; false for anything else.
bool TryParseColorText(std::string_view text, Engine::Color& color);

nlohmann::ordered_json ToJson(const CC_Property& property);
nlohmann::ordered_json ToJson(const CC_CharacterData& record);
nlohmann::ordered_json ToJson(const CC_SaveData& document);

// Longest text value read back (a name, an item, a colour, a resource path), in bytes.
constexpr std::size_t MaxValueBytes = 1024;

// The document's text as the file holds it.
std::string WriteDocument(const CC_SaveData& document);
// False, with the reason in `error`, for text that is not such a document (not JSON, a key of the
// wrong kind, or a text value longer than MaxValueBytes); `document` is left as it was then.
bool ReadDocument(std::string_view text, CC_SaveData& document, std::string* error = nullptr);
// A deep copy made the way the game makes one: written to JSON and read back.
CC_CharacterData CopyThroughJson(const CC_CharacterData& record);

} // namespace CC
