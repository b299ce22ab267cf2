#pragma once
// One gender's parts panel in the character window: a strip of category tiles, the item tiles of
// the chosen category (apparel and hair from the apparel menu; Character, Face and Body pages from
// the character catalogue), a close-up virtual camera per body region and the main camera's
// field-of-view tween, and the forwarding of item taps to the category panel.
#include <vector>

#include "core/catalog/CharacterItemData.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/UiEvent.h"
#include "ui/ListenerBinding.h"

namespace Engine {
class Button;
class Camera;
class SceneObject;
class VirtualCamera;
} // namespace Engine
namespace CC {
class Apparel_Menu;
class Tab_Manager;
} // namespace CC

namespace Client {

class CharacterCategoryItem;
class CharacterCategoryPanel;
class CharacterSystem;
class CharacterViewItem;
class CharacterWindowView;

class CharacterPartsPanel : public Engine::Component {
public:
    static constexpr float MinFov = 12.0f;
    static constexpr float StandardFov = 40.0f;
    static constexpr float FovSeconds = 0.8f;
    static constexpr int DefaultWindow = 0;
    static constexpr int HairWindow = 11;
    static constexpr int EyeMode = 6;
    static constexpr int EyebrowMode = 7;

    Engine::Ref<CC::Tab_Manager> _tabManager;
    Engine::Ref<CharacterWindowView> _characterWindow;
    Engine::Ref<CC::Apparel_Menu> _apparelMenu;
    const CharacterPartsData* _maleCharacterPartsData = nullptr;   // not owned; content keeps it
    const CharacterPartsData* _femaleCharacterPartsData = nullptr; // not owned
    const CharacterItemData* _characterItemData = nullptr;         // not owned
    Engine::Ref<CharacterCategoryPanel> _characterCategoryPanel;
    Engine::Ref<CharacterSystem> _characterSystem;
    Engine::Ref<Engine::Camera> _mainCamera;
    Engine::Ref<Engine::VirtualCamera> _currentCamera, _faceCamera, _clockCamera, _eyesCamera, _noseCamera, _bodyCamera,
        _upperBodyCamera, _lowerBodyCamera, _shoesCamera, _hatsCamera;
    Engine::Ref<Engine::Button> _buyButton;
    Engine::Ref<CharacterCategoryItem> _categoryTemplate;
    Engine::Ref<CharacterViewItem> _itemTemplate;
    Engine::Ref<Engine::SceneObject> _content, _itemContent;
    Engine::Ref<Engine::SceneObject> _colorBodyPanel, _sizeBodyPanel, _footerItemPanel, _arrows;
    Engine::UiEvent<CharacterViewItem*, int> ItemSelected;
    Engine::UiEvent<int> CostChanged;
    std::vector<Engine::Ref<CharacterCategoryItem>> _spawnedItems;
    std::vector<Engine::Ref<CharacterViewItem>> _spawnedCharacterItems;
    ::PartsType _currentType = ::PartsType::Character;

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    void OnItemClicked(::PartsType partsType);
    void ChangeType(::PartsType partsType);
    void ChangeCamera(Engine::VirtualCamera* camera);
    void ChangeFOV(float target);
    void ReturnCameraSetting();
    void SpawnItems();
    void SpawnCharacterItems();
    void SpawnCharacterFaceItems();
    void SpawnBodyItems();
    void DespawnItems();
    void DespawnCharacterItems();
    void ApparelMenuOnItemSelected(CharacterViewItem* tile, int cost);
    void OnSpawnCharacter(CharacterViewItem* tile, int value);
    void ItemOnClicked(CharacterViewItem* tile, int value);
    void OnBodyItemClicked(CharacterViewItem* tile, int value);
    void CharacterWindowOnBackButtonPressed();

private:
    bool IsMan() const;
    template <typename Handler>
    void SpawnCatalogue(const CharacterItemContainer& items, Handler handler);
    void ListenToMenu();

    ListenerBinding back_, menu_;
};

} // namespace Client
