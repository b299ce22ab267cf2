/*
 * Holds one process-wide PreferenceStore and forwards each preference call to it through Store(),
 * which creates it on demand. UseFolder and Reset swap or drop that store.
 */
#include "engine/io/Preferences.h"

#include "engine/io/Application.h"
#include "engine/io/PreferenceStore.h"

#include <memory>
#include <mutex>

namespace Engine {
namespace {

// Guards the pointer below, not the preferences; the store has a lock of its own for those.
std::mutex mutex;
std::unique_ptr<PreferenceStore> current;

} // namespace

PreferenceStore& Preferences::Store() {
    std::lock_guard lock(mutex);
    if (!current) current = std::make_unique<PreferenceStore>(Application::PersistentDataPath());
    return *current;
}

void Preferences::UseFolder(const std::string& folder) {
    std::lock_guard lock(mutex);
    // Constructing a store only records its paths, so no file is touched here. The old store is
    // destroyed without being saved.
    current = std::make_unique<PreferenceStore>(folder);
}

void Preferences::Reset() {
    std::lock_guard lock(mutex);
    // PreferenceStore does not write on destruction, so call Save() first if pending changes
    // matter.
    current.reset();
}

void Preferences::SetInt(const std::string& key, int value) { Store().SetInt(key, value); }
int Preferences::GetInt(const std::string& key, int defaultValue) { return Store().GetInt(key, defaultValue); }
void Preferences::SetFloat(const std::string& key, float value) { Store().SetFloat(key, value); }
float Preferences::GetFloat(const std::string& key, float defaultValue) { return Store().GetFloat(key, defaultValue); }
void Preferences::SetString(const std::string& key, const std::string& value) { Store().SetString(key, value); }
std::string Preferences::GetString(const std::string& key, const std::string& defaultValue) {
    return Store().GetString(key, defaultValue);
}
bool Preferences::HasKey(const std::string& key) { return Store().HasKey(key); }
void Preferences::DeleteKey(const std::string& key) { Store().DeleteKey(key); }
void Preferences::DeleteAll() { Store().DeleteAll(); }
bool Preferences::Save() { return Store().Save(); }

} // namespace Engine
