/*
 * Loads the list of locales from a folder, reads their tables lazily and finds texts by walking a
 * chain of fallback locales. The getters that warn go through ResolveOrWarn to FindLocked, which
 * asks TableLocked for the table of each locale it visits; TryGetLocalizedText calls FindLocked
 * directly. Methods ending in Locked expect mutex_ to be held already. As it is not recursive,
 * they must not call the public members, which lock it.
 */
#include "engine/loc/LocalizationDatabase.h"

#include "engine/log/Debug.h"
#include "engine/tasks/Task.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

namespace fs = std::filesystem;

namespace Engine {
namespace {

// Folds ASCII letters only, the same rule as Locale::SameCode, so codes that compare equal there
// share one key in tables_.
std::string Lower(std::string text) {
    for (char& c : text)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
    return text;
}

std::optional<std::string> ReadText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    // Tests the input stream, not the output one: copying an empty file sets the fail bit on text,
    // yet it is still a successful read that gives an empty string.
    if (in.bad()) return std::nullopt;
    return text.str();
}

// Reads locales.json; nullopt when there is none, an empty list with an error line when it is damaged.
std::optional<std::vector<Locale>> ReadLocaleList(const fs::path& folder) {
    const fs::path path = folder / "locales.json";
    std::error_code ec;
    if (!fs::is_regular_file(path, ec)) return std::nullopt;
    std::vector<Locale> locales;
    auto text = ReadText(path);
    // An unreadable file becomes a JSON null and malformed text a discarded value. Neither is an
    // array, so one check handles both.
    nlohmann::json document = text ? nlohmann::json::parse(*text, nullptr, false) : nlohmann::json();
    if (!document.is_array()) {
        Debug::LogError("[Localization] Damaged locale list '" + path.string() + "'");
        return locales;
    }
    for (const auto& item : document) {
        // contains must come before the [] access, because reading a missing key of a const JSON
        // object is undefined.
        if (!item.is_object() || !item.contains("code") || !item["code"].is_string() || item["code"].get<std::string>().empty()) {
            Debug::LogError("[Localization] Locale without a code in '" + path.string() + "' skipped");
            continue;
        }
        Locale locale;
        locale.Code = item["code"].get<std::string>();
        // The code names the locale's folder; one that would leave the localization folder is not a locale.
        if (locale.Code.find_first_of("/\\") != std::string::npos || locale.Code == "." || locale.Code == "..") {
            Debug::LogError("[Localization] Locale code '" + locale.Code + "' in '" + path.string() + "' skipped");
            continue;
        }
        if (item.contains("name") && item["name"].is_string()) locale.Name = item["name"].get<std::string>();
        if (item.contains("fallback") && item["fallback"].is_string()) locale.Fallback = item["fallback"].get<std::string>();
        locales.push_back(std::move(locale));
    }
    return locales;
}

} // namespace

LocalizationDatabase::LocalizationDatabase() = default;
LocalizationDatabase::~LocalizationDatabase() = default;

bool LocalizationDatabase::LoadFromFolder(const std::string& folder) {
    std::error_code ec;
    if (!fs::is_directory(folder, ec)) {
        Debug::LogError("[Localization] No localization folder '" + folder + "'");
        // Leaves the previous locales and tables in place, as nothing has been replaced yet.
        return false;
    }
    std::vector<Locale> locales;
    // The disk is read before the lock is taken, so lookups on other threads can go on with the
    // old data meanwhile. A damaged list still counts as a list: it gives no locales and does not
    // fall back to the folder names.
    if (auto listed = ReadLocaleList(folder)) {
        locales = std::move(*listed);
    } else {
        std::vector<std::string> names;
        for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
            if (it->is_directory()) names.push_back(it->path().filename().string());
        // Directory iteration has no defined order; sorting keeps AvailableLocales() the same from
        // run to run.
        std::sort(names.begin(), names.end());
        for (auto& name : names) locales.push_back({name, {}, {}});
    }

    std::lock_guard lock(mutex_);
    folder_ = folder;
    tables_.clear();
    locales_.clear();
    // Checks each code against those already added, so of "en-US" and "en-us" the first is kept
    // and the second dropped.
    for (auto& locale : locales)
        if (!LocaleLocked(locale.Code)) locales_.push_back(std::move(locale));
    // The selection is stored as a code, not as a pointer into locales_, so it outlives the
    // replaced list and only has to be looked up again.
    if (selected_ && !LocaleLocked(*selected_)) selected_.reset();
    // Also false for an existing folder without locales; unlike the early return above, the old
    // contents are gone by then.
    return !locales_.empty();
}

