/*
 * Keeps typed preferences in a sorted map that is filled from a JSON file on first access and
 * written back whole by Save. The public methods that read or edit values take mutex_ and then
 * call EnsureLoaded. The private methods take no lock themselves, because mutex_ is not recursive
 * and their callers already hold it. dirty_ ties edits to Save: an edit sets it, and only a
 * successful write or a fresh load clears it.
 */
#include "engine/io/PreferenceStore.h"

#include "engine/io/Files.h"
#include "engine/log/Debug.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <limits>

namespace Engine {
namespace {

// These tags are part of the file format and are shared by Load and Save. Changing one makes
// entries already on disk unreadable, so Load would skip them.
constexpr const char* IntTag = "int";
constexpr const char* FloatTag = "float";
constexpr const char* StringTag = "string";

// Widening to double is exact, so 0.1f is written as 0.10000000149011612 and narrows back to the
// same float on reading.
nlohmann::json FloatToJson(float value) {
    // JSON has no NaN or infinity; without this they would be written as null and lost.
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    return static_cast<double>(value);
}

// The inverse of FloatToJson. Whole numbers count as well, so an entry { "float": 1 } reads as
// 1.0f. On false, out is left untouched.
bool FloatFromJson(const nlohmann::json& value, float& out) {
    if (value.is_number()) {
        out = static_cast<float>(value.get<double>());
        return true;
    }
    if (!value.is_string()) return false;
    const auto& text = value.get_ref<const std::string&>();
    if (text == "NaN") out = std::numeric_limits<float>::quiet_NaN();
    else if (text == "Infinity") out = std::numeric_limits<float>::infinity();
    else if (text == "-Infinity") out = -std::numeric_limits<float>::infinity();
    else return false;
    return true;
}

} // namespace

// path_ is built from folder_, not from the parameter, which has been moved from by then. This
// relies on folder_ being declared before path_ in the class.
PreferenceStore::PreferenceStore(std::string folder)
    : folder_(std::move(folder)), path_(Files::Combine(folder_, FileName)) {}

void PreferenceStore::EnsureLoaded() {
    if (!loaded_) {
        // Set before loading, so a file that is missing or damaged is tried once and not again on
        // every access.
        loaded_ = true;
        Load();
    }
}

void PreferenceStore::Load() {
    values_.clear();
    dirty_ = false;
    if (!Files::Exists(path_)) return;
    auto text = Files::ReadAllText(path_);
    if (!text) {
        // The early exits here and below leave values_ empty, so nothing was read from the file
        // and it can be moved away whole.
        KeepDamagedFile(text.Error, true);
        return;
    }
    // The last argument turns exceptions off: bad JSON comes back as a discarded value, which is
    // tested next.
    nlohmann::json document = nlohmann::json::parse(*text.Value, nullptr, false);
    if (document.is_discarded()) {
        KeepDamagedFile("not valid JSON", true);
        return;
    }
    if (!document.is_object()) {
        KeepDamagedFile("not a JSON object", true);
        return;
    }
    int skipped = 0;
    for (const auto& [key, entry] : document.items()) {
        bool ok = false;
        // An entry must hold exactly one tag. { "int": 1, "float": 2 } would be ambiguous and
        // counts as unreadable.
        if (entry.is_object() && entry.size() == 1) {
            auto first = entry.begin();
            const std::string& tag = first.key();
            const nlohmann::json& value = first.value();
            if (tag == IntTag && value.is_number_integer()) {
                // Read in a wider type first so the range can be checked before narrowing:
                // 2147483648 is one past the largest 32-bit int and is skipped, not wrapped to a
                // negative number.
                auto number = value.get<long long>();
                if (number >= std::numeric_limits<int>::min() && number <= std::numeric_limits<int>::max()) {
                    values_[key] = static_cast<int>(number);
                    ok = true;
                }
            } else if (tag == FloatTag) {
                float number = 0;
                if (FloatFromJson(value, number)) {
                    values_[key] = number;
                    ok = true;
                }
            } else if (tag == StringTag && value.is_string()) {
                values_[key] = value.get<std::string>();
                ok = true;
            }
        }
        if (!ok) {
            ++skipped;
            Debug::LogWarning("[Preferences] Unreadable preference '" + key + "' skipped");
        }
    }
    // The readable entries are kept; a copy of the original keeps the rest from being lost at the next save.
    if (skipped > 0) KeepDamagedFile(std::to_string(skipped) + " unreadable entries", false);
}

// Moves the file when nothing in it was usable, and copies it when some entries were. Loading does
// not set dirty_, so Save writes nothing until something changes; had the file been moved, a run
// without changes would leave the good entries missing from path_.
void PreferenceStore::KeepDamagedFile(const std::string& reason, bool moveAside) {
    const std::string aside = path_ + DamagedSuffix;
    IoStatus kept = moveAside ? Files::Move(path_, aside, true) : Files::Copy(path_, aside, true);
    if (kept) {
        Debug::LogError("[Preferences] Damaged preference file '" + path_ + "' (" + reason + ") kept as '" + aside + "'");
    } else {
        Debug::LogError("[Preferences] Damaged preference file '" + path_ + "' (" + reason +
                        ") could not be kept aside: " + kept.Error);
    }
}

void PreferenceStore::SetInt(const std::string& key, int value) {
    std::lock_guard lock(mutex_);
    // Loading must come before the edit. Load clears values_ and dirty_, so a later load would
    // wipe the new value, and Save would write a file without the entries already on disk.
    EnsureLoaded();
    values_[key] = value;
    dirty_ = true;
}

int PreferenceStore::GetInt(const std::string& key, int defaultValue) {
    std::lock_guard lock(mutex_);
    EnsureLoaded();
    auto it = values_.find(key);
    if (it == values_.end()) return defaultValue;
    // Null when the key holds another type, where std::get would throw.
    const int* value = std::get_if<int>(&it->second);
    return value ? *value : defaultValue;
}

void PreferenceStore::SetFloat(const std::string& key, float value) {
    std::lock_guard lock(mutex_);
    EnsureLoaded();
    values_[key] = value;
    dirty_ = true;
}

float PreferenceStore::GetFloat(const std::string& key, float defaultValue) {
    std::lock_guard lock(mutex_);
    EnsureLoaded();
    auto it = values_.find(key);
    if (it == values_.end()) return defaultValue;
    const float* value = std::get_if<float>(&it->second);
    return value ? *value : defaultValue;
}

void PreferenceStore::SetString(const std::string& key, const std::string& value) {
    std::lock_guard lock(mutex_);
    EnsureLoaded();
    values_[key] = value;
    dirty_ = true;
}

std::string PreferenceStore::GetString(const std::string& key, const std::string& defaultValue) {
    std::lock_guard lock(mutex_);
    EnsureLoaded();
    auto it = values_.find(key);
    if (it == values_.end()) return defaultValue;
    const std::string* value = std::get_if<std::string>(&it->second);
    return value ? *value : defaultValue;
}

bool PreferenceStore::HasKey(const std::string& key) {
    std::lock_guard lock(mutex_);
    EnsureLoaded();
    // The type is not looked at, so this can be true for a key for which GetInt still returns its
    // default.
    return values_.contains(key);
}

void PreferenceStore::DeleteKey(const std::string& key) {
    std::lock_guard lock(mutex_);
    EnsureLoaded();
    // Deleting an absent key changes nothing and must not cause a write.
    if (values_.erase(key) > 0) dirty_ = true;
}

void PreferenceStore::DeleteAll() {
    std::lock_guard lock(mutex_);
    EnsureLoaded();
    values_.clear();
    // Written even when already empty, so a file left by an earlier run is emptied too.
    dirty_ = true;
}

bool PreferenceStore::HasUnsavedChanges() {
    std::lock_guard lock(mutex_);
    // No load is needed: every edit loads first, so before the first access there is nothing
    // unsaved.
    return dirty_;
}

bool PreferenceStore::Save() {
    std::lock_guard lock(mutex_);
    // Also covers a store that was never used: its file has not been read, and writing the empty
    // map would erase it. Once dirty_ is true, values_ is known to have been loaded.
    if (!dirty_) return true;
    nlohmann::json document = nlohmann::json::object();
    for (const auto& [key, value] : values_) {
        // The double braces matter: nlohmann::json turns a list of pairs that start with a string
        // into an object, giving { "int": 1 } as Load expects.
        if (const int* number = std::get_if<int>(&value)) document[key] = {{IntTag, *number}};
        else if (const float* real = std::get_if<float>(&value)) document[key] = {{FloatTag, FloatToJson(*real)}};
        else document[key] = {{StringTag, std::get<std::string>(value)}};
    }
    if (!Files::DirectoryExists(folder_)) Files::CreateDirectory(folder_);
    // Invalid UTF-8 in a string must not abort the save; it is replaced, the rest is kept.
    std::string text = document.dump(2, ' ', false, nlohmann::json::error_handler_t::replace);
    IoStatus written = Files::WriteAllText(path_, text + "\n");
    if (!written) {
        Debug::LogError("[Preferences] Could not save preferences: " + written.Error);
        return false;
    }
    // Cleared only after the write succeeded. The lock is held throughout, so no edit can slip in
    // between building the text and this line and be taken for saved.
    dirty_ = false;
    return true;
}

} // namespace Engine
