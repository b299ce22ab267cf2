/*
 * Keeps completion as an integer preference keyed by MessageURL, so changing an item's URL makes
 * it uncompleted again.
 */
#include "core/catalog/SubscribeData.h"

#include "engine/io/Preferences.h"

bool SubscribeItem::IsCompleted() const {
    return Engine::Preferences::GetInt(MessageURL, 0) == 1;
}

void SubscribeItem::MarkCompleted() const {
    Engine::Preferences::SetInt(MessageURL, 1);
    Engine::Preferences::Save();
}
