#pragma once
// The key-value preference store: integers, floats and strings by key, kept in one file
// ("prefs.json") in a data folder. Each key holds one type; reading it as another type gives the
// caller's default, and writing another type replaces it.
//
// The file is read on first use. Changes stay in memory until Save(), which writes the whole file
// atomically. A file that cannot be read as preferences is logged and moved aside to
// "prefs.json.bad" (so it can be looked at) and the store starts empty; the next Save() writes a
// fresh file.
//
// File layout, keys sorted:
//   { "IsFirstLaunch": { "int": 1 }, "Volume": { "float": 0.5 }, "SelectedLocale": { "string": "en-US" } }
// Non-finite floats are written as the strings "NaN", "Infinity" and "-Infinity".
#include <map>
#include <mutex>
#include <string>
#include <variant>

namespace Engine {

class PreferenceStore {
public:
    static constexpr const char* FileName = "prefs.json";
    static constexpr const char* DamagedSuffix = ".bad";

    explicit PreferenceStore(std::string folder);
    PreferenceStore(const PreferenceStore&) = delete;
    PreferenceStore& operator=(const PreferenceStore&) = delete;

    void SetInt(const std::string& key, int value);
    int GetInt(const std::string& key, int defaultValue = 0);
    void SetFloat(const std::string& key, float value);
    float GetFloat(const std::string& key, float defaultValue = 0.0f);
    void SetString(const std::string& key, const std::string& value);
    std::string GetString(const std::string& key, const std::string& defaultValue = {});
    bool HasKey(const std::string& key);
    void DeleteKey(const std::string& key);
    void DeleteAll();

    // Writes the file when something changed since the last save. False (and an error line)
    // when it could not be written; the changes stay in memory and the next Save() tries again.
    bool Save();

    const std::string& Folder() const { return folder_; }
    const std::string& FilePath() const { return path_; }
    bool HasUnsavedChanges();

private:
    using Value = std::variant<int, float, std::string>;

    void EnsureLoaded();
    void Load();
    void KeepDamagedFile(const std::string& reason, bool moveAside);

    std::mutex mutex_;
    std::string folder_;
    std::string path_;
    bool loaded_ = false;
    bool dirty_ = false;
    std::map<std::string, Value> values_;
};

} // namespace Engine
