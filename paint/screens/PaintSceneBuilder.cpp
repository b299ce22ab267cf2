/*
 * Creates the whole paint window in code: tile templates first, then the window with its tabs,
 * tools, part cameras and colour picker. Each component's references are filled in as its widgets
 * are created, while the window is still inactive. Missing catalogues do not stop the build; the
 * window just gets null for them. The finished window is added to the stack as the last step.
 */
#include "paint/screens/PaintSceneBuilder.h"

#include <string>
#include <utility>

#include "core/BaseIconStates.h"
#include "core/catalog/DetailData.h"
#include "core/catalog/PaintMaterialsData.h"
#include "engine/content/ContentRegistry.h"
#include "engine/content/ContentSystem.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/log/Debug.h"
#include "engine/render/VirtualCamera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "garage/CarStand.h"
#include "garage/BodyPartDetailView.h"
#include "paint/screens/HSLPaintingCarsPanel.h"
#include "paint/screens/PaintCategoryPanel.h"
#include "paint/screens/PaintColorView.h"
#include "paint/screens/PaintIconView.h"
#include "paint/screens/PaintMaterialView.h"
#include "paint/screens/PaintScreenView.h"
#include "paint/screens/PaintToolController.h"
#include "ui/ShopButtonView.h"
#include "ui/BuilderParts.h"
#include "ui/WindowsManager.h"

namespace {

using Client::BodyPartsType;

using BuilderParts::Child;
using BuilderParts::ChildWith;
using BuilderParts::Label;
using BuilderParts::LabelledButton;
// The maximum is the unit the picker works in: HSLPaintingCarsPanel divides hue by 360 and the
// other two by 100, so a changed maximum needs the same change there.
Engine::Slider& Slider(Engine::SceneObject& parent, const std::string& name, float max) {
    auto& slider = ChildWith<Engine::Slider>(parent, name);
    slider.SetMaxValue(max);
    return slider;
}

// A tab: a button with a background picture and a label.
Engine::Button& Tab(Engine::SceneObject& parent, const std::string& name) {
    Engine::Button& button = LabelledButton(parent, name);
    button.GetSceneObject().AddComponent<Engine::Image>();
    return button;
}

// The registry is asked before loading, so an absent asset gives a warning with its key and a null
// result. The same happens when there is no current content system. Callers have to accept null.
template <typename T>
const T* Catalogue(const char* key) {
    Engine::ContentSystem* content = Engine::ContentSystem::Current();
    if (content == nullptr || content->Registry().FindDataAsset(key) == nullptr) {
        Engine::Debug::LogWarning(std::string("[PaintScene] No catalogue \"") + key + "\"; its tiles stay empty");
        return nullptr;
    }
    return content->LoadResource<T>(key);
}

} // namespace

