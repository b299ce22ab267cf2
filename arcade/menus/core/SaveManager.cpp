/*
 * Stores named text payloads either as JSON files or as string preferences, chosen on each call by
 * WhichDataType. A save checks the name, wraps the payload in a JSON object and writes it; a load
 * goes the other way, testing presence, size, readability and form in that order. A file that
 * fails one of the last three tests is moved aside and the caller gets an empty string. The
 * preferences path stores the payload bare and has none of these file checks.
 */
#include "arcade/menus/core/SaveManager.h"

#include <nlohmann/json.hpp>

#include "engine/io/Application.h"
#include "engine/io/DamagedFiles.h"
#include "engine/io/Files.h"
#include "engine/io/Preferences.h"
#include "engine/log/Debug.h"

namespace Arcade {

Engine::Ref<SaveManager> SaveManager::instance;

// The first manager created becomes the shared instance. A later one destroys its whole scene
// object, not just this component, so anything else on that object goes with it.
void SaveManager::OnCreate() {
    if (!instance) {
        instance = Engine::Ref<SaveManager>(this);
        return;
    }
    if (instance.Get() != this) Engine::Object::Destroy(&GetSceneObject());
}

// Plain ASCII ranges keep the answer independent of the locale. Since "." and "/" are refused, a
// name such as "../x" cannot lead out of the data folder.
bool SaveManager::IsValidSaveName(std::string_view name) {
    if (name.empty()) return false;
    for (char c : name) {
        const bool ok = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
        if (!ok) return false;
    }
    return true;
}

// Does not check the name; saveDAT, LoadDAT and KeepCopy do that before they build a path.
std::string SaveManager::FilePath(const std::string& name) {
    return Engine::Application::PersistentDataPath() + "/" + name + ".dat";
}

// The payload "a_T" becomes {"data":"a_T"} on a single line.
std::string SaveManager::ToFileText(const std::string& payload) {
    nlohmann::json body = nlohmann::json::object();
    body["data"] = payload;
    // Bytes that are not UTF-8 are replaced rather than failing the whole save.
    return body.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

std::string SaveManager::FromFileText(const std::string& text, const std::string& name) {
    std::string payload, reason;
    if (!ReadFileText(text, payload, reason)) {
        Engine::Debug::LogWarning("Save " + name + ": " + reason + "; read as empty");
        return {};
    }
    return payload;
}

bool SaveManager::ReadFileText(const std::string& text, std::string& payload, std::string& reason) {
    // With exceptions turned off, a parse error comes back as a discarded value, which the next
    // test catches. `payload` is written only on success and `reason` only on failure.
    const nlohmann::json body = nlohmann::json::parse(text, nullptr, false);
    if (body.is_discarded() || !body.is_object()) {
        reason = "the file is not a save file";
        return false;
    }
    auto it = body.find("data");
    if (it == body.end() || !it->is_string()) {
        reason = "the file holds no data";
        return false;
    }
    payload = it->get<std::string>();
    return true;
}

void SaveManager::KeepAside(const std::string& s_fileName, const std::string& reason) {
    const std::string path = FilePath(s_fileName);
    auto kept = Engine::DamagedFiles::MoveAside(path);
    if (kept)
        Engine::Debug::LogError("Save " + s_fileName + ": " + reason + "; the file was kept as " + *kept +
                                " and the defaults are loaded");
    else
        Engine::Debug::LogError("Save " + s_fileName + ": " + reason + "; it could not be kept aside (" + kept.Error +
                                ") and the defaults are loaded");
}

// Unlike KeepAside, this leaves the original in place. It does nothing for a refused name, for
// preferences or when there is no file yet.
void SaveManager::KeepCopy(const std::string& s_fileName, const std::string& reason) {
    if (!IsValidSaveName(s_fileName) || WhichDataType != 0) return;
    const std::string path = FilePath(s_fileName);
    if (!Engine::Files::Exists(path)) return;
    auto kept = Engine::DamagedFiles::CopyAside(path);
    if (kept)
        Engine::Debug::LogError("Save " + s_fileName + ": " + reason + "; a copy of the file was kept as " + *kept);
    else
        Engine::Debug::LogError("Save " + s_fileName + ": " + reason + "; no copy could be kept (" + kept.Error + ")");
}

bool SaveManager::saveDAT(const std::string& s_ObjectsDatas, const std::string& s_fileName) {
    if (!IsValidSaveName(s_fileName)) {
        Engine::Debug::LogError("Save refused: \"" + s_fileName + "\" is not a save name");
        return false;
    }
    if (WhichDataType == 0) {
        // Written aside and renamed over the old file, which stays whole when the write fails.
        const Engine::IoStatus status = Engine::Files::WriteAllText(FilePath(s_fileName), ToFileText(s_ObjectsDatas));
        if (!status.Ok) {
            Engine::Debug::LogError("Save " + s_fileName + " failed: " + status.Error);
            return false;
        }
        return true;
    }
    Engine::Preferences::SetString(s_fileName, s_ObjectsDatas);
    if (!Engine::Preferences::Save()) {
        Engine::Debug::LogError("Save " + s_fileName + " failed: the preferences could not be written");
        return false;
    }
    return true;
}

bool SaveManager::saveAndReturnTrueAFterSaveProcess(const std::string& s_ObjectsDatas, const std::string& s_fileName) {
    return saveDAT(s_ObjectsDatas, s_fileName);
}

std::string SaveManager::LoadDAT(const std::string& s_fileName) {
    if (!IsValidSaveName(s_fileName)) {
        Engine::Debug::LogError("Load refused: \"" + s_fileName + "\" is not a save name");
        return {};
    }
    if (WhichDataType == 0) {
        const std::string path = FilePath(s_fileName);
        // A name never saved is an ordinary case, so it gives "" without a log line.
        if (!Engine::Files::Exists(path)) return {};
        // The framework's payloads are a few kilobytes: a file far larger is not one it wrote.
        if (const long long size = Engine::DamagedFiles::FileSize(path); size > MaxFileBytes) {
            KeepAside(s_fileName, "the file holds " + std::to_string(size) + " bytes, more than any save (" +
                                      std::to_string(MaxFileBytes) + ")");
            return {};
        }
        auto text = Engine::Files::ReadAllText(path);
        // A damaged file would be written over by the next save: it is kept aside first.
        if (!text.Ok()) {
            KeepAside(s_fileName, "the file could not be read (" + text.Error + ")");
            return {};
        }
        std::string payload, reason;
        if (!ReadFileText(*text, payload, reason)) {
            KeepAside(s_fileName, reason);
            return {};
        }
        return payload;
    }
    return Engine::Preferences::HasKey(s_fileName) ? Engine::Preferences::GetString(s_fileName) : std::string();
}

} // namespace Arcade
