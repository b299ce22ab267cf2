#pragma once
// The game's preference store, reached statically. It lives in the persistent data folder
// (Application::PersistentDataPath() at first use); UseFolder() points it elsewhere, which tests
// do through their temporary folder. Unsaved changes are kept until Save(); the one who ends the
// run is expected to call Save() at quit, as the device does.
#include <string>

namespace Engine {

class PreferenceStore;

class Preferences {
public:
    static void SetInt(const std::string& key, int value);
    static int GetInt(const std::string& key, int defaultValue = 0);
    static void SetFloat(const std::string& key, float value);
    static float GetFloat(const std::string& key, float defaultValue = 0.0f);
    static void SetString(const std::string& key, const std::string& value);
    static std::string GetString(const std::string& key, const std::string& defaultValue = {});
    static bool HasKey(const std::string& key);
    static void DeleteKey(const std::string& key);
    static void DeleteAll();
    static bool Save();

    // Replaces the store with a fresh one over `folder`, discarding unsaved changes; the file
    // there is read on next use.
    static void UseFolder(const std::string& folder);
    // Forgets the store; the next call opens one over the current persistent data folder.
    static void Reset();
    // The store behind the facade (opened on demand). Valid until UseFolder() or Reset().
    static PreferenceStore& Store();
};

} // namespace Engine
