/*
 * Forwards static calls to a single LocalizationDatabase, which does the locking, lookup and
 * logging. No state is kept here besides that one object.
 */
#include "engine/loc/Localization.h"

#include "engine/loc/LocalizationDatabase.h"
#include "engine/tasks/Task.h"

namespace Engine {

// Built on the first call, which C++ makes safe even when several threads arrive at once, and kept
// until the program ends.
LocalizationDatabase& Localization::Database() {
    static LocalizationDatabase database;
    return database;
}

bool Localization::LoadFromFolder(const std::string& folder) { return Database().LoadFromFolder(folder); }
std::vector<Locale> Localization::AvailableLocales() { return Database().AvailableLocales(); }
std::optional<Locale> Localization::GetLocale(const std::string& code) { return Database().GetLocale(code); }
std::optional<Locale> Localization::SelectedLocale() { return Database().SelectedLocale(); }
bool Localization::SetSelectedLocale(const std::string& code) { return Database().SetSelectedLocale(code); }
bool Localization::SetSelectedLocale(const Locale& locale) { return Database().SetSelectedLocale(locale); }

int Localization::AddSelectedLocaleChanged(std::function<void(const Locale&)> handler) {
    return Database().AddSelectedLocaleChanged(std::move(handler));
}

void Localization::RemoveSelectedLocaleChanged(int subscription) {
    Database().RemoveSelectedLocaleChanged(subscription);
}

std::string Localization::GetLocalizedText(const std::string& table, const std::string& key,
                                                     const std::optional<std::string>& fallback) {
    return Database().GetLocalizedText(table, key, fallback);
}

// The lookup, including any table file it has to read, is finished before this returns; awaiting
// the task adds no delay.
Task<std::string> Localization::GetLocalizedTextAsync(const std::string& table, const std::string& key,
                                                                  const std::optional<std::string>& fallback) {
    return Database().GetLocalizedTextAsync(table, key, fallback);
}

// Subscriptions survive this, since Clear leaves the listeners alone. Code that subscribed must
// still call RemoveSelectedLocaleChanged itself.
void Localization::Reset() { Database().Clear(); }

} // namespace Engine
