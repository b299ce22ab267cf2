#pragma once
// One rim tile of the rims screen; the tile itself is the cart entry of a rim purchase. A tap tells
// the screen first, then previews the rim on the car.
#include <string>

#include "core/catalog/CarRimsData.h"
#include "engine/core/Ref.h"
#include "engine/ui/UiEvent.h"
#include "ui/BasePopUpCollectableItem.h"
#include "ui/ListenerBinding.h"

class BaseIconStates;
namespace Client {
class RimsStand;
}
namespace Engine {
class Button;
class Image;
class Text;
} // namespace Engine

class RimsViewItem : public BasePopUpCollectableItem {
public:
    Engine::Ref<Engine::Text> _rimsCost;
    Engine::Ref<Engine::Image> _rimsImage;
    Engine::Ref<Engine::Image> _selectedImage;
    Engine::Ref<Engine::Image> _coinImage;
    Engine::Ref<Engine::Image> _gemImage;
    Engine::Ref<Client::RimsStand> RimsStand;
    ::RimsType RimsType = ::RimsType::Small;
    bool IsOwned = false;
    bool IsInstalled = false;
    bool IsLock = false;
    int Cost = 0;
    std::string RimsImageName; // the catalogue picture, to find the entries of the same rim
    // Arguments: the tile, its price text, its rim index.
    Engine::UiEvent<RimsViewItem*, std::string, int> RimsSelected;

    Engine::Text* RimsCost() const { return _rimsCost.Get(); }
    Engine::Image* RimsImage() const { return _rimsImage.Get(); }
    ::BaseIconStates* BaseIconStates() const;
    Engine::Button* RimsButton() const { return _rimsButton.Get(); }
    Engine::Image* SelectedImage() const { return _selectedImage.Get(); }
    int GetIndex() const { return _index; }
    void SetIndex(int index) { _index = index; }
    bool IsMarked() const;
    void SetMarked(bool marked);
    std::string CostText() const;

    void UpdateValues(const CarRimsItem& entry);
    void CheckImage(bool coin);
    void UpdateIcons();
    void OnRimsButtonClick();

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    Engine::Ref<::BaseIconStates> _baseIconStates;
    Engine::Ref<Engine::Button> _rimsButton;
    int _index = 0;
    ListenerBinding click_;
};
