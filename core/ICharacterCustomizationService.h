#pragma once
// The driver character's file as the save code sees it: the whole JSON text, or nothing.
#include <string>

class ICharacterCustomizationService {
public:
    virtual ~ICharacterCustomizationService() = default;
    // The text of "CharacterCustomizer.json" in the persistent data folder; empty (after a
    // warning) when there is no such file.
    virtual std::string GetCharacterJson() = 0;
};
