/*
 * Looks up rims by index or prefix and fills in their indexes and prices. RimsCost copies prices
 * out of the seven category records, so it has to run again after a category or a rim's style
 * changes. FindByPrefix changes nothing and only writes to the log.
 */
#include "core/catalog/CarRimsData.h"

#include <algorithm>
#include <cctype>

#include "engine/log/Debug.h"

namespace {

// The unsigned char parameter matters: tolower on a negative char is undefined.
std::string Lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

// all_of is true for empty text, so an empty prefix counts as blank.
bool IsBlank(const std::string& text) {
    return std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isspace(c) != 0; });
}

} // namespace

const CarRimsItem* CarRimsData::FindByIndex(int rimsIndex) const {
    for (const auto& item : Rims.RimsItems)
        if (item.RimsIndex == rimsIndex) return &item;
    return nullptr;
}

void CarRimsData::FieldIndex() {
    for (std::size_t i = 0; i < Rims.RimsItems.size(); ++i) Rims.RimsItems[i].RimsIndex = static_cast<int>(i);
}

void CarRimsData::RimsCost() {
    const std::array<std::pair<const char*, const CostItem*>, 7> categories{{
        {"Category A", &CategoryA}, {"Category B", &CategoryB}, {"Category C", &CategoryC},
        {"Category D", &CategoryD}, {"Category E", &CategoryE}, {"Category F", &CategoryF},
        {"Category G", &CategoryG},
    }};
    for (auto& item : Rims.RimsItems) {
        // A rim whose style name matches no category keeps the price it had.
        for (const auto& [name, cost] : categories)
            if (item.StyleData.StyleItem.Name == name) {
                item.Price.Cost = cost->Cost;
                item.Price.WalletType = cost->WalletType;
                break;
            }
    }
    // Runs after the category pass so that its 0 wins; the wallet type stays as set there.
    for (auto& item : Rims.RimsItems)
        if (item.prefix == "01") item.Price.Cost = 0;
}

void CarRimsData::FindByPrefix() const {
    if (IsBlank(Rims.SearchPrefix)) {
        Engine::Debug::LogWarning("Введите префикс для поиска.");
        return;
    }
    const std::string wanted = Lower(Rims.SearchPrefix);
    bool found = false;
    for (const auto& item : Rims.RimsItems) {
        // Matches anywhere in the prefix: "1" finds both "01" and "10".
        if (Lower(item.prefix).find(wanted) == std::string::npos) continue;
        found = true;
        Engine::Debug::Log("Префикс: " + item.prefix + ", индекс диска: " + std::to_string(item.RimsIndex));
    }
    if (!found) Engine::Debug::Log("Не найдено элементов с префиксом: " + Rims.SearchPrefix);
}
