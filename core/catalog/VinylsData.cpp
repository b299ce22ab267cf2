/*
 * Fills the derived fields of the vinyl catalogues: prefixes, position numbers and prices. Items
 * hold copies of their category's price, so VinylCost must run again after a category price
 * changes, and FieldID after a list is reordered.
 */
#include "core/catalog/VinylsData.h"

#include <array>
#include <utility>

void VinylItem::UpdatePrefix() {
    const auto at = VinylPrefab.find("vinyl_");
    // "red_vinyl_01" gives "red_".
    prefix = at == std::string::npos ? VinylPrefab : VinylPrefab.substr(0, at);
}

void VinylsData::FieldID() {
    for (std::size_t i = 0; i < Vinyls.VinylItems.size(); ++i) {
        VinylItem& item = Vinyls.VinylItems[i];
        // The category is embedded by value, so this Id belongs to this item alone and differs
        // between items of one category.
        item.VinylType.VinylItem.Id = static_cast<int>(i);
        item.Index = static_cast<int>(i);
    }
}

void VinylsData::VinylCost() {
    const VinylItemContainer& v = Vinyls;
    // Points into this object's own container, so the current category prices are read.
    const std::array<std::pair<const char*, const CostItem*>, 16> categories{{
        {"Category A", &v.CategoryA}, {"Category B", &v.CategoryB}, {"Category C", &v.CategoryC},
        {"Category D", &v.CategoryD}, {"Category E", &v.CategoryE}, {"Category F", &v.CategoryF},
        {"Category G", &v.CategoryG}, {"Category H", &v.CategoryH}, {"Category I", &v.CategoryI},
        {"Category J", &v.CategoryJ}, {"Category K", &v.CategoryK}, {"Category L", &v.CategoryL},
        {"Category M", &v.CategoryM}, {"Category N", &v.CategoryN}, {"Category O", &v.CategoryO},
        {"Category P", &v.CategoryP},
    }};
    // Names must match exactly, including case.
    for (VinylItem& item : Vinyls.VinylItems)
        for (const auto& [name, cost] : categories)
            if (item.VinylType.VinylItem.Name == name) {
                item.CurrencyPrice.Cost = cost->Cost;
                item.CurrencyPrice.WalletType = cost->WalletType;
                break;
            }
}

void MainVinylData::FieldID() {
    for (std::size_t i = 0; i < Vinyls.size(); ++i) Vinyls[i].Id = static_cast<int>(i);
}
