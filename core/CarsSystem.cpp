/*
 * Keeps the selected car and rims as integers in the preference store. Each setter writes the
 * value, tells the listeners and only then flushes, so a listener that reads the index back gets
 * the new one.
 */
#include "core/CarsSystem.h"

#include "engine/io/Preferences.h"

namespace {
constexpr const char* kSelectedCar = "SelectedCar";
constexpr const char* kSelectedRims = "SelectedRims";
} // namespace

int CarsSystem::SelectedCarIndex() const { return Engine::Preferences::GetInt(kSelectedCar, 0); }

void CarsSystem::SetSelectedCarIndex(int value) {
    Engine::Preferences::SetInt(kSelectedCar, value);
    CarSelected.Invoke(value);
    Engine::Preferences::Save();
}

int CarsSystem::SelectedRimsIndex() {
    // A missing key is written as 0 and flushed, so this read can change the store.
    if (!Engine::Preferences::HasKey(kSelectedRims)) {
        Engine::Preferences::SetInt(kSelectedRims, 0);
        Engine::Preferences::Save();
    }
    return Engine::Preferences::GetInt(kSelectedRims, 0);
}

void CarsSystem::SetSelectedRimsIndex(int value) {
    Engine::Preferences::SetInt(kSelectedRims, value);
    RimsSelected.Invoke(value);
    Engine::Preferences::Save();
}
