#pragma once
// The driver character's file as the save code sees it: the whole JSON text, or nothing.
#include <string>

class ICharacterCustomizationService {
public:
    virtual ~ICharacterCustomizationService() = default;
    // The text of "CharacterCustomizer.json" in the persistent data folder; empty (after a
    // warning) when there is no such file.
    virtual std::string GetCharacterJson() = 0;
    // The backend copy read at a signed-in load. Items bought with coins live only in the file and
    // this copy: what the copy holds and the file lost (a damaged file started over) is put back.
    virtual void KeepBackendPurchases(const std::string& backendJson) { (void)backendJson; }
};
