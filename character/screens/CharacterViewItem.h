#pragma once
// One item tile of the character screens (apparel variant, hairstyle, or a page tile of the
// Character, Face and Body pages). It is also the record a basket entry is made from. A tap first
// runs the apply action its list gave it (the item goes on the character), then raises Clicked, so
// whatever the selection saves already holds the new item.
#include <functional>
#include <string>

#include "character/model/CharacterAssets.h"
#include "engine/core/Ref.h"
#include "engine/ui/UiEvent.h"
#include "ui/BasePopUpCollectableItem.h"
#include "ui/ListenerBinding.h"

class BaseIconStates;
namespace Engine {
class Button;
class Image;
class Text;
} // namespace Engine

namespace Client {

// "UpperBody", "Hats", ...
std::string PartsTypeName(::PartsType type);

class CharacterViewItem : public BasePopUpCollectableItem {
public:
    Engine::Ref<Engine::Image> _icon;
    Engine::Ref<Engine::Image> _backgroundImage;
    Engine::Ref<Engine::Image> _costIcon;
    Engine::Ref<Engine::Text> _costLabel;
    Engine::Ref<BaseIconStates> _baseIconStates;
    Engine::UiEvent<CharacterViewItem*, int> Clicked;
    Engine::Ref<Engine::Button> _button;
    int _cost = 0;
    bool _isOwned = false;
    bool _isInstalled = false;
    bool _isClock = false;
    bool _isGlass = false;
    ::PartsType _apparelPartsType = ::PartsType::UpperBody;
    std::string Name;
    int ItemIndex = 0;
    int MaterialIndex = 0;
    // Set by the list that made the tile: puts its item on the character.
    std::function<void()> Apply;

    Engine::Image* Icon() const;
    int Cost() const { return _cost; }
    bool IsClock() const { return _isClock; }
    bool IsGlass() const { return _isGlass; }
    bool IsOwned() const { return _isOwned; }
    bool IsInstalled() const { return _isInstalled; }
    ::PartsType ApparelPartsType() const { return _apparelPartsType; }

    void UpdateValues(const CC::Apparel& apparel, int index);
    void UpdateValuesForHair(const CC::Hairstyle& hairstyle);
    void UpdateValues(const CharacterItem& characterItem);
    void SetOwnState();
    void SetInstallState();
    void OnButtonClick();
    void ClickButton();

    void OnEnable() override;
    void OnDisable() override;

private:
    void OnActivateBackground(Engine::Image* image);
    ListenerBinding click_, background_;
};

} // namespace Client
