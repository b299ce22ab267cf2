/*
 * Connects one character to the widgets below this panel and passes save, load and rename requests
 * on to it. The requests go through a reference that Initialize sets; while it is empty, saving
 * and renaming return false.
 */
#include "character/editor/CC_UI_Util.h"

#include "engine/core/SceneObject.h"

namespace CC {

void CC_UI_Util::Initialize(CharacterCustomization& customizer) {
    // Set before the widgets are initialised, since each receives this panel and may ask it for
    // the character.
    customizer_ = &customizer;
    for (ICustomizerUI* widget : GetSceneObject().GetComponentsInChildren<ICustomizerUI>(true))
        widget->InitializeUIElement(customizer, *this);
}

void CC_UI_Util::refreshUI() {
    for (ICustomizerUI* widget : GetSceneObject().GetComponentsInChildren<ICustomizerUI>(true)) widget->RefreshUIElement();
}

bool CC_UI_Util::saveCharacter() {
    CharacterCustomization* c = customizer_.Get();
    return c != nullptr && c->SaveToJSON();
}

bool CC_UI_Util::saveCharacterItem(const std::string& itemName, int index, int materialIndex) {
    CharacterCustomization* c = customizer_.Get();
    return c != nullptr && c->SaveItemToJSON(itemName, index, materialIndex);
}

void CC_UI_Util::loadCharacter() {
    if (CharacterCustomization* c = customizer_.Get()) c->LoadFromJSON();
    // Widgets are refreshed even when there was no character to load.
    refreshUI();
}

bool CC_UI_Util::setCharacterName(const std::string& newName) {
    CharacterCustomization* c = customizer_.Get();
    return c != nullptr && c->setCharacterName(newName);
}

} // namespace CC
