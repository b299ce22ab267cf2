#pragma once
// An older selection store over the preference store ("SelectedCar", "SelectedRims"). The garage
// keeps its selections in the save record through GameSession; nothing in the game creates one.
#include "engine/ui/UiEvent.h"

class CarsSystem {
public:
    Engine::UiEvent<int> CarSelected;
    Engine::UiEvent<int> RimsSelected;
    Engine::UiEvent<int> BodyPartsSelected;

    int SelectedCarIndex() const;
    // Writes, raises CarSelected, flushes.
    void SetSelectedCarIndex(int value);
    // Creates the key with 0 (and flushes) when it is missing.
    int SelectedRimsIndex();
    // Writes, raises RimsSelected, flushes.
    void SetSelectedRimsIndex(int value);
};
