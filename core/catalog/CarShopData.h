#pragma once
// The car catalogue: one entry per car, a car's catalogue index being its position.
#include <string>
#include <vector>

#include "core/catalog/CurrencyPrice.h"
#include "engine/math/Color.h"

class BaseIconStates;

struct CarItem {
    std::string Prefab; // content key of the car's object template
    std::string CarName;
    std::string Icon;   // sprite name
    ::CurrencyPrice CurrencyPrice;
    bool _isLock = false;
    // Obtained through the shop; the garage treats a selected, unowned car with this flag apart.
    bool GiveInShop = false;
    int ExclusiveRimsId = 0;
    // When positive, an unowned car shows as locked with this number.
    int LockLevels = 0;
    bool _isGiveReputations = false;
    int Reputations = 0;
    std::vector<std::string> CarMaterials; // material names
    Engine::Color DefaultColor = Engine::Color(1.0f, 1.0f, 1.0f, 1.0f);
    // Screen state, not authored.
    bool IsSelected = false;
    bool IsInstalled = false;
    bool IsDefault = false;
    bool IsExclusive = false;
    bool IsOwned = false; // screen state
    bool IsTestDrive = false;
    int TestDriveCost = 0;
    int Index = 0;
    // The list icon showing this car, set at run time. Not owned; the icon belongs to its screen.
    BaseIconStates* IconStates = nullptr;

    // DefaultColor as colour text ("r,g,b").
    std::string DefaultColorSerialized() const;
    void SetDefaultColorSerialized(const std::string& text);
};

struct CarShopData {
    std::vector<CarItem> CarItems;

    // Authoring: each item's Index becomes its position.
    void FieldIndex();
};
