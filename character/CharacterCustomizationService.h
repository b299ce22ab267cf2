#pragma once
// The character file service. Least form: it gives out the file the character editor writes; the
// editor itself (apparel, presets, blend shapes) arrives with the character screens.
#include <string>

#include "core/ICharacterCustomizationService.h"

class CharacterCustomizationService final : public ICharacterCustomizationService {
public:
    static constexpr const char* FileName = "CharacterCustomizer.json";

    // Takes the persistent data folder as it is now.
    CharacterCustomizationService();

    std::string GetCharacterJson() override;
    const std::string& FilePath() const { return _filePath; }

private:
    std::string _filePath;
};
