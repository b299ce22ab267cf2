#pragma once
// The game-mode tiles, the levels of each mode and their icons.
#include <string>
#include <vector>

#include "core/data/GameMode.h"
#include "core/data/LevelData.h"

struct GameCategoryItem {
    Client::GameMode GameMode = Client::GameMode::Circuit;
    std::string Description;
    std::string ProgressText;
    std::string CollectablesProgress;
    std::string ActivitiesProgress;
    std::string Icon;
    int Index = 0;
};

struct GameCategoryData {
    std::vector<GameCategoryItem> CategoryItems;
};

struct GameSubCategoryContainer {
    Client::GameMode GameMode = Client::GameMode::Circuit;
    std::vector<Client::LevelData> LevelDatas;
};

struct GameSubCategoryData {
    std::vector<::GameSubCategoryContainer> GameSubCategoryContainer;

    // The levels of `mode`, or null.
    const ::GameSubCategoryContainer* Find(Client::GameMode mode) const;

    // Authoring: each mode's levels get the ids 0, 1, 2, ...
    void FieldLevelIndexes();
    // Authoring: level k of each mode gets Cost 5500 + 500 k and reputation 100 + 50 k.
    void FieldLevelsInformation();
};

struct SubCategoryIconItem {
    Client::GameMode GameMode = Client::GameMode::Circuit;
    std::string LevelIcon;
};

struct SubCategoryIconData {
    std::vector<SubCategoryIconItem> IconDatas;
};
