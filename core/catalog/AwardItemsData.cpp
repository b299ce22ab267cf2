/*
 * Splits a level's maximum reputation into three star shares that add up to it exactly: 99 gives
 * 24, 29 and 46.
 */
#include "core/catalog/AwardItemsData.h"

void AwardItemsData::CountPoints() {
    const int max = HowMaxReputationWeGiveFromThisLevel;
    ReputationForOneStar = max * 25 / 100;
    ReputationForTwoStar = max * 30 / 100;
    ReputationForThreeStar = max - ReputationForOneStar - ReputationForTwoStar;
}
