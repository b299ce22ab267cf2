/*
 * Forwards each static call to one LocalizationDatabase that the whole program shares, so callers
 * need no database object of their own. Nothing is kept here besides that object: loading a
 * folder, choosing a locale, subscribing to changes and looking up texts all act on the same
 * state. A change made through one function is therefore seen by the others.
 */
#include "engine/loc/LocalizationSettings.h"

#include "engine/loc/LocalizationDatabase.h"
#include "engine/tasks/Task.h"

namespace Engine {

LocalizationDatabase& LocalizationSettings::Database() {
    // Built on the first call, not at program start, so a static initialiser in another source
    // file that gets here early still finds a constructed database.
    static LocalizationDatabase database;
    return database;
}

bool LocalizationSettings::LoadFromFolder(const std::string& folder) { return Database().LoadFromFolder(folder); }
std::vector<Locale> LocalizationSettings::AvailableLocales() { return Database().AvailableLocales(); }
std::optional<Locale> LocalizationSettings::GetLocale(const std::string& code) { return Database().GetLocale(code); }
std::optional<Locale> LocalizationSettings::SelectedLocale() { return Database().SelectedLocale(); }
bool LocalizationSettings::SetSelectedLocale(const std::string& code) { return Database().SetSelectedLocale(code); }
bool LocalizationSettings::SetSelectedLocale(const Locale& locale) { return Database().SetSelectedLocale(locale); }

int LocalizationSettings::AddSelectedLocaleChanged(std::function<void(const Locale&)> handler) {
    // The handler arrived by value, so it is moved on instead of copied again. The returned number
    // is what RemoveSelectedLocaleChanged takes.
    return Database().AddSelectedLocaleChanged(std::move(handler));
}

void LocalizationSettings::RemoveSelectedLocaleChanged(int subscription) {
    Database().RemoveSelectedLocaleChanged(subscription);
}

std::string LocalizationSettings::GetLocalizedString(const std::string& table, const std::string& key,
                                                     const std::optional<std::string>& fallback) {
    return Database().GetLocalizedString(table, key, fallback);
}

Task<std::string> LocalizationSettings::GetLocalizedStringAsync(const std::string& table, const std::string& key,
                                                                  const std::optional<std::string>& fallback) {
    return Database().GetLocalizedStringAsync(table, key, fallback);
}

// Clears the one database object in place and does not replace it, so references from Database()
// stay valid.
void LocalizationSettings::Reset() { Database().Clear(); }

} // namespace Engine
