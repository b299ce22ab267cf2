#pragma once
// The vinyl catalogues: a car's vinyls with their category prices, the vinyl categories shown as
// tabs, and the names of the decal layers.
#include <string>
#include <vector>

#include "core/catalog/CurrencyPrice.h"

struct VinylCategoryItem {
    std::string Icon; // sprite name
    std::string Name; // the vinyl catalogue prices its items by this name ("Category A", ...)
    int Id = 0;
};

// One vinyl category asset; catalogues embed it by value.
struct VinylCategoryData {
    VinylCategoryItem VinylItem;
};

struct VinylItem {
    std::string prefix;
    std::string CategoryName;
    std::string VinylPrefab; // content key of the decal layer's template
    std::string VinylImage;  // sprite name; its texture is the decal
    VinylCategoryData VinylType;
    int Index = 0; // as the save's vinyl lists store it
    ::CurrencyPrice CurrencyPrice;
    bool IsColor = false;

    // Authoring: the prefix is the part of the template's name before "vinyl_" (the whole name
    // when it has none; empty without a template).
    void UpdatePrefix();
};

struct VinylItemContainer {
    std::vector<VinylItem> VinylItems;
    CostItem CategoryA, CategoryB, CategoryC, CategoryD, CategoryE, CategoryF, CategoryG, CategoryH, CategoryI,
        CategoryJ, CategoryK, CategoryL, CategoryM, CategoryN, CategoryO, CategoryP;
};

struct VinylsData {
    VinylItemContainer Vinyls;

    // Authoring: item i gets Index i, and its category's item the Id i.
    void FieldID();
    // Authoring: prices from the category named like the item's category ("Category A".."Category P");
    // items of other categories keep their price.
    void VinylCost();
};

struct Vinyl {
    ::VinylCategoryData VinylCategoryData;
    int Id = 0;
};

// The vinyl categories of the vinyl screen's tabs.
struct MainVinylData {
    std::vector<Vinyl> Vinyls;

    // Authoring: each Id becomes its position.
    void FieldID();
};

struct LayerItem {
    std::string Name;
};

struct VinylLayersData {
    std::vector<LayerItem> Items;
};