void LocalizationDatabase::AddLocale(const Locale& locale) {
    std::lock_guard lock(mutex_);
    for (auto& existing : locales_) {
        // Equality compares codes only, ignoring case, so the existing spelling of the code and
        // its place in the list are kept.
        if (existing == locale) {
            existing.Name = locale.Name;
            existing.Fallback = locale.Fallback;
            return;
        }
    }
    locales_.push_back(locale);
}

void LocalizationDatabase::SetEntry(const std::string& localeCode, const std::string& table, const std::string& key,
                                    std::string text) {
    std::lock_guard lock(mutex_);
    if (!LocaleLocked(localeCode)) {
        Debug::LogWarning("[Localization] Entry '" + key + "' for unknown locale '" + localeCode + "' ignored");
        return;
    }
    // Read what is on disk first, so the new entry adds to the table rather than hiding it.
    TableLocked(localeCode, table);
    // The call above has left a slot here, possibly an empty one for a table without a file.
    // Filling it turns the cached absence into a real table held in memory.
    auto& slot = tables_[Lower(localeCode)][table];
    if (!slot) slot.emplace(table, localeCode);
    slot->Set(key, std::move(text));
}

void LocalizationDatabase::Clear() {
    std::lock_guard lock(mutex_);
    // With no folder set, TableLocked reads nothing from disk, so locales added afterwards have
    // only the entries given through SetEntry.
    folder_.clear();
    locales_.clear();
    tables_.clear();
    selected_.reset();
}

std::vector<Locale> LocalizationDatabase::AvailableLocales() const {
    std::lock_guard lock(mutex_);
    return locales_;
}

// The pointer leads into locales_ and holds only while the lock is kept and the list is unchanged.
// The public getters therefore return copies.
const Locale* LocalizationDatabase::LocaleLocked(const std::string& code) const {
    for (const auto& locale : locales_)
        if (Locale::SameCode(locale.Code, code)) return &locale;
    return nullptr;
}

std::optional<Locale> LocalizationDatabase::GetLocale(const std::string& code) const {
    std::lock_guard lock(mutex_);
    const Locale* locale = LocaleLocked(code);
    return locale ? std::optional<Locale>(*locale) : std::nullopt;
}

std::optional<Locale> LocalizationDatabase::SelectedLocale() const {
    std::lock_guard lock(mutex_);
    const Locale* locale = selected_ ? LocaleLocked(*selected_) : nullptr;
    return locale ? std::optional<Locale>(*locale) : std::nullopt;
}

bool LocalizationDatabase::SetSelectedLocale(const std::string& code) {
    Locale chosen;
    std::vector<LocaleChangedHandler> listeners;
    {
        std::lock_guard lock(mutex_);
        const Locale* locale = LocaleLocked(code);
        if (!locale) {
            std::string current = selected_ ? *selected_ : "none";
            Debug::LogWarning("[Localization] Locale '" + code + "' is not available; the selection stays '" + current + "'");
            return false;
        }
        // Choosing "EN-us" while "en-US" is selected is a success without a change, so no listener
        // is called.
        if (selected_ && Locale::SameCode(*selected_, locale->Code)) return true;
        // Stores the spelling from the list, not the caller's.
        selected_ = locale->Code;
        chosen = *locale;
        // The handlers are copied so they can run after the lock is released; one that reads a
        // text or edits the subscriptions would otherwise deadlock. They run in order of
        // subscription, and one removed during the round is still called from this copy.
        for (const auto& [id, handler] : listeners_) listeners.push_back(handler);
    }
    for (const auto& handler : listeners) handler(chosen);
    return true;
}

int LocalizationDatabase::AddSelectedLocaleChanged(LocaleChangedHandler handler) {
    std::lock_guard lock(mutex_);
    int id = nextSubscription_++;
    // An empty handler is not stored, since calling it would throw. It still gets an id, and
    // removing that id later does nothing.
    if (handler) listeners_.emplace(id, std::move(handler));
    return id;
}

void LocalizationDatabase::RemoveSelectedLocaleChanged(int subscription) {
    std::lock_guard lock(mutex_);
    listeners_.erase(subscription);
}

