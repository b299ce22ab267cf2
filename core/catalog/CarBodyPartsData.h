#pragma once
// The body parts of one car, grouped by kind.
#include <string>
#include <vector>

#include "core/catalog/CurrencyPrice.h"
#include "core/catalog/StyleData.h"
#include "core/data/BodyPartsType.h"

struct CarBodyPartItem {
    std::string BodyPartPrefab;  // object template name
    std::string BodyPartAddress; // content key of the part
    int BodyPartIndex = 0;       // index within its kind, as the save's part lists store it
    ::CurrencyPrice CurrencyPrice;
    Client::BodyPartsType BodyPartsType = Client::BodyPartsType::Exhaust;
    StyleData BodyStyleType;
    // Screen state.
    bool IsInstalled = false;
    bool IsOwned = false;
    bool IsDefault = false;
};

struct CarBodyPartsItemContainer {
    Client::BodyPartsType BodyPartsType = Client::BodyPartsType::Exhaust;
    std::vector<CarBodyPartItem> BodyPartItems;
};

struct CarBodyPartsData {
    std::vector<CarBodyPartsItemContainer> BodyParts;

    // The container of `type`, or null.
    const CarBodyPartsItemContainer* Find(Client::BodyPartsType type) const;

    // Authoring: item j of every container gets index j and cost j x 1000.
    void FieldCost();
    // Authoring: every item takes its container's kind.
    void CorrectType();
};

// The tabs of the body-part screen.
struct CarBodyPartsItem {
    std::string BodyPartImage;
    std::string BodyPartName;
    ::BodyStyleType BodyStyleType = ::BodyStyleType::Stock;
    Client::BodyPartsType BodyPartsType = Client::BodyPartsType::Exhaust;
};

struct CarBodyPartsViewData {
    std::vector<CarBodyPartsItem> CarBodyPartsItems;
};
