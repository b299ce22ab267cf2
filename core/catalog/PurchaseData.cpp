/*
 * Keeps an ad item's last reset as day-only text, so Reset drops the time of day.
 */
#include "core/catalog/PurchaseData.h"

Engine::DateTime AdsItem::GetLastResetDate() const {
    Engine::DateTime date;
    if (!Engine::DateTime::TryParse(_lastResetDate, date)) return Engine::DateTime::MinValue();
    return date;
}

void AdsItem::Reset(Engine::DateTime date) {
    _lastResetDate = date.ToString("yyyy-MM-dd");
}
