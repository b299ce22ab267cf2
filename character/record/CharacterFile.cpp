#include "character/record/CharacterFile.h"

#include "engine/io/Application.h"
#include "engine/io/Files.h"
#include "engine/log/Debug.h"

namespace CC {

std::string CharacterFile::DefaultPath() {
    return Engine::Application::PersistentDataPath() + "/" + FileName;
}

bool CharacterFile::Exists() const { return Engine::Files::Exists(path_); }

bool CharacterFile::Create() const {
    if (!Write(CC_SaveData{})) return false;
    Engine::Debug::Log("New JSON file created at " + path_);
    return true;
}

std::optional<CC_SaveData> CharacterFile::Read() const {
    if (!Exists()) return std::nullopt;
    auto text = Engine::Files::ReadAllText(path_);
    if (!text) return SetAside("it could not be read");
    CC_SaveData document;
    std::string error;
    if (!ReadDocument(*text, document, &error)) return SetAside("it is not a character document (" + error + ")");
    return document;
}

CC_SaveData CharacterFile::ReadOrCreate() const {
    if (!Exists()) Create();
    if (auto document = Read()) return *document;
    return {};
}

bool CharacterFile::Write(const CC_SaveData& document) const {
    if (!Engine::Files::WriteAllText(path_, WriteDocument(document))) {
        Engine::Debug::LogError("[CharacterCustomization] Could not write " + path_);
        return false;
    }
    return true;
}

CC_SaveData CharacterFile::SetAside(const std::string& reason) const {
    std::string aside = path_ + ".bad";
    for (int n = 1; Engine::Files::Exists(aside); ++n) aside = path_ + ".bad." + std::to_string(n);
    if (Engine::Files::Move(path_, aside))
        Engine::Debug::LogError("[CharacterCustomization] " + path_ + " was kept as " + aside + " because " + reason +
                                "; a new document is started");
    else
        Engine::Debug::LogError("[CharacterCustomization] " + path_ + " could not be kept aside (" + reason +
                                "); a new document is started");
    CC_SaveData fresh;
    Write(fresh);
    return fresh;
}

} // namespace CC
