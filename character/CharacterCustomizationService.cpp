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
    std::string reason;
    if (auto text = CC::CharacterFile::ReadValidText(_filePath, &reason)) return *text;
    // A damaged document never replaces the backend copy: it is set aside as the character's own
    // reads do and the backup taken in its place; with no readable backup nothing is sent this time,
    // since the backend copy may hold what was bought.
    CC::CharacterFile::Source source = CC::CharacterFile::Source::Missing;
    CC::CharacterFile file(_filePath);
    const auto document = file.Read(&source);
    if (source == CC::CharacterFile::Source::Backup && document) return CC::WriteDocument(*document);
    Engine::Debug::LogError("[CharacterCustomizationService] " + std::string(FileName) + " is not a character document (" +
                            reason + "); the backend copy is left as it is");
    return {};
}