// Tile templates go under `templates` and part cameras under `cameras`; the window itself becomes
// a child of the stack's object. The three blocks with Client views and the one for parts each
// leave a pointer that is handed to the window or its tabs further down.
Client::PaintScreenView& PaintSceneBuilder::Build(WindowsManager& stack, CarStand& stand, ShopButtonView& cart,
                                                  Engine::SceneObject& templates, Engine::SceneObject& cameras) {
    // Tile templates.
    Client::PaintIconView* iconPrefab = nullptr;
    {
        Engine::SceneObject& go = Child(templates, "PaintIconTile");
        iconPrefab = &go.AddComponent<Client::PaintIconView>();
        iconPrefab->_button = &go.AddComponent<Engine::Button>();
        iconPrefab->_colorImage = &ChildWith<Engine::Image>(go, "Color");
        // Selection frames start inactive on each template; the tile's SetSelected turns them on.
        iconPrefab->_selectedImage = &ChildWith<Engine::Image>(go, "Selected", false);
        iconPrefab->_costLabel = &Label(go, "Cost");
        iconPrefab->_iconStates = &ChildWith<BaseIconStates>(go, "Icons");
    }
    Client::PaintMaterialView* materialPrefab = nullptr;
    {
        Engine::SceneObject& go = Child(templates, "PaintMaterialTile");
        materialPrefab = &go.AddComponent<Client::PaintMaterialView>();
        materialPrefab->_button = &go.AddComponent<Engine::Button>();
        materialPrefab->_selectedImage = &ChildWith<Engine::Image>(go, "Selected", false);
        materialPrefab->_nameLabel = &Label(go, "Name");
        materialPrefab->_costLabel = &Label(go, "Cost");
    }
    Client::PaintColorView* colorPrefab = nullptr;
    {
        Engine::SceneObject& go = Child(templates, "PaintColorTile");
        colorPrefab = &go.AddComponent<Client::PaintColorView>();
        colorPrefab->_button = &go.AddComponent<Engine::Button>();
        colorPrefab->_image = &ChildWith<Engine::Image>(go, "Color");
        colorPrefab->_selectedImage = &ChildWith<Engine::Image>(go, "Selected", false);
        colorPrefab->_materialLabel = &Label(go, "Caption");
        colorPrefab->_deleteButton = &LabelledButton(go, "Delete");
        // Hidden until the tile is clicked, when OnButtonClick reveals it.
        colorPrefab->_deleteButton->GetSceneObject().SetActive(false);
    }
    BodyPartDetailView* detailPrefab = nullptr;
    {
        Engine::SceneObject& go = Child(templates, "PaintDetailTile");
        detailPrefab = &go.AddComponent<BodyPartDetailView>();
        detailPrefab->_button = &go.AddComponent<Engine::Button>();
        detailPrefab->Image = &ChildWith<Engine::Image>(go, "Icon");
        detailPrefab->SelectedImage = &ChildWith<Engine::Image>(go, "Selected", false);
        detailPrefab->Name = &Label(go, "Name");
    }

    // The window is built inactive, with its settings, before it first wakes.
    auto& view = ChildWith<Client::PaintScreenView>(stack.GetSceneObject(), "PaintScreenView", false);
    Engine::SceneObject& go = view.GetSceneObject();
    view._backButton = &LabelledButton(go, "Back");
    view._carStand = &stand;
    view._shopButtonView = &cart;
    // These three may be null. The palette has to be fetched before the tab panel is wired, since
    // the panel takes its pointer from this field.
    view._paintIconViewData = Catalogue<PaintIconViewData>(PaletteKey);
    view._paintMaterialsData = Catalogue<PaintMaterialsData>(MaterialsKey);
    view._detailData = Catalogue<DetailData>(DetailDataKey);
    view._paintIconViewPrefab = iconPrefab;
    view._materialViewPrefab = materialPrefab;
    view._detailViewPrefab = detailPrefab;
    view._selectColorButton = &LabelledButton(go, "SelectColor");
    // The buy button is a pair of references, a button and its label, so both are made and
    // assigned one by one.
    view._buyButton.Button = &ChildWith<Engine::Button>(go, "Buy");
    view._buyButton.Label = &Label(view._buyButton.Button->GetSceneObject(), "Label");
    view._itemListPanel = &Child(go, "ItemListPanel");
    view._content = &Child(*view._itemListPanel, "Palette").GetTransform();
    // Has to sit below the window object, because the panel's OnCreate finds its screen by
    // searching its parents.
    auto& tabs = ChildWith<Client::PaintCategoryPanel>(go, "PaintCategoryPanel");
    Engine::SceneObject& panel = tabs.GetSceneObject();
    tabs._materialButton = &Tab(panel, "MaterialsTab");
    tabs._detailButton = &Tab(panel, "PartsTab");
    tabs._colorButton = &Tab(panel, "ColorsTab");
    tabs._stylePanel = &Child(panel, "Materials");
    tabs._detailPanel = &Child(panel, "Parts");
    tabs._colorPanel = &Child(panel, "Colors");
    // The colour tiles are spawned directly under the page object, so they appear and disappear
    // with the page when tabs are switched. The material and part pages serve as parents in the
    // same way below.
    tabs._colorContent = &tabs._colorPanel->GetTransform();
    tabs._colorViewPrefab = colorPrefab;
    // The same palette as the window's, so colour tiles 1 to 3 match the entries the screen works
    // with.
    tabs._paintIconViewData = view._paintIconViewData;
    view._materialContent = &tabs._stylePanel->GetTransform();
    view._detailContent = &tabs._detailPanel->GetTransform();
    view._paintCategoryPanel = &tabs;
    // Placed on the window object itself, unlike the tab panel and the picker, which get child
    // objects of their own.
    auto& tools = go.AddComponent<Client::PaintToolController>();
    tools._refreshButton = &LabelledButton(go, "Reset");
    tools._carPaintingButton = &LabelledButton(go, "PaintFullCar");
    Engine::SceneObject& toggle = tools._carPaintingButton->GetSceneObject();
    tools._carPaintingImage = &Child(toggle, "CarPaintingOn").AddComponent<Engine::Image>();
    tools._noCarPaintingImage = &Child(toggle, "CarPaintingOff").AddComponent<Engine::Image>();
    // Called once both buttons and both on/off pictures are assigned, so the reset finds them in
    // place.
    tools.ResetState();
    view._paintToolController = &tools;
    // One inactive camera for each body part, with the part's name between "Paint" and "Camera".
    // Number is skipped, so whoever reads _cameras must expect that type to have none.
    for (BodyPartsType type : Client::AllBodyPartsTypes)
        if (type != BodyPartsType::Number)
            view._cameras[type] = &ChildWith<Engine::VirtualCamera>(cameras, "Paint" + Client::BodyPartsTypeName(type) + "Camera", false);

    // Inactive in its own right, so opening the window does not open the picker with it. Like the
    // tabs, it must be below the window for its OnCreate to find the screen.
    auto& picker = ChildWith<Client::HSLPaintingCarsPanel>(go, "HSLPaintingCarsPanel", false);
    Engine::SceneObject& p = picker.GetSceneObject();
    picker._buyButton = &LabelledButton(p, "Buy");
    picker._backButton = &LabelledButton(p, "Back");
    picker._coinsImage = &ChildWith<Engine::Image>(p, "Coins");
    picker._gemsImage = &ChildWith<Engine::Image>(p, "Gems");
    picker._hueSlider = &Slider(p, "Hue", 360.0f);
    picker._saturationSlider = &Slider(p, "Saturation", 100.0f);
    picker._brightnessSlider = &Slider(p, "Brightness", 100.0f);
    // Hue gets its first text here because the picker's OnCreate fills in only the saturation and
    // brightness labels.
    picker._hueLabel = &Label(p, "HueLabel", "0");
    picker._saturationLabel = &Label(p, "SaturationLabel");
    picker._brightnessLabel = &Label(p, "BrightnessLabel");
    picker._gemLabel = &Label(p, "GemLabel");
    view._paintingCarsPanel = &picker;
    // Added last, so the stack receives a window whose references are all filled in.
    stack.AddWindow(view);
    return view;
}
