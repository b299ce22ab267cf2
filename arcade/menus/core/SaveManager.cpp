#include "arcade/menus/core/SaveManager.h"

#include <nlohmann/json.hpp>

#include "engine/io/Application.h"
#include "engine/io/Files.h"
#include "engine/io/Preferences.h"
#include "engine/log/Debug.h"

namespace Arcade {

Engine::Ref<SaveManager> SaveManager::instance;

void SaveManager::OnCreate() {
    if (!instance) {
        instance = Engine::Ref<SaveManager>(this);
        return;
    }
    if (instance.Get() != this) Engine::Object::Destroy(&GetSceneObject());
}

bool SaveManager::IsValidSaveName(std::string_view name) {
    if (name.empty()) return false;
    for (char c : name) {
        const bool ok = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
        if (!ok) return false;
    }
    return true;
}

std::string SaveManager::FilePath(const std::string& name) {
    return Engine::Application::PersistentDataPath() + "/" + name + ".dat";
}

std::string SaveManager::ToFileText(const std::string& payload) {
    nlohmann::json body = nlohmann::json::object();
    body["data"] = payload;
    // Bytes that are not UTF-8 are replaced rather than failing the whole save.
    return body.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

std::string SaveManager::FromFileText(const std::string& text, const std::string& name) {
    const nlohmann::json body = nlohmann::json::parse(text, nullptr, false);
    if (body.is_discarded() || !body.is_object()) {
        Engine::Debug::LogWarning("Save " + name + ": the file is not a save file; read as empty");
        return {};
    }
    auto it = body.find("data");
    if (it == body.end() || !it->is_string()) {
        Engine::Debug::LogWarning("Save " + name + ": the file holds no data; read as empty");
        return {};
    }
    return it->get<std::string>();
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
        if (!Engine::Files::Exists(path)) return {};
        auto text = Engine::Files::ReadAllText(path);
        if (!text.Ok()) {
            Engine::Debug::LogWarning("Save " + s_fileName + " could not be read; read as empty");
            return {};
        }
        return FromFileText(*text, s_fileName);
    }
    return Engine::Preferences::HasKey(s_fileName) ? Engine::Preferences::GetString(s_fileName) : std::string();
}

} // namespace Arcade
