/*
 * Keeps the garage's cars and the rims and vinyls each one owns, editing the save record in place.
 * Additions and removals first check whether there is anything to do, then change the record and
 * call WriteSave, so the save function sees the new state and calls without effect write nothing.
 * Rims and vinyls are added to the current car, but the ownership queries look through all cars.
 */
#include "core/data/SavedCarContainer.h"

#include <algorithm>

SavedCarContainer::SavedCarContainer(Server::SaveUserData& saveData, SaveWriter writeSave)
    : _saveData(&saveData), writeSave_(std::move(writeSave)) {}

void SavedCarContainer::WriteSave() {
    if (writeSave_) {
        writeSave_(*_saveData);
    }
}

Client::CarSaveModel* SavedCarContainer::GetCurrentCar() {
    for (auto& car : _saveData->Garage.Cars) {
        if (car.CarIndex == CurrentCarIndex) {
            return &car;
        }
    }
    return nullptr;
}

void SavedCarContainer::AddCar(int carIndex) {
    // Keeps this method from adding a second car with the same CarIndex, which matters because
    // GetCurrentCar and RemoveCar stop at the first match.
    if (ContainsCar(carIndex)) {
        return;
    }
    Client::CarSaveModel car;
    car.CarIndex = carIndex;
    _saveData->Garage.Cars.push_back(std::move(car));
    WriteSave();
}

void SavedCarContainer::RemoveCar(int carIndex) {
    auto& cars = _saveData->Garage.Cars;
    auto it = std::find_if(cars.begin(), cars.end(), [carIndex](const auto& car) { return car.CarIndex == carIndex; });
    if (it == cars.end()) {
        return;
    }
    // The car's rims, vinyls and parts go with it, and pointers from GetCurrentCar may no longer
    // be valid. CurrentCarIndex is not changed, so after removing the current car GetCurrentCar
    // returns null.
    cars.erase(it);
    WriteSave();
}

bool SavedCarContainer::ContainsCar(int carIndex) const {
    const auto& cars = _saveData->Garage.Cars;
    return std::any_of(cars.begin(), cars.end(), [carIndex](const auto& car) { return car.CarIndex == carIndex; });
}

void SavedCarContainer::AddRimsForCurrentCar(int rimIndex) {
    Client::CarSaveModel* car = GetCurrentCar();
    // The null test must come first, because the search reads through `car`. Only this car's list
    // is checked: rim 4 owned by another car is still added here.
    if (car == nullptr || std::find(car->RimIndexes.begin(), car->RimIndexes.end(), rimIndex) != car->RimIndexes.end()) {
        return;
    }
    car->RimIndexes.push_back(rimIndex);
    WriteSave();
}

void SavedCarContainer::AddVinyls(int vinylIndex) {
    Client::CarSaveModel* car = GetCurrentCar();
    if (car == nullptr ||
        std::find(car->VinylIndexes.begin(), car->VinylIndexes.end(), vinylIndex) != car->VinylIndexes.end()) {
        return;
    }
    car->VinylIndexes.push_back(vinylIndex);
    WriteSave();
}

bool SavedCarContainer::IsRimsContains(int rimIndex) const {
    // Searches every car, so it can be true while the current car lacks the rim, and can turn
    // false once the car holding it is removed.
    for (const auto& car : _saveData->Garage.Cars) {
        if (std::find(car.RimIndexes.begin(), car.RimIndexes.end(), rimIndex) != car.RimIndexes.end()) {
            return true;
        }
    }
    return false;
}

bool SavedCarContainer::IsVinylsContains(int vinylIndex) const {
    for (const auto& car : _saveData->Garage.Cars) {
        if (std::find(car.VinylIndexes.begin(), car.VinylIndexes.end(), vinylIndex) != car.VinylIndexes.end()) {
            return true;
        }
    }
    return false;
}