// Returns the table from the cache, or reads its file on the first request. Both callers check
// that the locale exists first; otherwise an absence would be cached for a locale added later, and
// its file would never be read.
const StringTable* LocalizationDatabase::TableLocked(const std::string& localeCode, const std::string& table) {
    auto& tables = tables_[Lower(localeCode)];
    auto it = tables.find(table);
    if (it != tables.end()) return it->second ? &*it->second : nullptr;

    std::optional<StringTable> loaded;
    const Locale* locale = LocaleLocked(localeCode);
    // Table names come from data; one that would leave the locale's folder is not a table.
    bool safeName = !table.empty() && table.find('/') == std::string::npos && table.find('\\') == std::string::npos &&
                    table != "." && table != "..";
    if (!folder_.empty() && locale && safeName) {
        // Uses the code as spelled in the list, because the folder name may be case-sensitive
        // while lookups are not.
        fs::path path = fs::path(folder_) / locale->Code / (table + ".json");
        std::error_code ec;
        if (fs::is_regular_file(path, ec)) {
            std::string error;
            auto text = ReadText(path);
            if (text) loaded = StringTable::FromJson(table, locale->Code, *text, error);
            else error = "cannot be read";
            // Logged once per load, not once per lookup, because the outcome is cached just below.
            if (!error.empty()) Debug::LogError("[Localization] Damaged table file '" + path.string() + "': " + error);
        }
    }
    // Map nodes do not move when others are added, so the returned pointer stays good until
    // tables_ is cleared.
    auto& slot = tables.emplace(table, std::move(loaded)).first->second;
    return slot ? &*slot : nullptr;
}

std::optional<std::string> LocalizationDatabase::FindLocked(const std::string& localeCode, const std::string& table,
                                                            const std::string& key, std::string& missing) {
    std::set<std::string> visited;
    std::string code = localeCode;
    // The visited set stops circular fallbacks: with "en-US" falling back to "en" and "en" to
    // "en-US", the third insert fails and the search ends.
    while (!code.empty() && visited.insert(Lower(code)).second) {
        const Locale* locale = LocaleLocked(code);
        // A fallback that names an unavailable locale ends the chain.
        if (!locale) break;
        if (const StringTable* found = TableLocked(locale->Code, table)) {
            if (const std::string* text = found->Find(key)) return *text;
            // Only the first miss is kept, so the warning names the gap in the requested locale.
            // If "fr" lacks the table and its fallback "en" lacks the entry, the message is about
            // the table in "fr".
            if (missing.empty()) missing = "No entry '" + key + "' in table '" + table + "' for locale '" + locale->Code + "'";
        } else if (missing.empty()) {
            missing = "No table '" + table + "' for locale '" + locale->Code + "' (entry '" + key + "')";
        }
        code = locale->Fallback;
    }
    // Still empty only when the very first code was not available, as each locale visited without
    // success leaves a message.
    if (missing.empty()) missing = "Locale '" + localeCode + "' is not available (entry '" + key + "' of table '" + table + "')";
    return std::nullopt;
}

std::string LocalizationDatabase::ResolveOrWarn(const std::string& localeCode, const std::string& table,
                                                const std::string& key, const std::optional<std::string>& fallback) {
    std::string missing;
    std::optional<std::string> text;
    {
        std::lock_guard lock(mutex_);
        text = FindLocked(localeCode, table, key, missing);
    }
    if (text) return *text;
    Debug::LogWarning("[Localization] " + missing);
    // An empty fallback text is returned as it is; the key is used only when no fallback was
    // given.
    return fallback ? *fallback : key;
}

std::string LocalizationDatabase::GetLocalizedText(const std::string& table, const std::string& key,
                                                     const std::optional<std::string>& fallback) {
    std::string code;
    {
        // Copies the code and lets go of the lock, because ResolveOrWarn takes it again. If the
        // selection changes in between, this lookup still uses the locale read here.
        std::lock_guard lock(mutex_);
        if (selected_) code = *selected_;
    }
    if (code.empty()) {
        Debug::LogWarning("[Localization] No locale selected (entry '" + key + "' of table '" + table + "')");
        return fallback ? *fallback : key;
    }
    return ResolveOrWarn(code, table, key, fallback);
}

Task<std::string> LocalizationDatabase::GetLocalizedTextAsync(const std::string& table, const std::string& key,
                                                                 const std::optional<std::string>& fallback) {
    return Task<std::string>::FromResult(GetLocalizedText(table, key, fallback));
}

std::string LocalizationDatabase::GetLocalizedTextIn(const std::string& localeCode, const std::string& table,
                                                       const std::string& key, const std::optional<std::string>& fallback) {
    return ResolveOrWarn(localeCode, table, key, fallback);
}

std::optional<std::string> LocalizationDatabase::TryGetLocalizedText(const std::string& table, const std::string& key) {
    std::lock_guard lock(mutex_);
    if (!selected_) return std::nullopt;
    // Filled in by FindLocked but dropped, which is what keeps this lookup silent about missing
    // texts.
    std::string missing;
    return FindLocked(*selected_, table, key, missing);
}

} // namespace Engine
