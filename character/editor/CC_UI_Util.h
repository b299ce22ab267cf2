#pragma once
// The root of a character's editor panel: it hands the character to every widget below it (inactive
// ones included) and offers save, load and refresh. Each widget reads its starting state from the
// current record and writes through the character's operations.
#include <string>

#include "character/model/CharacterCustomization.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace CC {

class CC_UI_Util;

class ICustomizerUI {
public:
    virtual ~ICustomizerUI() = default;
    virtual void InitializeUIElement(CharacterCustomization& customizer, CC_UI_Util& parentUI) = 0;
    virtual void RefreshUIElement() = 0;
};

class CC_UI_Util : public Engine::Component, public ICharacterEditorPanel {
public:
    CharacterCustomization* Customizer() const { return customizer_.Get(); }

    void Initialize(CharacterCustomization& customizer) override;
    void refreshUI();
    bool saveCharacter();
    bool saveCharacterItem(const std::string& itemName, int index, int materialIndex);
    void loadCharacter();
    bool setCharacterName(const std::string& newName);
    void characterNext() {}
    void characterPrev() {}

private:
    Engine::Ref<CharacterCustomization> customizer_;
};

} // namespace CC
