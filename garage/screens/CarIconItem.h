#pragma once
// One car tile of the car selection screen: the car's icon, price and currency, and the state
// picture. A tap raises SelectedIcon, highlights this tile alone and asks the stand for the car.
#include <string>

#include "core/catalog/CurrencyPrice.h"
#include "engine/core/Ref.h"
#include "engine/ui/UiEvent.h"
#include "ui/BasePopUpCollectableItem.h"
#include "ui/ListenerBinding.h"

class BaseIconStates;
class CarStand;
struct CarItem;
namespace Engine {
class Button;
class Image;
class Text;
} // namespace Engine

class CarIconItem : public BasePopUpCollectableItem {
public:
    Engine::Ref<Engine::Image> _carIcon;
    Engine::Ref<Engine::Image> _selectedImage;
    Engine::Ref<Engine::Image> _coinImage;
    Engine::Ref<Engine::Image> _gemImage;
    Engine::Ref<Engine::Text> _carCost;
    Engine::Ref<::CarStand> CarStand;
    int Cost = 0;
    bool IsOwned = false;
    bool IsInstalled = false;

    // Arguments: the tile, the text of its cost label, its index.
    Engine::UiEvent<CarIconItem*, std::string, int> SelectedIcon;

    int GetIndex() const { return _index; }
    void SetIndex(int index) { _index = index; }
    ::BaseIconStates* BaseIconStates() const { return _baseIconStates.Get(); }
    std::string CarCost() const;
    Engine::Image* CarIcon() const { return _carIcon.Get(); }

    void UpdateValues(const CarItem& entry);
    void CheckImage(bool coin);
    void ActivateBackgroundImage();
    void ImageActivation(Engine::Image* image);
    void OnButtonClicked();

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    int _index = 0;
    Engine::Ref<Engine::Button> _changeCarButton;
    Engine::Ref<::BaseIconStates> _baseIconStates;
    ListenerBinding click_;
    ListenerBinding background_;
};
