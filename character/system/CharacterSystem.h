#pragma once
// The character window's one entry point to the current driver: it initializes the character that
// is current when the window starts, switches between the man and the woman, records purchases
// and blend-shape saves on the current character (asked again at each call), answers whether an
// item is owned, and turns its return and buy buttons into events for the category panel.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/UiEvent.h"
#include "garage/ButtonLabel.h"
#include "ui/ListenerBinding.h"

namespace CC {
class CC_UI_Manager;
class CharacterCustomization;
} // namespace CC

namespace Client {

// What a purchase records of one item tile.
struct CharacterPurchase {
    std::string Name;
    int ItemIndex = 0;
    int MaterialIndex = 0;
};

class CharacterSystem : public Engine::Component {
public:
    Engine::Ref<CC::CC_UI_Manager> _ccUIManager;
    Engine::Ref<Engine::Button> _nextCharacter, _previousCharacter, _returnButton;
    ButtonLabel _buyButton;
    Engine::UiEvent<> CharacterChanged, CharacterSaved, CharacterLoad;
    bool IsMan = false;

    CC::CharacterCustomization* CurrentCharacter() const;

    void OnCreate() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

    void InitializeCharacter();
    void ChangeCharacter(int value);
    void OnChangeCharacterButtonClick() { CharacterChanged.Invoke(); }
    void OnReturnButtonClick() { CharacterLoad.Invoke(); }
    void OnBuyButtonClick() { CharacterSaved.Invoke(); }

    // Each false when nothing could be recorded (no current character, or its record cannot be saved).
    bool SaveItem(const std::string& itemName, int index, int materialIndex);
    bool SaveItems(const std::vector<CharacterPurchase>& items);
    bool SaveBlendShapes();
    bool CheckItem(const std::string& itemName) const;
    // Whether a purchase on the current character could be written (checked before charging).
    bool CanRecordPurchase() const;

private:
    CC::CharacterCustomization* Current() const;

    Engine::Ref<CC::CharacterCustomization> currentCharacter_;
    ListenerBinding return_, buy_;
};

} // namespace Client
