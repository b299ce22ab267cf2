/*
 * Works with two views of the driver: Current() asks the manager anew, while currentCharacter_
 * holds what InitializeCharacter or ChangeCharacter last found. Saves and ownership questions use
 * the first, CurrentCharacter() the second. IsMan is copied from the character at creation, at
 * start and on a change, and keeps its former value when there is no character.
 */
#include "character/system/CharacterSystem.h"

#include "character/model/CharacterCustomization.h"
#include "character/system/CC_UI_Manager.h"
#include "engine/log/Debug.h"
#include "engine/ui/Button.h"

namespace Client {

CC::CharacterCustomization* CharacterSystem::Current() const {
    CC::CC_UI_Manager* manager = _ccUIManager.Get();
    return manager ? manager->GetCurrentCharacter() : nullptr;
}

CC::CharacterCustomization* CharacterSystem::CurrentCharacter() const { return currentCharacter_.Get(); }

void CharacterSystem::OnCreate() {
    // The panels build their strips when they are created, before Start: they read the gender now.
    if (CC::CharacterCustomization* character = Current()) IsMan = character->IsMan;
}

void CharacterSystem::Start() { InitializeCharacter(); }

// The click handlers capture this, so they are bound only while the component is enabled;
// OnDisable undoes both bindings.
void CharacterSystem::OnEnable() {
    return_.BindClick(_returnButton.Get(), [this] { OnReturnButtonClick(); });
    buy_.BindClick(_buyButton.Button.Get(), [this] { OnBuyButtonClick(); });
}

void CharacterSystem::OnDisable() {
    return_.Unbind();
    buy_.Unbind();
}

void CharacterSystem::InitializeCharacter() {
    Engine::Debug::Log("[Character] Initialize");
    currentCharacter_ = Current();
    CC::CharacterCustomization* character = currentCharacter_.Get();
    if (character == nullptr) {
        Engine::Debug::LogWarning("[Character] No current character");
        return;
    }
    // The character may have been initialized already, and a second pass is avoided. IsMan is read
    // after this step and replaces the value taken in OnCreate.
    if (!character->IsInitialized()) character->Initialize();
    IsMan = character->IsMan;
    Engine::Debug::Log(IsMan ? "True" : "False");
}

void CharacterSystem::ChangeCharacter(int value) {
    if (CC::CC_UI_Manager* manager = _ccUIManager.Get()) manager->SetActiveCharacter(value);
    // The manager ignores an index without a child, so this can find the same character as before.
    // CharacterChanged is raised at the end in that case too, and also when no character is found.
    currentCharacter_ = Current();
    if (CC::CharacterCustomization* character = currentCharacter_.Get()) {
        Engine::Debug::Log(std::string("Is man:") + (character->IsMan ? "True" : "False"));
        IsMan = character->IsMan;
    }
    CharacterChanged.Invoke();
}

bool CharacterSystem::SaveItem(const std::string& itemName, int index, int materialIndex) {
    CC::CharacterCustomization* character = Current();
    return character != nullptr && character->PurchaseItem(itemName, index, materialIndex);
}

bool CharacterSystem::SaveItems(const std::vector<CharacterPurchase>& items) {
    CC::CharacterCustomization* character = Current();
    // Asked before the list is touched, so a record that cannot be saved gets no names added in
    // memory.
    if (character == nullptr || !character->CanSave()) return false;
    // Every name first, then one save: a save between two of them would find the others unpaid.
    bool added = false;
    for (const CharacterPurchase& item : items) {
        if (!character->IsItemPurchased(item.Name)) {
            character->StoredCharacterData.PurchasedItems.push_back(item.Name);
            added = true;
        }
        Engine::Debug::Log(item.Name);
    }
    // When every name is already owned, nothing is written and the answer is still true. With one
    // owned and two new names, two are added and saved together.
    return !added || character->SaveToJSON();
}

bool CharacterSystem::SaveBlendShapes() {
    CC::CharacterCustomization* character = Current();
    return character != nullptr && character->SaveBlendshapesToJSON();
}

bool CharacterSystem::CheckItem(const std::string& itemName) const {
    CC::CharacterCustomization* character = Current();
    return character != nullptr && character->IsItemPurchased(itemName);
}

bool CharacterSystem::CanRecordPurchase() const {
    CC::CharacterCustomization* character = Current();
    return character != nullptr && character->CanSave();
}

} // namespace Client
