#pragma once
// Owned cars, rims and vinyls, read and changed directly on the loaded save record. Every
// change writes the local save at once (without marking the backend copy as changed).
#include "core/data/SaveUserData.h"
#include "core/data/SaveWriter.h"

#include <vector>

class SavedCarContainer {
public:
    // `saveData` is not owned and must outlive the container.
    SavedCarContainer(Server::SaveUserData& saveData, SaveWriter writeSave);

    int CurrentCarIndex = 0;

    // The record's own list.
    std::vector<Client::CarSaveModel>& Cars() { return _saveData->Garage.Cars; }
    // The first car whose index is CurrentCarIndex, or null; valid until the list changes.
    Client::CarSaveModel* GetCurrentCar();

    void AddCar(int carIndex);
    void RemoveCar(int carIndex);
    bool ContainsCar(int carIndex) const;
    // Recorded on the current car; owned whichever car is current afterwards.
    void AddRimsForCurrentCar(int rimIndex);
    void AddVinyls(int vinylIndex);
    bool IsRimsContains(int rimIndex) const;
    bool IsVinylsContains(int vinylIndex) const;

private:
    void WriteSave();

    Server::SaveUserData* _saveData; // not owned
    SaveWriter writeSave_;
};
