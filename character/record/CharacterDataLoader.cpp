/*
 * Returns the raw, unparsed text of the character document at the default path, which OnCreate
 * must set first; a missing file and a failed read both log the same error and give nothing.
 */
#include "character/record/CharacterDataLoader.h"

#include "character/record/CharacterFile.h"
#include "engine/io/Files.h"
#include "engine/log/Debug.h"

namespace Server {

void CharacterDataLoader::OnCreate() { path_ = CC::CharacterFile::DefaultPath(); }

std::optional<std::string> CharacterDataLoader::LoadCharacterJson() const {
    if (!Engine::Files::Exists(path_)) {
        Engine::Debug::LogError("CharacterCustomizer.json not found!");
        return std::nullopt;
    }
    auto text = Engine::Files::ReadAllText(path_);
    if (!text) {
        Engine::Debug::LogError("CharacterCustomizer.json not found!");
        return std::nullopt;
    }
    Engine::Debug::Log("Character data loaded: " + *text);
    return *text;
}

} // namespace Server
