#include "core/CarTuningService.h"

#include "core/data/CarSaveModel.h"
#include "engine/log/Debug.h"

namespace {

// The level field of `name`, or null for a name that is not a tuning category.
int* Field(Server::TuningData& tuning, const std::string& name) {
    if (name == "Engine") return &tuning.Engine;
    if (name == "Turbo") return &tuning.Turbo;
    if (name == "Tires") return &tuning.Tires;
    if (name == "Transmission") return &tuning.Transmission;
    if (name == "Suspension") return &tuning.Suspension;
    if (name == "Nitro") return &tuning.Nitro;
    return nullptr;
}

} // namespace

// The record's tuning object always exists (it is a value of the car record), so there is none
// to create here.
int CarTuningService::GetAttribute(const std::string& attributeName, int defaultValue) const {
    if (!_car) return defaultValue;
    const int* field = Field(_car->Tuning, attributeName);
    return field ? *field : defaultValue;
}

void CarTuningService::SetAttribute(const std::string& attributeName, int value) {
    if (!_car) return;
    int* field = Field(_car->Tuning, attributeName);
    if (!field) {
        Engine::Debug::LogWarning("[CarTuningService] Unknown tuning attribute: " + attributeName);
        return;
    }
    *field = value;
}
