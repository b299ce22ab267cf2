/*
 * Runs the part pages of the character window: a row of category tiles, the page of items that a
 * category opens, and the camera that frames it. A click on a category clears the old page, moves
 * the camera and fills the new page, from the apparel menu or from the panel's own item data. Item
 * clicks go on to the character system, the tabs or the category panel, and menu choices are
 * passed on through ItemSelected. The menu is listened to only while one of its pages is open, and
 * _currentType tells later handlers which page that is.
 */
#include "character/screens/CharacterPartsPanel.h"

#include "character/editor/PanelWidgets.h"
#include "character/model/CharacterCustomization.h"
#include "character/screens/Apparel_Menu.h"
#include "character/screens/CharacterCategoryItem.h"
#include "character/screens/CharacterCategoryPanel.h"
#include "character/screens/CharacterViewItem.h"
#include "character/screens/CharacterWindowView.h"
#include "character/system/CharacterSystem.h"
#include "engine/core/Object.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/log/Debug.h"
#include "engine/render/Camera.h"
#include "engine/render/Ease.h"
#include "engine/render/Tweens.h"
#include "engine/render/VirtualCamera.h"
#include "engine/ui/Button.h"

namespace Client {

namespace {

// Null is accepted, so a page still opens when an optional reference is unset.
void Show(Engine::SceneObject* go, bool shown) {
    if (go != nullptr) go->SetActive(shown);
}
void Show(Engine::Button* button, bool shown) {
    if (button != nullptr) button->GetSceneObject().SetActive(shown);
}

// Apparel types run from 0 to 4 and are also the menu's table numbers, so setOption takes the
// value as it is.
bool IsApparel(::PartsType type) { return static_cast<int>(type) >= 0 && static_cast<int>(type) <= 4; }

} // namespace

// Without a character system the answer is false, and the callers then choose the female data.
bool CharacterPartsPanel::IsMan() const {
    CharacterSystem* system = _characterSystem.Get();
    return system != nullptr && system->IsMan;
}

void CharacterPartsPanel::OnCreate() { SpawnItems(); }

// The back handler is bound here and released in OnDisable, so a hidden panel does not move the
// camera when the window goes back.
void CharacterPartsPanel::OnEnable() {
    if (CharacterWindowView* window = _characterWindow.Get())
        back_.Bind(window, window->BackClicked, [this] { CharacterWindowOnBackButtonPressed(); });
    Show(_buyButton.Get(), false);
    ChangeCamera(_bodyCamera.Get());
    ReturnCameraSetting();
}

// Blend shapes are saved on each hide; none of this panel's click handlers saves them.
void CharacterPartsPanel::OnDisable() {
    back_.Unbind();
    menu_.Unbind();
    if (CharacterSystem* system = _characterSystem.Get()) system->SaveBlendShapes();
}

void CharacterPartsPanel::OnDestroy() {
    DespawnCharacterItems();
    menu_.Unbind();
    for (const auto& ref : _spawnedItems)
        if (CharacterCategoryItem* tile = ref.Get()) tile->Clicked.RemoveAllListeners();
}

// Old tiles go first, so a repeated call replaces the row instead of doubling it. If the data,
// template or content is missing, the row stays empty.
void CharacterPartsPanel::SpawnItems() {
    DespawnItems();
    const CharacterPartsData* data = IsMan() ? _maleCharacterPartsData : _femaleCharacterPartsData;
    const CharacterCategoryItem* templ = _categoryTemplate.Get();
    Engine::SceneObject* content = _content.Get();
    if (data == nullptr || templ == nullptr || content == nullptr) return;
    Engine::Ref<CharacterPartsPanel> self(this);
    for (const PartItem& part : data->PartItems) {
        CharacterCategoryItem& tile = Engine::Object::Instantiate(*templ, &content->GetTransform());
        tile.UpdateValues(part);
        // The listener holds a checked reference, so a click on a tile that outlives the panel
        // does nothing.
        tile.Clicked.AddListener([self](::PartsType type) {
            if (self) self->OnItemClicked(type);
        });
        _spawnedItems.emplace_back(&tile);
    }
}

void CharacterPartsPanel::DespawnItems() {
    for (const auto& ref : _spawnedItems)
        if (CharacterCategoryItem* tile = ref.Get()) Engine::Object::DestroyImmediate(&tile->GetSceneObject());
    _spawnedItems.clear();
}

// Called after the menu page is built. DespawnCharacterItems has dropped the earlier binding by
// then, so a selection raised during the build is not forwarded.
void CharacterPartsPanel::ListenToMenu() {
    if (CC::Apparel_Menu* menu = _apparelMenu.Get())
        menu_.Bind(menu, menu->ItemSelected, [this](CharacterViewItem* tile, int cost) { ApparelMenuOnItemSelected(tile, cost); });
}

// The order matters: _currentType is set before a selection can arrive, and the old page is
// removed before the new one is filled, as both use the same containers.
void CharacterPartsPanel::OnItemClicked(::PartsType partsType) {
    for (const auto& ref : _spawnedItems)
        if (CharacterCategoryItem* tile = ref.Get()) tile->ImageDeactivation();
    _currentType = partsType;
    Show(_footerItemPanel.Get(), true);
    Show(_arrows.Get(), false);
    CostChanged.Invoke(0);
    Show(_buyButton.Get(), false);
    DespawnCharacterItems();
    ChangeType(partsType);
    CharacterCategoryPanel* category = _characterCategoryPanel.Get();
    CC::Tab_Manager* tabs = _tabManager.Get();
    CC::Apparel_Menu* menu = _apparelMenu.Get();
    switch (partsType) {
    case ::PartsType::Character:
        if (category) category->LockState(true);
        SpawnCharacterItems();
        break;
    case ::PartsType::Hair:
        if (category) category->LockState(false);
        if (tabs) tabs->switchTab(HairWindow);
        if (menu) menu->SpawnHairIcons(static_cast<int>(::PartsType::Hair));
        ListenToMenu();
        break;
    case ::PartsType::Body:
        if (category) category->LockState(false);
        if (tabs) tabs->switchTab(DefaultWindow);
        SpawnBodyItems();
        break;
    case ::PartsType::Face:
        if (category) category->LockState(false);
        SpawnCharacterFaceItems();
        break;
    default:
        // An unknown value stops here, with the old page already cleared and the error logged by
        // ChangeType.
        if (!IsApparel(partsType)) break;
        if (category) {
            category->LockState(true);
            category->SetMultiplyChoice(true);
        }
        if (menu) {
            menu->setOption(static_cast<int>(partsType));
            ListenToMenu();
            // Runs after setOption, so the tiles marked as owned are those of the page just
            // opened.
            if (CharacterSystem* system = _characterSystem.Get())
                for (const auto& ref : menu->SpawnedItems)
                    if (CharacterViewItem* tile = ref.Get(); tile && system->CheckItem(tile->Name)) tile->SetOwnState();
        }
        break;
    }
}

// Face and Hair move to MinFov without a reset; the next page that calls ReturnCameraSetting
// brings the view back to StandardFov. An unknown type logs an error and leaves the camera as it
// was.
void CharacterPartsPanel::ChangeType(::PartsType partsType) {
    switch (partsType) {
    case ::PartsType::UpperBody: ReturnCameraSetting(); ChangeCamera(_upperBodyCamera.Get()); break;
    case ::PartsType::LowerBody: ReturnCameraSetting(); ChangeCamera(_lowerBodyCamera.Get()); break;
    case ::PartsType::Shoes: ReturnCameraSetting(); ChangeCamera(_shoesCamera.Get()); break;
    case ::PartsType::Accessories:
    case ::PartsType::Body:
    case ::PartsType::Character: ReturnCameraSetting(); ChangeCamera(_bodyCamera.Get()); break;
    case ::PartsType::Hats:
        ChangeFOV(MinFov);
        ReturnCameraSetting();
        ChangeCamera(_hatsCamera.Get());
        break;
    case ::PartsType::Face:
    case ::PartsType::Hair:
        ChangeFOV(MinFov);
        ChangeCamera(_faceCamera.Get());
        break;
    default:
        Engine::Debug::LogError("[Character] partsType is out of range: " + std::to_string(static_cast<int>(partsType)));
        break;
    }
}

// The old camera goes off before the new one comes on. In the reverse order, choosing the current
// camera again would leave it inactive. Null switches the current camera off and selects none.
void CharacterPartsPanel::ChangeCamera(Engine::VirtualCamera* camera) {
    if (Engine::VirtualCamera* current = _currentCamera.Get()) current->GetSceneObject().SetActive(false);
    _currentCamera = camera;
    if (camera != nullptr) camera->GetSceneObject().SetActive(true);
}

void CharacterPartsPanel::ReturnCameraSetting() {
    Engine::Debug::Log("[Character] Return Camera Setting");
    ChangeFOV(StandardFov);
}

void CharacterPartsPanel::ChangeFOV(float target) {
    Engine::Camera* camera = _mainCamera.Get();
    if (camera == nullptr) return;
    // A new tween does not stop one that runs: both move the camera, the later one last.
    Engine::Ref<Engine::Camera> ref(camera);
    // Both callbacks test the reference, because the camera may be destroyed while the tween runs;
    // the setter then does nothing.
    Engine::Tweens::To([ref] { return ref ? ref->FieldOfView() : 0.0f; },
                       [ref](float v) {
                           if (ref) ref->SetFieldOfView(v);
                       },
                       target, FovSeconds)
        .SetEase(Engine::Ease::InOutQuad)
        .SetTarget(camera);
}

// Makes one tile per catalogue item and routes its click to the given member function. The value
// that arrives there means something different for each handler: a character, a tab or a body
// panel.
template <typename Handler>
void CharacterPartsPanel::SpawnCatalogue(const CharacterItemContainer& items, Handler handler) {
    const CharacterViewItem* templ = _itemTemplate.Get();
    Engine::SceneObject* content = _itemContent.Get();
    if (templ == nullptr || content == nullptr) return;
    Engine::Ref<CharacterPartsPanel> self(this);
    for (const CharacterItem& item : items.CharacterItems) {
        CharacterViewItem& tile = Engine::Object::Instantiate(*templ, &content->GetTransform());
        tile.UpdateValues(item);
        tile._apparelPartsType = item.PartsType;
        tile.Clicked.AddListener([self, handler](CharacterViewItem* t, int value) {
            if (CharacterPartsPanel* panel = self.Get()) (panel->*handler)(t, value);
        });
        _spawnedCharacterItems.emplace_back(&tile);
    }
}

void CharacterPartsPanel::SpawnCharacterItems() {
    if (_characterItemData) SpawnCatalogue(_characterItemData->CharacterContainer, &CharacterPartsPanel::OnSpawnCharacter);
}

// The face tiles come from the containers MaleCharacter and FemaleCharacter, while
// CharacterContainer feeds the choice of character.
void CharacterPartsPanel::SpawnCharacterFaceItems() {
    if (_characterItemData)
        SpawnCatalogue(IsMan() ? _characterItemData->MaleCharacter : _characterItemData->FemaleCharacter,
                       &CharacterPartsPanel::ItemOnClicked);
}

void CharacterPartsPanel::SpawnBodyItems() {
    if (_characterItemData)
        SpawnCatalogue(IsMan() ? _characterItemData->MaleBodyContainer : _characterItemData->FemaleBodyContainer,
                       &CharacterPartsPanel::OnBodyItemClicked);
}

// Clears both kinds of page, the menu's tiles and the panel's own, so callers need not know which
// was open.
void CharacterPartsPanel::DespawnCharacterItems() {
    if (CC::Apparel_Menu* menu = _apparelMenu.Get()) menu->DespawnItems();
    menu_.Unbind();
    for (const auto& ref : _spawnedCharacterItems)
        if (CharacterViewItem* tile = ref.Get()) {
            tile->Clicked.RemoveAllListeners();
            Engine::Object::DestroyImmediate(&tile->GetSceneObject());
        }
    _spawnedCharacterItems.clear();
}

void CharacterPartsPanel::OnSpawnCharacter(CharacterViewItem*, int value) {
    if (CharacterSystem* system = _characterSystem.Get()) system->ChangeCharacter(value);
}

// The value serves twice: it selects the tab, and EyeMode or EyebrowMode selects the eyes camera
// in place of the face camera.
void CharacterPartsPanel::ItemOnClicked(CharacterViewItem*, int value) {
    if (CharacterCategoryPanel* category = _characterCategoryPanel.Get()) category->OnDetailButtonClick();
    ChangeCamera(value == EyeMode || value == EyebrowMode ? _eyesCamera.Get() : _faceCamera.Get());
    if (CC::Tab_Manager* tabs = _tabManager.Get()) tabs->switchTab(value);
}

// Value 1 shows the colour panel and 2 the size panel, each hiding the other; another value hides
// both.
void CharacterPartsPanel::OnBodyItemClicked(CharacterViewItem*, int value) {
    if (CharacterCategoryPanel* category = _characterCategoryPanel.Get()) category->OnDetailButtonClick();
    Show(_colorBodyPanel.Get(), value == 1);
    Show(_sizeBodyPanel.Get(), value == 2);
}

// A hair choice also triggers the detail button, an apparel choice does not. Watches and glasses
// move the camera, and other tiles leave it alone: None chosen after Glasses keeps the face
// camera.
void CharacterPartsPanel::ApparelMenuOnItemSelected(CharacterViewItem* tile, int cost) {
    CharacterCategoryPanel* category = _characterCategoryPanel.Get();
    if (!IsApparel(_currentType) && category) category->OnDetailButtonClick();
    if (tile != nullptr && tile->IsClock()) {
        ReturnCameraSetting();
        ChangeCamera(_clockCamera.Get());
    } else if (tile != nullptr && tile->IsGlass()) {
        ChangeFOV(MinFov);
        ChangeCamera(_faceCamera.Get());
    }
    // The shop is activated before listeners hear of the choice, so what they change in it comes
    // last.
    if (category) category->ActivateShop();
    ItemSelected.Invoke(tile, cost);
}

void CharacterPartsPanel::CharacterWindowOnBackButtonPressed() {
    ChangeCamera(_bodyCamera.Get());
    ReturnCameraSetting();
}

} // namespace Client
