#include "character/CharacterCustomizationService.h"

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
    return *text;
}
