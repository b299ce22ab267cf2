#pragma once
// Owned body parts of the current car, read and changed directly on the loaded save record.
// Every addition writes the local save at once.
#include "core/data/SaveUserData.h"
#include "core/data/SaveWriter.h"

#include <vector>

class SavedBodyPartContainer {
public:
    // `saveData` is not owned and must outlive the container.
    SavedBodyPartContainer(Server::SaveUserData& saveData, SaveWriter writeSave);

    int CurrentCarIndex = 0;

    Client::CarSaveModel* GetCurrentCar();
    // Body, Door and Roof have no owned list: nothing is recorded, the save is still written.
    void AddBodyPart(Client::BodyPartsType type, int index);
    bool ContainsBodyPart(Client::BodyPartsType type, int index);

    // The owned list of `type` inside `parts`; for kinds without one, a fresh empty list that
    // belongs to no record (held by the caller's `scratch`).
    static std::vector<int>& GetPartIndexList(Client::BodyPartSaveModel& parts, Client::BodyPartsType type,
                                              std::vector<int>& scratch);

private:
    Server::SaveUserData* _saveData; // not owned
    SaveWriter writeSave_;
};
