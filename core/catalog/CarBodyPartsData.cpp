/*
 * Looks up one car's parts by kind and refills authoring fields from position and container. Find
 * returns a pointer into BodyParts, which a change to that list can leave dangling; among
 * containers of the same kind the first wins.
 */
#include "core/catalog/CarBodyPartsData.h"

const CarBodyPartsItemContainer* CarBodyPartsData::Find(Client::BodyPartsType type) const {
    for (const auto& container : BodyParts)
        if (container.BodyPartsType == type) return &container;
    return nullptr;
}

void CarBodyPartsData::FieldCost() {
    for (auto& container : BodyParts)
        for (std::size_t j = 0; j < container.BodyPartItems.size(); ++j) {
            container.BodyPartItems[j].BodyPartIndex = static_cast<int>(j);
            container.BodyPartItems[j].CurrencyPrice.Cost = static_cast<int>(j) * 1000;
        }
}

void CarBodyPartsData::CorrectType() {
    for (auto& container : BodyParts)
        for (auto& item : container.BodyPartItems) item.BodyPartsType = container.BodyPartsType;
}
