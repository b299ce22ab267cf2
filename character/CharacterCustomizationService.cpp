#include "character/CharacterCustomizationService.h"

#include "character/record/CharacterFile.h"
#include "engine/io/Application.h"
#include "engine/io/Files.h"
#include "engine/log/Debug.h"

CharacterCustomizationService::CharacterCustomizationService()
    : _filePath(Engine::Files::Combine(Engine::Application::PersistentDataPath(), FileName)) {}

std::string CharacterCustomizationService::GetCharacterJson() {
    if (!Engine::Files::Exists(_filePath)) {
        Engine::Debug::LogWarning("CharacterCustomizer.json not found.");
        return {};
    }
    auto text = Engine::Files::ReadAllText(_filePath);
    if (!text) {
        Engine::Debug::LogError("[CharacterCustomizationService] Could not read " + _filePath);
        return {};
    }
    // A damaged document never replaces the backend copy: it is set aside (and a new one started)
    // as the character's own reads do, and nothing is sent this time.
    CC::CC_SaveData document;
    if (!CC::ReadDocument(*text, document)) {
        CC::CharacterFile(_filePath).Read();
        Engine::Debug::LogError("[CharacterCustomizationService] " + std::string(FileName) +
                                " is not a character document; the backend copy is left as it is");
        return {};
    }
    return *text;
}
