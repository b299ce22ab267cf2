#pragma once
// The small widgets of the vinyl screen: a category button, a row of the decal-layer list (select
// and delete), and a tile of the car's vinyl catalogue with its picture, price and looks. They hold
// nothing of the game beyond what they show, and report clicks through events.
#include <string>

#include "core/catalog/VinylsData.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/tasks/Task.h"
#include "engine/ui/UiEvent.h"
#include "paint/VinylLayer.h"
#include "ui/BasePopUpCollectableItem.h"
#include "ui/ListenerBinding.h"

class BaseIconStates;
namespace Engine {
class Button;
class Image;
class Text;
} // namespace Engine

namespace Client {

class VinylStand;

class VinylCategoryView : public Engine::Component {
public:
    Engine::Ref<Engine::Image> Image, SelectedImage;
    Engine::Ref<Engine::Text> Name;
    std::string VinylName; // sent with the click; the catalogue entries' CategoryName
    Engine::Ref<Engine::Button> _button;
    Engine::UiEvent<std::string> DetailClicked;

    void SetSelected(bool selected);
    void OnButtonClick();
    void OnEnable() override;
    void OnDisable() override;

private:
    ListenerBinding click_;
};

class VinylLayersView : public Engine::Component {
public:
    Engine::Ref<Engine::Image> Image, SelectedImage;
    Engine::Ref<Engine::Text> Name;
    Engine::Ref<Engine::Button> _button, _deleteButton;
    Engine::UiEvent<VinylLayersView*> DetailClicked;
    Engine::UiEvent<VinylLayersView*> LayerDeleted;
    int Index = 0; // the layer's vinyl index
    Engine::Ref<Game::Core::Vinyls::VinylLayer> Vinyl;

    Engine::Button* Button() const { return _button.Get(); }
    Engine::Button* DeleteButton() const { return _deleteButton.Get(); }
    bool IsSelected() const;
    void OnButtonClick();
    // Shows or hides the delete button and the selection frame together.
    void OnState(bool on);
    void OnDeleteButtonClick();
    void OnEnable() override;
    void OnDisable() override;

private:
    ListenerBinding click_, delete_;
};

class VinylViewItem : public BasePopUpCollectableItem {
public:
    Engine::Ref<Engine::Text> _vinylCost;
    Engine::Ref<Engine::Image> _vinylImage, _selectedImage, _coinImage, _gemImage;
    Engine::Ref<::BaseIconStates> _baseIconStates;
    Engine::Ref<Engine::Button> _vinylButton;
    Engine::Ref<Client::VinylStand> VinylStand;
    // The catalogue entry, the price label's text, the tile.
    Engine::UiEvent<const ::VinylItem&, std::string, VinylViewItem*> VinylSelected;
    bool IsColor = false;
    bool IsOwned = false;
    int VinylCost = 0;

    Engine::Image* VinylImage() const { return _vinylImage.Get(); }
    Engine::Image* SelectedImage() const { return _selectedImage.Get(); }
    Engine::Button* VinylButton() const { return _vinylButton.Get(); }
    int GetIndex() const { return _index; }
    void SetIndex(int index) { _index = index; }
    const ::VinylItem& Entry() const { return _vinylItemView; }
    std::string CostText() const;

    // Fills the tile from its entry; the owned look follows 100 ms later (not awaited by callers).
    Engine::Task<void> UpdateValues(const ::VinylItem& entry);
    void CheckImage(bool coin);
    void CostState();
    void OwnState();
    void SelectOwnState();
    void OnActivateBackground(Engine::Image* image);
    void OnVinylButtonClick();

    void OnCreate() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    ::VinylItem _vinylItemView;
    int _index = 0;
    ListenerBinding click_, highlight_;
};

} // namespace Client
