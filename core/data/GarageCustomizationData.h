#pragma once
// The garage part of the save: owned cars, the selections and the paint of every car.
#include "core/data/BodyPartsType.h"
#include "core/data/CarSaveModel.h"
#include "core/data/OptimizedPaintData.h"

#include <nlohmann/json_fwd.hpp>
#include <vector>

namespace Server {

struct GarageCustomizationData {
    GarageCustomizationData();

    std::vector<Client::CarSaveModel> Cars; // in the order acquired; one entry per car index
    int LastActiveCar = 0;                  // the owned car the player drives
    int LastActiveRim = 0;                  // the selected rims
    int SelectedCarIndex = 0;               // the car shown on the stand, owned or not
    int SelectedCarStyleIndex = 0;
    Client::OptimizedPaintData OptimizedPaint;
    // Earlier paint forms, kept so that older saves still load; records built for saving
    // leave them empty.
    Client::ColorTextMap CarColors;           // obsolete: use OptimizedPaint.CarColors instead
    Client::CarPartTextMap CarPartColors;     // obsolete: use OptimizedPaint.CarPartColors instead
    Client::CarPartTextMap CarPartMaterials;  // obsolete: use OptimizedPaint.CarPartMaterials instead

    bool operator==(const GarageCustomizationData&) const = default;

private:
    // With at least one car, car 0's parts all get "Gloss"; a new record has no cars, so no effect.
    void ApplyDefaultMaterials();
};

// The backend copy's JSON form (SaveRecordsJson), so JsonExtensions::ToJson / FromJson take it.
void to_json(nlohmann::ordered_json& json, const GarageCustomizationData& value);
void from_json(const nlohmann::ordered_json& json, GarageCustomizationData& value);

} // namespace Server
