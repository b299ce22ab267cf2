#pragma once
// The item list of the apparel and hair pages: one tile per colour variant of every item of an
// apparel table, or one per hairstyle of hair table 0. Each tile puts its item on the character
// when tapped and the menu forwards the tap.
#include <vector>

#include "character/editor/CC_UI_Util.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/UiEvent.h"

namespace Engine {
class SceneObject;
}

namespace Client {
class CharacterViewItem;
}

namespace CC {

class Apparel_Menu : public Engine::Component, public ICustomizerUI {
public:
    Engine::Ref<Client::CharacterViewItem> ItemTemplate;
    // The hair tiles' template (part type Hair, so a hairstyle has its own basket entry); without
    // one they are made from ItemTemplate.
    Engine::Ref<Client::CharacterViewItem> HairItemTemplate;
    Engine::Ref<Engine::SceneObject> Container;
    Engine::UiEvent<Client::CharacterViewItem*, int> ItemSelected;
    int navIndex = 0;
    int optionsCount = 0;
    std::vector<Engine::Ref<Client::CharacterViewItem>> SpawnedItems;

    CharacterCustomization* Customizer() const { return customizer.Get(); }
    void SetCustomizer(CharacterCustomization* c) { customizer = c; }

    void InitializeUIElement(CharacterCustomization& customizer, CC_UI_Util& parentUI) override;
    void RefreshUIElement() override;
    void setOption(int i);
    void SpawnHairIcons(int slot);
    void DespawnItems();
    void OnItemClicked(Client::CharacterViewItem* tile, int cost) { ItemSelected.Invoke(tile, cost); }

private:
    Client::CharacterViewItem* MakeTile(bool hair = false);
    void Listen(Client::CharacterViewItem& tile);
    Engine::Ref<CharacterCustomization> customizer;
};

} // namespace CC
