/*
 * Resolves a table and entry reference through Localization, directly or as a task; a reference
 * lacking either name yields an empty text without a lookup.
 */
#include "engine/loc/LocalizedText.h"

#include "engine/loc/Localization.h"
#include "engine/tasks/Task.h"

namespace Engine {

std::string LocalizedText::GetLocalizedText() const {
    if (IsEmpty()) return {};
    return Localization::GetLocalizedText(Table, Entry);
}

Task<std::string> LocalizedText::GetLocalizedTextAsync() const {
    // Wrapped in a finished task so that callers need no special case.
    if (IsEmpty()) return Task<std::string>::FromResult(std::string());
    return Localization::GetLocalizedTextAsync(Table, Entry);
}

} // namespace Engine
