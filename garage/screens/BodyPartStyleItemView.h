#pragma once
// A part tile of the body-kit screen: one variant of the part type shown. A tap previews the
// variant on the stand of its type, then tells the screen (which decides about cart and install).
#include <string>

#include "core/catalog/CarBodyPartsData.h"
#include "engine/core/Ref.h"
#include "engine/ui/UiEvent.h"
#include "ui/BasePopUpCollectableItem.h"
#include "ui/ListenerBinding.h"

class BaseIconStates;
class PlayerBehaviour;
namespace Engine {
class Button;
class Image;
class Text;
} // namespace Engine
namespace Client {
class BodyPartStand;
class ExhaustStand;
class SpoilerStand;
class RearBumperStand;
class FrontBumperStand;
class RearLightsStand;
class FrontLightsStand;
class RearFenderStand;
class FrontFenderStand;
class HoodsStand;
class SideSkirtStand;
class MirrorStand;
class TrunkStand;
} // namespace Client

class BodyPartStyleItemView : public BasePopUpCollectableItem {
public:
    Engine::Ref<Engine::Text> _styleCost;
    Engine::Ref<Engine::Image> _styleImage;
    Engine::Ref<Engine::Image> _selectedImage;
    Engine::Ref<Client::ExhaustStand> _exhaustStand;
    Engine::Ref<Client::SpoilerStand> _spoilerStand;
    Engine::Ref<Client::RearBumperStand> _rearBumperStand;
    Engine::Ref<Client::FrontBumperStand> _frontBumperStand;
    Engine::Ref<Client::RearLightsStand> _rearLightsStand;
    Engine::Ref<Client::FrontLightsStand> _frontLightsStand;
    Engine::Ref<Client::RearFenderStand> _rearFenderStand;
    Engine::Ref<Client::FrontFenderStand> _frontFenderStand;
    Engine::Ref<Client::HoodsStand> _hoodsStand;
    Engine::Ref<Client::SideSkirtStand> _sideSkirtStand;
    Engine::Ref<Client::MirrorStand> _mirrorStand;
    Engine::Ref<Client::TrunkStand> _trunkStand;
    Engine::Ref<::BaseIconStates> BaseIconStates; // optional
    // Arguments: the item, the price label's text, the variant index.
    Engine::UiEvent<CarBodyPartItem, std::string, int> StyleSelected;
    CarBodyPartItem _styleItem;
    bool IsOwned = false;
    bool IsInstalled = false;
    int StyleIndex = 0;
    int Cost = 0;

    Engine::Text* StyleCost() const { return _styleCost.Get(); }
    Engine::Image* StyleImage() const { return _styleImage.Get(); }
    Engine::Image* SelectedImage() const { return _selectedImage.Get(); }
    bool IsDefault() const { return _isDefault; }

    // Copies the car's twelve stand references.
    void SetStands(const PlayerBehaviour& car);
    // The stand of `type` among the references; ArgumentOutOfRangeException for a type without one.
    Client::BodyPartStand* StandOf(Client::BodyPartsType type) const;

    void UpdateValues(CarBodyPartItem& item);
    void UpdateIcons();
    void OnBodyPartButtonClick();
    void SetSelected(bool selected);

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void SetState(int state);

    bool _isDefault = false;
    Engine::Ref<Engine::Button> _styleButton;
    ListenerBinding click_;
};
