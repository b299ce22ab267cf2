/*
 * Gives an ad type its lowercase name; a value outside the enum becomes "banner".
 */
#include "meta/monetization/MonetizationRecords.h"

const char* AdTypeName(AdType type) {
    switch (type) {
    case AdType::Rewarded: return "rewarded";
    case AdType::Interstitial: return "interstitial";
    case AdType::Banner: return "banner";
    }
    return "banner";
}
