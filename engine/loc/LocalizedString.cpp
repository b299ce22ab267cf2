/*
 * Resolves a table and entry reference through LocalizationSettings, directly or as a task; an
 * empty reference is answered here and never reaches the database.
 */
#include "engine/loc/LocalizedString.h"

#include "engine/loc/LocalizationSettings.h"
#include "engine/tasks/Task.h"

namespace Engine {

std::string LocalizedString::GetLocalizedString() const {
    if (IsEmpty()) return {};
    return LocalizationSettings::GetLocalizedString(Table, Entry);
}

Task<std::string> LocalizedString::GetLocalizedStringAsync() const {
    // Callers can await the result in both cases, since the empty one is also a task.
    if (IsEmpty()) return Task<std::string>::FromResult(std::string());
    return LocalizationSettings::GetLocalizedStringAsync(Table, Entry);
}

} // namespace Engine
