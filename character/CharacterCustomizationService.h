#pragma once
// The character file as the save code reads it: the whole text of "CharacterCustomizer.json" that the
// character model writes (character/model), for the backend copy. Created by the project container
// on first use; it forms its path then.
#include <string>

#include "core/ICharacterCustomizationService.h"

class CharacterCustomizationService final : public ICharacterCustomizationService {
public:
    static constexpr const char* FileName = "CharacterCustomizer.json";

    // Takes the persistent data folder as it is now.
    CharacterCustomizationService();

    std::string GetCharacterJson() override;
    // Adds to the file the records and bought items of the backend copy that it lacks; a file not
    // there yet is left to the character's first load.
    void KeepBackendPurchases(const std::string& backendJson) override;
    const std::string& FilePath() const { return _filePath; }

private:
    std::string _filePath;
};
