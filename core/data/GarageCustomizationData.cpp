/*
 * Runs the default-material step from the constructor body, after the member initialisers, so it
 * finds Cars still empty and returns before touching the paint.
 */
#include "core/data/GarageCustomizationData.h"

namespace Server {

GarageCustomizationData::GarageCustomizationData() {
    ApplyDefaultMaterials();
}

void GarageCustomizationData::ApplyDefaultMaterials() {
    if (Cars.empty()) {
        return;
    }
    Client::PartTextMap gloss;
    for (Client::BodyPartsType part : Client::AllBodyPartsTypes) {
        gloss.Set(part, std::string(Client::OptimizedPaintData::DefaultMaterial));
    }
    OptimizedPaint.CarPartMaterials.Set(0, std::move(gloss));
}

} // namespace Server
