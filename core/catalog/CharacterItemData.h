#pragma once
// The driver figure's catalogues: the purchasable character items by page and gender, and the
// part categories shown as tabs.
#include <string>
#include <vector>

// Character part categories; the apparel kinds are the first five.
enum class PartsType : int {
    UpperBody = 0,
    LowerBody = 1,
    Shoes = 2,
    Accessories = 3,
    Hats = 4,
    Face = 5,
    Body = 6,
    Hair = 7,
    Character = 8,
};

struct CharacterItem {
    std::string Icon; // sprite name
    int Cost = 0;     // coins
    ::PartsType PartsType = ::PartsType::UpperBody;
    std::string Name;
};

struct CharacterItemContainer {
    std::vector<CharacterItem> CharacterItems;
};

struct CharacterItemData {
    CharacterItemContainer CharacterContainer;
    CharacterItemContainer MaleCharacter;
    CharacterItemContainer FemaleCharacter;
    CharacterItemContainer MaleBodyContainer;
    CharacterItemContainer FemaleBodyContainer;
};

struct PartItem {
    std::string Icon; // sprite name
    std::string Name;
    ::PartsType PartsType = ::PartsType::UpperBody;
};

struct CharacterPartsData {
    std::vector<PartItem> PartItems;
};
