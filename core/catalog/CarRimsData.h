#pragma once
// The rims catalogue: category prices and the rims themselves.
#include <array>
#include <string>
#include <vector>

#include "core/catalog/CurrencyPrice.h"
#include "core/catalog/StyleData.h"

enum class RimsType : int {
    Small = 0,
    Middle = 1,
    Large = 2,
    XLarge = 3,
};

struct CarRimsItem {
    std::string prefix;
    std::string RimsPrefab; // content key of the rims template
    int RimsIndex = 0;      // as the save's rims lists store it
    std::string RimsImage;
    CurrencyPrice Price;
    ::StyleData StyleData;
    ::RimsType RimsType = ::RimsType::Small;
    bool IsLock = false;
    // Screen state.
    bool IsOwned = false;
    bool IsInstall = false;
};

struct CarRimsItemContainer {
    std::vector<CarRimsItem> RimsItems;
    std::string SearchPrefix;
};

struct CarRimsData {
    CostItem CategoryA, CategoryB, CategoryC, CategoryD, CategoryE, CategoryF, CategoryG;
    CarRimsItemContainer Rims;

    // The item with this rims index, or null.
    const CarRimsItem* FindByIndex(int rimsIndex) const;

    // Authoring: each RimsIndex becomes its position.
    void FieldIndex();
    // Authoring: prices from the category named like the item's style ("Category A".."Category G"),
    // then every item with prefix "01" costs 0.
    void RimsCost();
    // Authoring: logs the items whose prefix contains SearchPrefix (ignoring case).
    void FindByPrefix() const;
};

struct TypeItem {
    std::string Sprite;
    std::string Name;
    ::RimsType RimsType = ::RimsType::Small;
};

struct RimsTypeData {
    std::vector<TypeItem> Items;
};
