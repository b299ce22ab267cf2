/*
 * Picks a quality preset by its position in the list, not by its own qualityLevel field.
 */
#include "core/catalog/GraphicsSettingsData.h"

const QualityLevelData* GraphicsSettingsData::GetQualityLevel(int index) const {
    if (qualityLevels.empty()) return nullptr;
    if (index < 0 || index >= static_cast<int>(qualityLevels.size())) return &qualityLevels.front();
    return &qualityLevels[static_cast<std::size_t>(index)];
}
