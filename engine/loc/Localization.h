#pragma once
// The game's one localisation database, reached statically (see LocalizationDatabase for the
// folder layout, the lookup order and the threading rules). Start-up loads the folder and picks
// the locale; screens read texts and change the selection through here.
#include "engine/loc/Locale.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace Engine {

class LocalizationDatabase;
template <typename T>
class Task;

class Localization {
public:
    static LocalizationDatabase& Database();

    static bool LoadFromFolder(const std::string& folder);
    static std::vector<Locale> AvailableLocales();
    static std::optional<Locale> GetLocale(const std::string& code);
    static std::optional<Locale> SelectedLocale();
    static bool SetSelectedLocale(const std::string& code);
    static bool SetSelectedLocale(const Locale& locale);
    // Returns the subscription to pass to RemoveSelectedLocaleChanged.
    static int AddSelectedLocaleChanged(std::function<void(const Locale&)> handler);
    static void RemoveSelectedLocaleChanged(int subscription);

    static std::string GetLocalizedText(const std::string& table, const std::string& key,
                                          const std::optional<std::string>& fallback = std::nullopt);
    // Completed when returned; main thread only.
    static Task<std::string> GetLocalizedTextAsync(const std::string& table, const std::string& key,
                                                     const std::optional<std::string>& fallback = std::nullopt);

    // Empties the database (tests).
    static void Reset();
};

} // namespace Engine
