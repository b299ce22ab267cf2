/*
 * Fills Container with tiles made from a template, each carrying an Apply function that puts its
 * item or hairstyle on the character. setOption clears the old page and builds the tiles of one
 * apparel table, while SpawnHairIcons builds those of hair table 0. Tiles passed to Listen hand
 * their taps to OnItemClicked, which raises ItemSelected. The customizer must be set first,
 * through InitializeUIElement or SetCustomizer, or neither builder makes a tile.
 */
#include "character/screens/Apparel_Menu.h"

#include "character/screens/CharacterViewItem.h"
#include "engine/core/Object.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/log/Debug.h"
#include "engine/ui/Image.h"

namespace CC {

void Apparel_Menu::InitializeUIElement(CharacterCustomization& c, CC_UI_Util&) {
    customizer = &c;
    RefreshUIElement();
}

void Apparel_Menu::RefreshUIElement() {
    if (CharacterCustomization* c = customizer.Get()) optionsCount = static_cast<int>(c->ApparelTables.size());
}

// Gives null when the template or the container is missing, so each caller checks the result
// before use.
Client::CharacterViewItem* Apparel_Menu::MakeTile(bool hair) {
    const Client::CharacterViewItem* templ = hair && HairItemTemplate ? HairItemTemplate.Get() : ItemTemplate.Get();
    Engine::SceneObject* parent = Container.Get();
    if (templ == nullptr || parent == nullptr) return nullptr;
    return &Engine::Object::Instantiate(*templ, &parent->GetTransform());
}

// The listener captures a Ref and tests it, so a tap arriving after the menu is destroyed is
// dropped.
void Apparel_Menu::Listen(Client::CharacterViewItem& tile) {
    Engine::Ref<Apparel_Menu> self(this);
    tile.Clicked.AddListener([self](Client::CharacterViewItem* t, int cost) {
        if (self) self->OnItemClicked(t, cost);
    });
}

// The index is tested only after the old page is cleared, so one outside ApparelTables, such as
// -1, or 3 with three tables, still removes the old tiles and adds none.
void Apparel_Menu::setOption(int i) {
    navIndex = i;
    for (const auto& ref : SpawnedItems)
        if (Client::CharacterViewItem* tile = ref.Get()) tile->Clicked.RemoveAllListeners();
    SpawnedItems.clear();
    // The loop walks a copy of the child list, since DestroyImmediate takes children out of the
    // original as it runs.
    if (Engine::SceneObject* parent = Container.Get())
        for (Engine::Transform* child : std::vector<Engine::Transform*>(parent->GetTransform().Children()))
            Engine::Object::DestroyImmediate(&child->GetSceneObject());
    CharacterCustomization* c = customizer.Get();
    if (c == nullptr || i < 0 || i >= static_cast<int>(c->ApparelTables.size()) || !c->ApparelTables[static_cast<std::size_t>(i)])
        return;
    Engine::Ref<CharacterCustomization> character(c);
    for (const Apparel& item : c->ApparelTables[static_cast<std::size_t>(i)]->Items) {
        const std::string name = item.Name;
        if (item.Materials.empty()) {
            if (Client::CharacterViewItem* tile = MakeTile())
                tile->Apply = [character, name, i] {
                    if (character) character->setApparelByName(name, i, 0);
                };
            continue;
        }
        // An item with three materials gives three tiles, whose Apply functions hold the variants
        // 0, 1 and 2 by value.
        for (std::size_t k = 0; k < item.Materials.size(); ++k) {
            Client::CharacterViewItem* tile = MakeTile();
            if (tile == nullptr) return;
            tile->UpdateValues(item, static_cast<int>(k));
            Listen(*tile);
            if (Engine::Image* icon = tile->Icon()) icon->SetSprite(item.Materials[k].Icon);
            const int variant = static_cast<int>(k);
            tile->Apply = [character, name, i, variant] {
                if (character) character->setApparelByName(name, i, variant);
            };
            SpawnedItems.emplace_back(tile);
        }
    }
}

void Apparel_Menu::SpawnHairIcons(int) {
    Engine::Debug::Log("SpawnHairIcons");
    CharacterCustomization* c = customizer.Get();
    if (c == nullptr || c->HairTables.empty() || !c->HairTables.front()) return;
    // The hair tiles are the menu's list until the next page is built.
    SpawnedItems.clear();
    Engine::Ref<CharacterCustomization> character(c);
    for (const Hairstyle& style : c->HairTables.front()->Hairstyles) {
        Client::CharacterViewItem* tile = MakeTile(true);
        if (tile == nullptr) return;
        tile->UpdateValuesForHair(style);
        Listen(*tile);
        if (Engine::Image* icon = tile->Icon()) icon->SetSprite(style.Icon);
        const std::string name = style.Name;
        tile->Apply = [character, name] {
            if (character) character->setHairByName(name, 0);
        };
        SpawnedItems.emplace_back(tile);
    }
}

// Tiles are only hidden here; setOption is what destroys them.
void Apparel_Menu::DespawnItems() {
    if (Engine::SceneObject* parent = Container.Get())
        for (Engine::Transform* child : parent->GetTransform().Children()) child->GetSceneObject().SetActive(false);
    optionsCount = 0;
}

} // namespace CC
