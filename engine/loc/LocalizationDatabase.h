#pragma once
// The game's localised texts: the available locales, the selected one, and string tables per
// locale, looked up by table name and entry key.
//
// Tables are read from a folder laid out as
//   <folder>/locales.json          optional: [ { "code": "en-US", "name": "English", "fallback": "en" }, ... ]
//   <folder>/<code>/<Table>.json   one table of one locale: { "<entry key>": "<text>", ... }
// The order of locales.json is the order of AvailableLocales(); without it every sub-folder is a
// locale, in name order. A table file is read the first time one of its texts is asked for.
//
// A lookup tries the selected locale, then its fallback locales in turn; a text found nowhere is
// logged as a warning and replaced by the caller's fallback text, or by the key itself.
// Every member is safe to call from any thread; change listeners run on the thread that changed
// the selection, after the change, with no lock held.
#include "engine/loc/Locale.h"
#include "engine/loc/StringTable.h"

#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace Engine {

template <typename T>
class Task;

class LocalizationDatabase {
public:
    using LocaleChangedHandler = std::function<void(const Locale&)>;

    LocalizationDatabase();
    ~LocalizationDatabase();
    LocalizationDatabase(const LocalizationDatabase&) = delete;
    LocalizationDatabase& operator=(const LocalizationDatabase&) = delete;

    // Replaces the locales and tables with those of `folder` (see above); the selection is kept
    // when the new locales still hold it. False, with an error line, when nothing could be read.
    bool LoadFromFolder(const std::string& folder);
    // Adds a locale, or updates the name and fallback of one with the same code.
    void AddLocale(const Locale& locale);
    // Adds or replaces entries of a table in memory (builders and tests); the locale must exist.
    void SetEntry(const std::string& localeCode, const std::string& table, const std::string& key, std::string text);
    // Forgets everything, the selection included (listeners stay).
    void Clear();

    std::vector<Locale> AvailableLocales() const;
    // The available locale with this code (letter case ignored), or nullopt.
    std::optional<Locale> GetLocale(const std::string& code) const;
    std::optional<Locale> SelectedLocale() const;
    // False, with a warning, when the code is not available; the selection then stays as it was.
    // Listeners hear of a change only when the selection really changes.
    bool SetSelectedLocale(const std::string& code);
    bool SetSelectedLocale(const Locale& locale) { return SetSelectedLocale(locale.Code); }

    int AddSelectedLocaleChanged(LocaleChangedHandler handler);
    void RemoveSelectedLocaleChanged(int subscription);

    // In the selected locale.
    std::string GetLocalizedText(const std::string& table, const std::string& key,
                                   const std::optional<std::string>& fallback = std::nullopt);
    // The same lookup as a task, for callers written against a loader that may take time. Tables
    // are read on the calling thread, so the task has always completed when it is returned.
    // Main thread only, as tasks are.
    Task<std::string> GetLocalizedTextAsync(const std::string& table, const std::string& key,
                                              const std::optional<std::string>& fallback = std::nullopt);
    // In a given locale, whatever is selected.
    std::string GetLocalizedTextIn(const std::string& localeCode, const std::string& table, const std::string& key,
                                     const std::optional<std::string>& fallback = std::nullopt);
    // The text when some locale of the chain has it; no warning, no fallback.
    std::optional<std::string> TryGetLocalizedText(const std::string& table, const std::string& key);

private:
    std::optional<std::string> FindLocked(const std::string& localeCode, const std::string& table,
                                          const std::string& key, std::string& missing);
    const StringTable* TableLocked(const std::string& localeCode, const std::string& table);
    const Locale* LocaleLocked(const std::string& code) const;
    std::string ResolveOrWarn(const std::string& localeCode, const std::string& table, const std::string& key,
                              const std::optional<std::string>& fallback);

    mutable std::mutex mutex_;
    std::string folder_; // empty when nothing is read from disk
    std::vector<Locale> locales_;
    std::optional<std::string> selected_;
    // Keyed by lower-case locale code, then table name; an absent table is cached as nullopt.
    std::map<std::string, std::map<std::string, std::optional<StringTable>>> tables_;
    std::map<int, LocaleChangedHandler> listeners_;
    int nextSubscription_ = 1;
};

} // namespace Engine
