/*
 * Assembles the vinyl screen as a tree of scene objects and wires the pointers its components work
 * with. The templates come first because the window and its side panel take pointers to them; the
 * camera comes before the handles because both manipulators need its control. The window is
 * created inactive and joins the stack as the last step, so the settings are in place before it
 * can wake. The view, its handles and its side panel share objects made here, such as the Buy
 * button and the camera control, rather than each having a copy.
 */
#include "paint/screens/VinylSceneBuilder.h"

#include <string>

#include "core/BaseIconStates.h"
#include "core/catalog/PaintMaterialsData.h"
#include "core/catalog/VinylsData.h"
#include "engine/content/ContentRegistry.h"
#include "engine/content/ContentSystem.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/log/Debug.h"
#include "engine/render/Camera.h"
#include "engine/render/VirtualCamera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "garage/CarStand.h"
#include "garage/cameras/ManualVircamControl.h"
#include "paint/screens/PaintColorView.h"
#include "paint/screens/PaintMaterialView.h"
#include "paint/screens/VinylCategoryPanel.h"
#include "paint/screens/VinylManipulators.h"
#include "paint/screens/VinylScreenView.h"
#include "paint/screens/VinylViews.h"
#include "ui/BuilderParts.h"
#include "ui/ShopButtonView.h"
#include "ui/WindowsManager.h"

namespace {

using BuilderParts::Child;
using BuilderParts::ChildWith;
using BuilderParts::Label;
using BuilderParts::LabelledButton;

// Looks the key up in the registry before loading, so a missing catalogue ends in a warning and
// null instead of a load of an unknown key. The caller must pair T with the right key, and whoever
// reads the result must accept null.
template <typename T>
const T* Catalogue(const char* key) {
    Engine::ContentSystem* content = Engine::ContentSystem::Current();
    // The null test has to come first, since the registry is reached through the content system.
    if (content == nullptr || content->Registry().FindDataAsset(key) == nullptr) {
        Engine::Debug::LogWarning(std::string("[VinylScene] No catalogue \"") + key + "\"; its widgets stay empty");
        return nullptr;
    }
    return content->LoadResource<T>(key);
}

// Sets only the two ends of the range and no starting value; the caller passes min below max, as
// in 0 to 360 for the hue.
Engine::Slider& Slider(Engine::SceneObject& parent, const std::string& name, float min, float max) {
    auto& slider = ChildWith<Engine::Slider>(parent, name);
    slider.SetMinValue(min);
    slider.SetMaxValue(max);
    return slider;
}

// A tab: a button with a background picture and a label.
Engine::Button& Tab(Engine::SceneObject& parent, const std::string& name) {
    Engine::Button& button = LabelledButton(parent, name);
    // The picture sits on the button's own object, so hiding the tab hides both together.
    button.GetSceneObject().AddComponent<Engine::Image>();
    return button;
}

} // namespace

