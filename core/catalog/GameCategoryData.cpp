/*
 * Looks up a mode's level list and derives level numbers and rewards from list positions, so both
 * fills must run again after a list is reordered.
 */
#include "core/catalog/GameCategoryData.h"

const GameSubCategoryContainer* GameSubCategoryData::Find(Client::GameMode mode) const {
    for (const auto& container : GameSubCategoryContainer)
        if (container.GameMode == mode) return &container;
    return nullptr;
}

void GameSubCategoryData::FieldLevelIndexes() {
    for (auto& container : GameSubCategoryContainer)
        for (std::size_t k = 0; k < container.LevelDatas.size(); ++k)
            container.LevelDatas[k].LevelId = static_cast<int>(k);
}

void GameSubCategoryData::FieldLevelsInformation() {
    for (auto& container : GameSubCategoryContainer)
        for (std::size_t k = 0; k < container.LevelDatas.size(); ++k) {
            auto& info = container.LevelDatas[k].LevelInformation;
            // Created only when missing, so that other fields already set in it survive.
            if (!info) info.emplace();
            // The third level (k = 2) gets Cost 6500 and reputation 200.
            info->Cost = 5500 + 500 * static_cast<int>(k);
            info->HowMaxReputationWeGiveFromThisLevel = 100 + 50 * static_cast<int>(k);
        }
}
