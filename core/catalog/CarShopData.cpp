/*
 * Converts a car's default colour to and from text through ColorUtils, and numbers the cars by
 * position, which has to be repeated after the list is reordered.
 */
#include "core/catalog/CarShopData.h"

#include "core/data/ColorUtils.h"

std::string CarItem::DefaultColorSerialized() const {
    return Utils::ColorUtils::ColorUtils::ColorToString(DefaultColor);
}

void CarItem::SetDefaultColorSerialized(const std::string& text) {
    DefaultColor = Utils::ColorUtils::ColorUtils::StringToColor(text);
}

void CarShopData::FieldIndex() {
    for (std::size_t i = 0; i < CarItems.size(); ++i) CarItems[i].Index = static_cast<int>(i);
}