Client::VinylScreenView& VinylSceneBuilder::Build(WindowsManager& stack, CarStand& stand, ShopButtonView& cart,
                                                  Engine::SceneObject& templates) {
    // Templates.
    Client::VinylViewItem* tilePrefab = nullptr;
    {
        Engine::SceneObject& go = Child(templates, "VinylTile");
        // The view and its button share the root object, while the price, pictures and icons are
        // children that can be shown or hidden one by one.
        tilePrefab = &go.AddComponent<Client::VinylViewItem>();
        tilePrefab->_vinylButton = &go.AddComponent<Engine::Button>();
        tilePrefab->_vinylCost = &Label(go, "Cost");
        tilePrefab->_vinylImage = &ChildWith<Engine::Image>(go, "Picture");
        // The selection frame starts inactive, so a fresh tile looks unselected until something
        // turns the frame on.
        tilePrefab->_selectedImage = &ChildWith<Engine::Image>(go, "Selected", false);
        tilePrefab->_coinImage = &ChildWith<Engine::Image>(go, "Coin");
        tilePrefab->_gemImage = &ChildWith<Engine::Image>(go, "Gem");
        tilePrefab->_baseIconStates = &ChildWith<BaseIconStates>(go, "Icons");
    }
    Client::VinylCategoryView* categoryPrefab = nullptr;
    {
        Engine::SceneObject& go = Child(templates, "VinylCategoryButton");
        categoryPrefab = &go.AddComponent<Client::VinylCategoryView>();
        categoryPrefab->_button = &go.AddComponent<Engine::Button>();
        categoryPrefab->Image = &ChildWith<Engine::Image>(go, "Icon");
        categoryPrefab->SelectedImage = &ChildWith<Engine::Image>(go, "Selected", false);
        categoryPrefab->Name = &Label(go, "Name");
    }
    Client::VinylLayersView* rowPrefab = nullptr;
    {
        Engine::SceneObject& go = Child(templates, "VinylLayerRow");
        rowPrefab = &go.AddComponent<Client::VinylLayersView>();
        rowPrefab->_button = &go.AddComponent<Engine::Button>();
        rowPrefab->Image = &ChildWith<Engine::Image>(go, "Picture");
        rowPrefab->SelectedImage = &ChildWith<Engine::Image>(go, "Selected", false);
        rowPrefab->Name = &Label(go, "Name");
        rowPrefab->_deleteButton = &LabelledButton(go, "Delete");
        // Hidden at the start, so a new layer row shows no delete button until it is switched on.
        rowPrefab->_deleteButton->GetSceneObject().SetActive(false);
    }
    Client::PaintColorView* colorPrefab = nullptr;
    {
        Engine::SceneObject& go = Child(templates, "VinylColorTile");
        colorPrefab = &go.AddComponent<Client::PaintColorView>();
        colorPrefab->_button = &go.AddComponent<Engine::Button>();
        colorPrefab->_image = &ChildWith<Engine::Image>(go, "Color");
        colorPrefab->_selectedImage = &ChildWith<Engine::Image>(go, "Selected", false);
        colorPrefab->_materialLabel = &Label(go, "Caption");
        colorPrefab->_deleteButton = &LabelledButton(go, "Delete");
        // Hidden until asked for. The screen view hides it again on each colour tile whenever a
        // colour is picked.
        colorPrefab->_deleteButton->GetSceneObject().SetActive(false);
    }
    Client::PaintMaterialView* materialPrefab = nullptr;
    {
        Engine::SceneObject& go = Child(templates, "VinylMaterialTile");
        materialPrefab = &go.AddComponent<Client::PaintMaterialView>();
        materialPrefab->_button = &go.AddComponent<Engine::Button>();
        materialPrefab->_selectedImage = &ChildWith<Engine::Image>(go, "Selected", false);
        materialPrefab->_nameLabel = &Label(go, "Name");
        materialPrefab->_costLabel = &Label(go, "Cost");
    }

    // The window, built inactive with its settings before it first wakes.
    auto& view = ChildWith<Client::VinylScreenView>(stack.GetSceneObject(), "VinylScreenView", false);
    Engine::SceneObject& go = view.GetSceneObject();
    view._backButton = &LabelledButton(go, "Back");
    // Must be set before the window wakes: the view reads the game session and the current car's
    // vinyl stand through it when it is enabled.
    view._carStand = &stand;
    view._shopButtonView = &cart;
    // The view builds its tile pool from this template when it is created; with no template there
    // is no pool, and the tile list stays empty.
    view._vinylItemPrefab = tilePrefab;
    view._itemListPanel = &Child(go, "ItemListPanel");
    // The tiles hang under the list panel, so switching that one panel off for the colour mode
    // hides them all.
    view._vinylItemContent = &Child(*view._itemListPanel, "Tiles").GetTransform();
    view._buyButton.Button = &ChildWith<Engine::Button>(go, "Buy");
    Engine::SceneObject& buy = view._buyButton.Button->GetSceneObject();
    view._buyButton.Label = &Label(buy, "Label");
    view._buyButton.CoinImage = &ChildWith<Engine::Image>(buy, "Coin");
    view._buyButton.GemImage = &ChildWith<Engine::Image>(buy, "Gem");
    // The text the view puts on the Buy button when the stand reports a change to a vinyl the
    // player already owns.
    view._buyButton.LabelText = "Owned";
    view._backPaintButton = &LabelledButton(go, "BackPaint");

    // The camera the handles fly: the screen's own, live while it is open.
    auto& camera = ChildWith<Engine::VirtualCamera>(go, "VinylCamera", false);
    camera.SetPriority(30);
    // The control lives on the camera's own object, so the view switches both on and off with a
    // single call when the screen opens and closes.
    auto& vircam = camera.GetSceneObject().AddComponent<ManualVircamControl>();
    vircam.virtualCamera = &camera;
    vircam.IsVinylCamera = true;
    // The stand's position is read once, at build time; nothing here follows the stand if it is
    // moved later.
    vircam.SetRotationCenter(stand.GetTransform().Position());
    view.VirtualCamera = &camera;
    // What the placement ray is cast from: the view of that camera.
    auto& rayCamera = ChildWith<Engine::Camera>(camera.GetSceneObject(), "VinylRayCamera");

    // The side panel.
    auto& panel = ChildWith<Client::VinylCategoryPanel>(go, "VinylCategoryPanel");
    Engine::SceneObject& p = panel.GetSceneObject();
    panel._categoryViewPrefab = categoryPrefab;
    panel._layerViewPrefab = rowPrefab;
    panel._colorViewPrefab = colorPrefab;
    panel._paintMaterialView = materialPrefab;
    // Each of these three is null when the current content lacks its catalogue.
    panel._categoryData = Catalogue<MainVinylData>(CategoriesKey);
    panel._paintMaterialsData = Catalogue<PaintMaterialsData>("PaintMaterialsData");
    panel._paintIconViewData = Catalogue<PaintIconViewData>("PaintIconViewData");
    // Four tabs answer to the four panels made below: categories, layers, colours and materials.
    panel._categoryButton = &Tab(p, "CategoryTab");
    panel._layerButton = &Tab(p, "LayerTab");
    panel._colorButton = &Tab(p, "ColorTab");
    panel._materialButton = &Tab(p, "MaterialTab");
    panel._categoryPanel = &Child(p, "Categories");
    panel._layerPanel = &Child(p, "Layers");
    panel._colorPanel = &Child(p, "Colors");
    panel._materialPanel = &Child(p, "Materials");
    // Each panel is its own content parent, so spawned items become direct children of the panel
    // and vanish with it.
    panel._categoryContent = &panel._categoryPanel->GetTransform();
    panel._layerContent = &panel._layerPanel->GetTransform();
    panel._colorContent = &panel._colorPanel->GetTransform();
    panel._materialContent = &panel._materialPanel->GetTransform();

    // The colour picker.
    auto& picker = ChildWith<Client::HSLPaintingDecalPanel>(go, "HSLPaintingDecalPanel", false);
    Engine::SceneObject& k = picker.GetSceneObject();
    picker._applyButton = &LabelledButton(k, "Apply");
    picker._applyLabel = &Label(picker._applyButton->GetSceneObject(), "ApplyText");
    picker._backButton = &LabelledButton(k, "Back");
    picker._coinsImage = &ChildWith<Engine::Image>(k, "Coins");
    picker._hueSlider = &Slider(k, "Hue", 0.0f, 360.0f);
    // This range is negative at both ends, from -80 up to -20, unlike the two beside it, so code
    // reading the value must not expect 0 to 100.
    picker._saturationSlider = &Slider(k, "Saturation", -80.0f, -20.0f);
    picker._brightnessSlider = &Slider(k, "Brightness", 0.0f, 100.0f);
    picker._hueLabel = &Label(k, "HueLabel", "0");
    picker._saturationLabel = &Label(k, "SaturationLabel");
    picker._brightnessLabel = &Label(k, "BrightnessLabel");
    view.paintingDecalPanel = &picker;

    // The handles.
    auto& handle = ChildWith<Game::MainMenu::Garage::VinylManipulatorComponent>(go, "VinylManipulator", false);
    Engine::SceneObject& h = handle.GetSceneObject();
    handle._rectTransform = &h.AddComponent<Engine::RectTransform>();
    handle._applyButton = &LabelledButton(h, "Apply");
    handle._paintButton = &LabelledButton(h, "Paint");
    // The same button object the window uses, so a change to its visibility or label is seen by
    // both.
    handle._buyButton = view._buyButton.Button;
    handle._vircamControl = &vircam;
    handle.MainCamera = &rayCamera;
    view._manipulatorComponent = &handle;
    auto& rotate = ChildWith<Game::MainMenu::Garage::ScaleRotateDecalManipulator>(go, "ScaleRotateManipulator");
    // Both manipulators share one camera control, so whatever either sets on it also holds for the
    // other.
    rotate._manualVircamControl = &vircam;
    view._rotateDecalManipulator = &rotate;
    auto& mode = ChildWith<Game::MainMenu::Garage::ScaleModeManipulatorButton>(rotate.GetSceneObject(), "ScaleMode");
    mode._button = &mode.GetSceneObject().AddComponent<Engine::Button>();
    mode._image = &mode.GetSceneObject().AddComponent<Engine::Image>();
    mode._full = Engine::Sprite::Create("scale_full");
    mode._horizontal = Engine::Sprite::Create("scale_horizontal");
    mode._vertical = Engine::Sprite::Create("scale_vertical");
    // The mode button points back at the manipulator it sits under, so the two must live and die
    // together.
    mode._scaleRotateDecalManipulator = &rotate;

    // Comes last, when the fields are filled. The returned reference owns nothing; the view
    // belongs to its scene object.
    stack.AddWindow(view);
    return view;
}
