#pragma once
// The whole-car body-kit styles (and the rims screen's style tabs): picture, name, price and number.
#include <vector>

#include "core/catalog/CurrencyPrice.h"
#include "core/catalog/StyleData.h"

struct Style {
    ::StyleData StyleData;
    CostItem StyleCost;
    int Id = 0; // the style number: variant Id of every part type
};

struct StyleStaticData {
    std::vector<Style> Styles;
    // Authoring: each style's number becomes its position.
    void FieldID() {
        for (std::size_t i = 0; i < Styles.size(); ++i) Styles[i].Id = static_cast<int>(i);
    }
};
