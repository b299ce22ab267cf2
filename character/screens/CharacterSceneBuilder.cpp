/*
 * Assembles the character window of a scene in code: templates, stage with both characters, detail
 * editors, close-up cameras, parts panels, category panel and basket, and hands back a struct of
 * pointers to the main pieces. The helpers in the unnamed namespace make one kind of part apiece,
 * and Build calls them in an order that matters, because later parts are wired to earlier ones.
 * Objects whose components act on waking are created inactive, filled in, and switched on
 * afterwards. The two genders share one set of templates, cameras and buy button, but have their
 * own editor and parts panel. Find gathers the same pointers again later by starting from the
 * window and the manager instance.
 */
#include "character/screens/CharacterSceneBuilder.h"

#include <algorithm>

#include "character/editor/CC_UI_Util.h"
#include "character/editor/GridWidgets.h"
#include "character/editor/OptionWidgets.h"
#include "character/editor/PanelWidgets.h"
#include "character/model/CharacterCustomization.h"
#include "character/screens/Apparel_Menu.h"
#include "character/screens/CharacterCategoryItem.h"
#include "character/screens/CharacterCategoryPanel.h"
#include "character/screens/CharacterContent.h"
#include "character/screens/CharacterPartsPanel.h"
#include "character/screens/CharacterViewItem.h"
#include "character/screens/CharacterWindowView.h"
#include "character/system/CC_UI_Manager.h"
#include "character/system/CharacterSystem.h"
#include "core/BaseIconStates.h"
#include "core/GameSession.h"
#include "core/PlayerDataController.h"
#include "core/catalog/CharacterItemData.h"
#include "engine/content/ContentRegistry.h"
#include "engine/content/ContentSystem.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/log/Debug.h"
#include "character/model/Skeleton.h"
#include "engine/render/AudioClip.h"
#include "engine/render/AudioSource.h"
#include "engine/render/Camera.h"
#include "engine/render/Texture.h"
#include "engine/render/PixelTexture.h"
#include "engine/render/VirtualCamera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "ui/BuilderParts.h"
#include "ui/ShopButtonView.h"
#include "ui/StartScreenWindowView.h"
#include "ui/WindowsManager.h"

namespace Client {

namespace {

using BuilderParts::Child;
using BuilderParts::ChildWith;
using BuilderParts::Label;
using BuilderParts::LabelledButton;

// Over the interface's character camera (the default priority) while a close-up is chosen.
constexpr int kPartCameraPriority = 12;

// Returns the first T that belongs to the given scene and is not destroyed, or null. The search
// runs over the whole world, which can hold objects of other scenes, so the scene of a hit is
// compared by address.
template <typename T>
T* InScene(Engine::Scene& scene) {
    for (T* found : scene.GetWorld().FindAllInScene<T>(true))
        if (&found->GetSceneObject().GetScene() == &scene && !found->GetSceneObject().IsDestroyed()) return found;
    return nullptr;
}

// Looks the key up in the registry before loading, so a missing content system or an unregistered
// key ends in one warning and a null pointer. Callers store that null as it is, so code reading
// the panel's catalogue fields has to allow for it.
template <typename T>
const T* Catalogue(const char* key) {
    Engine::ContentSystem* content = Engine::ContentSystem::Current();
    if (content == nullptr || content->Registry().FindDataAsset(key) == nullptr) {
        Engine::Debug::LogWarning(std::string("[CharacterScene] No catalogue \"") + key + "\"; its pages stay empty");
        return nullptr;
    }
    return content->LoadResource<T>(key);
}

// The name serves both as the object's name and as the first text of its label. The returned
// struct only points at components living under the parent, so copying it, as Build does for the
// category panel, shares one button and does not make a second.
ButtonLabel BuyButton(Engine::SceneObject& parent, const std::string& name) {
    ButtonLabel buy;
    buy.Button = &ChildWith<Engine::Button>(parent, name);
    Engine::SceneObject& go = buy.Button->GetSceneObject();
    buy.Label = &Label(go, "Label", name);
    buy.Image = &ChildWith<Engine::Image>(go, "Image");
    buy.CoinImage = &ChildWith<Engine::Image>(go, "Coin");
    return buy;
}

// The range is set before the value, so that the value is placed in its final range. Setting it
// without notification keeps the starting position from being taken for a change made by the
// player.
Engine::Slider& SliderOf(Engine::SceneObject& parent, const std::string& name, float min, float max, float value) {
    auto& slider = ChildWith<Engine::Slider>(parent, name);
    slider.SetMinValue(min);
    slider.SetMaxValue(max);
    slider.SetValueWithoutNotify(value);
    return slider;
}

// Templates the lists and panels copy; they sit under an inactive root and never wake.
struct Templates {
    Engine::SceneObject* Root = nullptr;
    CharacterViewItem* ItemTile = nullptr;
    CharacterViewItem* HairTile = nullptr;
    CharacterCategoryItem* CategoryTile = nullptr;
    Engine::SceneObject* SliderRow = nullptr;
    Engine::SceneObject* GridIcon = nullptr;
};

// The type given here is what copies of the tile start with. The background is made inactive,
// unlike the icon and the coin, so a fresh copy shows without it.
CharacterViewItem& TileTemplate(Engine::SceneObject& root, const std::string& name, ::PartsType type) {
    Engine::SceneObject& go = Child(root, name);
    go.AddComponent<Engine::Button>();
    auto& tile = go.AddComponent<CharacterViewItem>();
    tile._icon = &ChildWith<Engine::Image>(go, "Icon");
    tile._backgroundImage = &ChildWith<Engine::Image>(go, "Background", false);
    tile._costIcon = &ChildWith<Engine::Image>(go, "Coin");
    tile._costLabel = &Label(go, "Cost");
    tile._baseIconStates = &ChildWith<BaseIconStates>(go, "Icons");
    tile._apparelPartsType = type;
    return tile;
}

Templates BuildTemplates(Engine::Scene& scene) {
    Templates t;
    t.Root = &scene.GetWorld().CreateSceneObject("CharacterTemplates", &scene);
    // Switched off before the first child is added; otherwise the components of the templates
    // could wake while they are still being filled in.
    t.Root->SetActive(false);
    t.ItemTile = &TileTemplate(*t.Root, "ItemTile", ::PartsType::UpperBody);
    // Hair tiles keep their template's part type: their own, so a hairstyle never takes a shirt's place.
    t.HairTile = &TileTemplate(*t.Root, "HairTile", ::PartsType::Hair);
    {
        Engine::SceneObject& go = Child(*t.Root, "CategoryTile");
        auto& tile = go.AddComponent<CharacterCategoryItem>();
        tile._button = &go.AddComponent<Engine::Button>();
        tile._image = &ChildWith<Engine::Image>(go, "Icon");
        tile._backGroundImage = &ChildWith<Engine::Image>(go, "Background", false);
        tile._label = &Label(go, "Name");
        t.CategoryTile = &tile;
    }
    {
        // Lives as a whole object and not as a component pointer, because the body shape widget is
        // handed the row's object to make its sliders from.
        Engine::SceneObject& go = Child(*t.Root, "SliderRow");
        go.AddComponent<Engine::RectTransform>();
        auto& option = go.AddComponent<CC::Option_Slider>();
        option.slider = &SliderOf(go, "Slider", 0.0f, 1.0f, 0.0f);
        Label(go, "Name");
        t.SliderRow = &go;
    }
    {
        Engine::SceneObject& go = Child(*t.Root, "GridIcon");
        go.AddComponent<Engine::Image>();
        go.AddComponent<Engine::Button>();
        auto& icon = go.AddComponent<CC::Grid_Icon>();
        icon.Icon = &ChildWith<Engine::Image>(go, "Icon");
        icon.SelectedIcon = &Child(go, "Selected", false);
        t.GridIcon = &go;
    }
    return t;
}

// The editor panel's heights: tabs shown, and folded down to the header.
constexpr float EditorTabsHeight = 420.0f;
constexpr float EditorHeaderHeight = 40.0f;
// Mip bias of the skin textures.
constexpr float SkinMipBias = -0.5f;

// The hand the editor's header shows while the pointer is over it.
std::shared_ptr<Engine::PixelTexture> HandCursor() {
    // The static is filled on the first call only, so the headers of both editors share one
    // texture.
    static std::shared_ptr<Engine::PixelTexture> hand = [] {
        auto texture = Engine::PixelTexture::Create(16, 16, "CharacterHandCursor");
        // A pixel is black where x + y divides by 5 and white elsewhere: (2, 3) sums to 5 and is
        // black, (2, 4) sums to 6 and is white. The result is diagonal black stripes.
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x) texture->SetPixel(x, y, (x + y) % 5 ? Engine::Color::white : Engine::Color::black);
        return texture;
    }();
    return hand;
}

// The gradient the skin-tone grid samples: red across, brightness up.
std::shared_ptr<Engine::PixelTexture> SkinPalette() {
    auto texture = Engine::PixelTexture::Create(8, 8, "CharacterSkinPalette");
    // The float divisors keep the integer coordinates from being divided as integers, which would
    // give 0 throughout. Red runs from 0.5 at x = 0 to 0.9375 at x = 7; green from 0.35 to 0.7875
    // and blue from 0.25 to 0.6 as y goes from 0 to 7.
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            texture->SetPixel(x, y, Engine::Color{0.5f + x / 16.0f, 0.35f + y / 16.0f, 0.25f + y / 20.0f, 1.0f});
    return texture;
}

// Callers that name no material or mesh leave the index at -1 and the tag empty, as the hair
// colour and the blendshapes do.
CC::CC_Property Prop(const std::string& name, int materialIndex = -1, const std::string& tag = {}) {
    CC::CC_Property p;
    p.propertyName = name;
    p.materialIndex = materialIndex;
    p.meshTag = tag;
    return p;
}

// The scene's bindings of the widgets' sliders and buttons.
void Bind(CC::Option_Slider& option) {
    // The slider is read once, here, so it must be assigned to the widget before Bind is called; a
    // widget without one is left unbound. The listener keeps a Ref and tests it on each call,
    // since the slider may still fire when the widget is gone.
    Engine::Ref<CC::Option_Slider> ref(&option);
    if (Engine::Slider* slider = option.slider.Get())
        slider->OnValueChanged().AddListener([ref](float v) {
            if (ref) ref->setProperty(v);
        });
}

// The three sliders are bound independently, so a picker lacking one of them still answers to the
// others. As with the slider widget, they have to be assigned before this call.
void Bind(CC::Option_Color_Picker& picker) {
    Engine::Ref<CC::Option_Color_Picker> ref(&picker);
    if (Engine::Slider* s = picker.HueSlider.Get()) s->OnValueChanged().AddListener([ref](float v) { if (ref) ref->setHue(v); });
    if (Engine::Slider* s = picker.SatSlider.Get()) s->OnValueChanged().AddListener([ref](float v) { if (ref) ref->setSat(v); });
    if (Engine::Slider* s = picker.ValSlider.Get()) s->OnValueChanged().AddListener([ref](float v) { if (ref) ref->setVal(v); });
}

// A template because the single and the multiple picker are separate types that both offer navLeft
// and navRight. The buttons are created here as children of the picker's own object.
template <typename Picker>
void BindArrows(Picker& picker) {
    Engine::Ref<Picker> ref(&picker);
    LabelledButton(picker.GetSceneObject(), "Left").OnClick().AddListener([ref] { if (ref) ref->navLeft(); });
    LabelledButton(picker.GetSceneObject(), "Right").OnClick().AddListener([ref] { if (ref) ref->navRight(); });
}

// The detail page of one character: twelve tabs of widgets, the name field on top.
CC::CC_UI_Util& BuildEditor(Engine::SceneObject& parent, const std::string& name, const Templates& t) {
    // The root starts inactive, and Build later records it as its character's UI object, so that
    // the manager can show it together with that character.
    Engine::SceneObject& root = Child(parent, name + "Editor", false);
    auto& util = root.AddComponent<CC::CC_UI_Util>();
    auto& field = ChildWith<CC::CC_InputField>(root, "Name");
    field.Field = &field.GetSceneObject().AddComponent<Engine::InputField>();
    auto& tabs = ChildWith<CC::Tab_Manager>(root, "Tabs");
    // Only tab 0 starts active. The positions agree with the constants of CharacterPartsPanel:
    // DefaultWindow is 0, EyeMode 6, EyebrowMode 7 and HairWindow 11. Inserting or moving a tab
    // therefore means changing those numbers as well.
    for (int i = 0; i < 12; ++i) tabs.tabMenus.emplace_back(&Child(tabs.GetSceneObject(), "Tab" + std::to_string(i), i == 0));
    // The index is not checked, so it has to lie between 0 and 11, the tabs made by the loop
    // above.
    auto tab = [&tabs](int i) -> Engine::SceneObject& { return *tabs.tabMenus[static_cast<std::size_t>(i)]; };

    // Tab 0: body size and shape, skin.
    auto scalar = [&](Engine::SceneObject& under, const std::string& property, float min, float max) -> CC::Option_Slider& {
        // The property name doubles as the object's name. The slider starts at 1.0, the middle of
        // the 0.9 to 1.1 range both callers pass, and Bind comes last because it needs the slider
        // in place.
        auto& option = ChildWith<CC::Option_Slider>(under, property);
        option.CustomizationType = CC::Option_Slider::Kind::Scalar;
        option.Property = Prop(property);
        option.slider = &SliderOf(option.GetSceneObject(), "Slider", min, max, 1.0f);
        Bind(option);
        return option;
    };
    scalar(tab(0), "Height", 0.9f, 1.1f);
    scalar(tab(0), "Width", 0.9f, 1.1f);
    auto& shape = ChildWith<CC::Option_Proportional_Sliders>(tab(0), "BodyShape");
    shape.Objects = {"Fat", "Thin", "Muscular"};
    // The widget gets the shared row template instead of sliders of its own, one shape name being
    // listed above for each of its three proportions.
    shape.SliderObject = t.SliderRow;
    shape.GetSceneObject().AddComponent<Engine::RectTransform>();
    auto& skinTone = ChildWith<CC::Option_Color_Picker>(tab(0), "SkinColour");
    skinTone.Property = Prop("_SkinColor", -1, CharacterContent::BodyTag);
    skinTone.HueSlider = &SliderOf(skinTone.GetSceneObject(), "Hue", 0, 1, 0);
    skinTone.SatSlider = &SliderOf(skinTone.GetSceneObject(), "Saturation", 0, 1, 0.5f);
    skinTone.ValSlider = &SliderOf(skinTone.GetSceneObject(), "Value", 0, 1, 0.5f);
    Bind(skinTone);
    // Targets the same property and mesh tag as the colour picker above, so the grid and the three
    // sliders are two ways of setting one skin colour.
    auto& skinGrid = ChildWith<CC::Option_Grid_Picker>(tab(0), "SkinGrid");
    skinGrid.CustomizationType = CC::Option_Grid_Picker::Kind::Color;
    skinGrid.ColorProperty = Prop("_SkinColor", -1, CharacterContent::BodyTag);
    skinGrid.colorTexture = SkinPalette();
    auto& skinTextures = ChildWith<CC::Option_MultiPicker>(tab(0), "SkinTextures");
    CC::MultiPicker skinTexture;
    skinTexture.Property = Prop("_SkinTex", 0, CharacterContent::BodyTag);
    // Build lists the same three keys again when it collects textures for the mip bias. A skin
    // added here needs adding there too, or it will keep its ordinary bias.
    skinTexture.Objects = {"Character/Skin/Light", "Character/Skin/Tan", "Character/Skin/Freckles"};
    skinTextures.Properties = {skinTexture};
    skinTextures.OptionText = &Label(skinTextures.GetSceneObject(), "Position");
    BindArrows(skinTextures);
    // Tab 3: nose.
    auto& nose = ChildWith<CC::Option_Picker>(tab(3), "Nose");
    nose.CustomizationType = CC::Option_Picker::Kind::Blendshape;
    nose.Options = {Prop("NoseSmall"), Prop("NoseBig")};
    nose.OptionText = &Label(nose.GetSceneObject(), "Position");
    BindArrows(nose);
    // Tab 6: eyes; tab 7: eyebrows.
    auto& eyes = ChildWith<CC::Option_Color_Picker>(tab(6), "EyeColour");
    eyes.Property = Prop("_EyeColor", 1, CharacterContent::BodyTag);
    eyes.HueSlider = &SliderOf(eyes.GetSceneObject(), "Hue", 0, 1, 0);
    eyes.SatSlider = &SliderOf(eyes.GetSceneObject(), "Saturation", 0, 1, 0.5f);
    eyes.ValSlider = &SliderOf(eyes.GetSceneObject(), "Value", 0, 1, 0.5f);
    Bind(eyes);
    auto& eyeShape = ChildWith<CC::Option_Grid_Picker>(tab(6), "EyeShape");
    // Two opposed shapes per axis: a drag along X chooses between wide and narrow eyes, one along
    // Y between raised and lowered brows. BrowUp is also the property of the slider on tab 7, so
    // both widgets act on the same shape.
    eyeShape.ShapesXPos = {"EyesWide"};
    eyeShape.ShapesXNeg = {"EyesNarrow"};
    eyeShape.ShapesYPos = {"BrowUp"};
    eyeShape.ShapesYNeg = {"BrowDown"};
    auto& grid = ChildWith<CC::Grid_Picker>(tab(6), "EyeGrid");
    auto& gridRect = grid.GetSceneObject().AddComponent<Engine::RectTransform>();
    gridRect.SetSizeDelta({200.0f, 200.0f});
    grid.rectTransform = &gridRect;
    grid.Picker = &ChildWith<Engine::RectTransform>(grid.GetSceneObject(), "Knob");
    Engine::Ref<CC::Option_Grid_Picker> eyeShapeRef(&eyeShape);
    // The grid reports only a position; this listener is what carries it to the shape widget,
    // which turns it into blendshape values.
    grid.m_onPickerDrag.AddListener([eyeShapeRef](Engine::Vector2 at) {
        if (eyeShapeRef) eyeShapeRef->updateValue(at);
    });
    auto& brows = ChildWith<CC::Option_Slider>(tab(7), "Brows");
    brows.CustomizationType = CC::Option_Slider::Kind::Blendshape;
    brows.Property = Prop("BrowUp");
    brows.slider = &SliderOf(brows.GetSceneObject(), "Slider", 0, 1, 0);
    Bind(brows);
    // Tab 11: hair.
    auto& hair = ChildWith<CC::Option_Picker>(tab(11), "Hairstyle");
    hair.CustomizationType = CC::Option_Picker::Kind::Hair;
    hair.Slot = 0;
    hair.OptionText = &Label(hair.GetSceneObject(), "Position");
    BindArrows(hair);
    auto& hairColour = ChildWith<CC::Option_Color_Picker>(tab(11), "HairColour");
    hairColour.Hair = true;
    // The same slot as the hairstyle picker above, so the colour goes to the hair which that
    // picker changes. The two numbers have to be changed together.
    hairColour.HairSlot = 0;
    hairColour.Property = Prop("_HairColor");
    hairColour.HueSlider = &SliderOf(hairColour.GetSceneObject(), "Hue", 0, 1, 0);
    hairColour.SatSlider = &SliderOf(hairColour.GetSceneObject(), "Saturation", 0, 1, 0.5f);
    hairColour.ValSlider = &SliderOf(hairColour.GetSceneObject(), "Value", 0, 1, 0.5f);
    Bind(hairColour);
    auto& icons = ChildWith<CC::Grid_Icon_Generator>(tab(11), "HairIcons");
    icons.CustomizationType = CC::Grid_Icon_Generator::Kind::Hair;
    icons.IconTemplate = t.GridIcon;
    Engine::Ref<CC::CC_UI_Util> utilRef(&util);
    LabelledButton(root, "Save").OnClick().AddListener([utilRef] { if (utilRef) utilRef->saveCharacter(); });

    // The panel is a window of its own: dragged by its header, which shows the hand over it, and
    // its tabs folded up and out by the header's button, with the interface's click.
    auto* windowRect = root.GetComponent<Engine::RectTransform>();
    // The object may already carry a rect, so one is added only when the lookup finds none; the
    // tabs' rect below is treated the same way.
    if (windowRect == nullptr) windowRect = &root.AddComponent<Engine::RectTransform>();
    Engine::SceneObject& header = Child(root, "Header");
    header.AddComponent<Engine::RectTransform>();
    auto& drag = header.AddComponent<CC::DragHandle>();
    drag.WindowToDrag = windowRect;
    header.AddComponent<CC::SetCursor>().cursorTexture = HandCursor();
    auto& sound = header.AddComponent<CC::UISound>();
    auto* tabsRect = tabs.GetSceneObject().GetComponent<Engine::RectTransform>();
    if (tabsRect == nullptr) tabsRect = &tabs.GetSceneObject().AddComponent<Engine::RectTransform>();
    // The size has to match the state given to the fold below, which starts as expanded. The first
    // press on Fold then takes the height from 420 to 40, and the next one back to 420.
    tabsRect->SetSizeDelta({360.0f, EditorTabsHeight});
    auto& fold = tabs.GetSceneObject().AddComponent<CC::ExpandableWindow>();
    fold.rT = tabsRect;
    fold.Expanded = true;
    fold.ExpandedHeight = EditorTabsHeight;
    fold.ClosedHeight = EditorHeaderHeight;
    // The two Refs are tested separately, so the window still folds if the sound component has
    // gone.
    LabelledButton(header, "Fold").OnClick().AddListener(
        [foldRef = Engine::Ref<CC::ExpandableWindow>(&fold), soundRef = Engine::Ref<CC::UISound>(&sound)] {
            if (foldRef) foldRef->setExpandedState();
            if (soundRef) soundRef->playUISound(0);
        });
    return util;
}

// The order of the members is part of the contract: BuildCameras fills them by position.
struct PartCameras {
    Engine::VirtualCamera *Face, *Clock, *Eyes, *Nose, *Body, *Upper, *Lower, *Shoes, *Hats;
};

// Makes the close-up cameras inactive but already at the raised priority, so activating one is
// enough for it to outrank the interface's camera. Build calls this once and gives the result to
// both parts panels.
PartCameras BuildCameras(Engine::SceneObject& parent) {
    auto camera = [&parent](const char* name) {
        auto& c = ChildWith<Engine::VirtualCamera>(parent, name, false);
        c.SetPriority(kPartCameraPriority);
        return &c;
    };
    // Matched to the members of PartCameras by position alone. They share one type, so swapping
    // two entries would still compile and would show the wrong close-up.
    return {camera("FaceCamera"),      camera("ClockCamera"),     camera("EyesCamera"),
            camera("NoseCamera"),      camera("BodyCamera"),      camera("UpperBodyCamera"),
            camera("LowerBodyCamera"), camera("ShoesCamera"),     camera("HatsCamera")};
}

// Does the first half of the wiring: catalogues, templates, containers, cameras and the apparel
// menu. The window, category panel, system, main camera and buy button are set by the loop near
// the end of Build, when they exist, so the panel must stay inactive until then.
CharacterPartsPanel& BuildPartsPanel(Engine::SceneObject& window, const std::string& name, const Templates& t,
                                     const PartCameras& cams, CC::CharacterCustomization& character, CC::CC_UI_Util& editor) {
    // Made inactive: it builds its strip when it first wakes, once it is wired.
    auto& panel = ChildWith<CharacterPartsPanel>(window, name, false);
    Engine::SceneObject& go = panel.GetSceneObject();
    // Both panels receive the tables of both genders as well as the common item catalogue; any of
    // the three can be null if its key is not registered.
    panel._maleCharacterPartsData = Catalogue<CharacterPartsData>("MaleCharacterPartsData");
    panel._femaleCharacterPartsData = Catalogue<CharacterPartsData>("FemaleCharacterPartsData");
    panel._characterItemData = Catalogue<CharacterItemData>("CharacterItemData");
    panel._categoryTemplate = t.CategoryTile;
    panel._itemTemplate = t.ItemTile;
    panel._content = &Child(go, "Categories");
    panel._itemContent = &Child(go, "Items");
    panel._colorBodyPanel = &Child(go, "BodyColour", false);
    panel._sizeBodyPanel = &Child(go, "BodySize", false);
    panel._footerItemPanel = &Child(go, "Footer");
    panel._arrows = &Child(go, "Arrows");
    panel._faceCamera = cams.Face;
    panel._clockCamera = cams.Clock;
    panel._eyesCamera = cams.Eyes;
    panel._noseCamera = cams.Nose;
    panel._bodyCamera = cams.Body;
    panel._upperBodyCamera = cams.Upper;
    panel._lowerBodyCamera = cams.Lower;
    panel._shoesCamera = cams.Shoes;
    panel._hatsCamera = cams.Hats;
    auto& menu = ChildWith<CC::Apparel_Menu>(go, "ApparelMenu");
    // Shirts and hair come from different templates, because a copy keeps the part type of the
    // tile it was made from.
    menu.ItemTemplate = t.ItemTile;
    menu.HairItemTemplate = t.HairTile;
    menu.Container = &Child(menu.GetSceneObject(), "Tiles");
    menu.SetCustomizer(&character);
    // Comes after the templates, the container and the customizer are set, since the refresh works
    // from them.
    menu.RefreshUIElement();
    panel._apparelMenu = &menu;
    // The editor's root was built inactive, hence the true passed to the search.
    panel._tabManager = editor.GetSceneObject().GetComponentInChildren<CC::Tab_Manager>(true);
    return panel;
}

} // namespace

// Needs a WindowsManager in the scene; without one it warns and returns the struct as first made,
// having created nothing. Otherwise it builds from the bottom up: templates, characters, window,
// editors, manager, system, panels, and last the links between them. Pointers in the result refer
// to objects the scene holds.
CharacterScene CharacterSceneBuilder::Build(Engine::Scene& scene) {
    CharacterScene built;
    Engine::World& world = scene.GetWorld();
    WindowsManager* stack = InScene<WindowsManager>(scene);
    if (stack == nullptr) {
        Engine::Debug::LogWarning("[CharacterScene] No garage window stack in the scene; no character window is built");
        return built;
    }
    // Registered ahead of the editors and the mip bias step, which refer to the skin textures by
    // key.
    if (Engine::ContentSystem* content = Engine::ContentSystem::Current()) CharacterContent::RegisterTextures(content->Registry());
    const Templates t = BuildTemplates(scene);

    // The stage: the characters are the children of one parent, the man first.
    Engine::SceneObject& stage = world.CreateSceneObject(StageName, &scene);
    Engine::SceneObject& characters = Child(stage, "Characters");
    // Placed under the inactive template root, so the meshes that characters wear are not shown as
    // objects of their own.
    Engine::SceneObject& worn = Child(*t.Root, "WornMeshes");
    const CharacterTables maleTables = CharacterContent::BuildTables(worn, true);
    const CharacterTables femaleTables = CharacterContent::BuildTables(worn, false);
    // Built asleep, so that nothing starts before the manager has chosen which one shows.
    characters.SetActive(false);
    built.Male = &CharacterContent::BuildCharacter(characters, true, maleTables);
    built.Female = &CharacterContent::BuildCharacter(characters, false, femaleTables);
    auto& viewCamera = ChildWith<Engine::Camera>(stage, "CharacterViewCamera");
    viewCamera.SetFieldOfView(CharacterPartsPanel::StandardFov);
    built.ViewCamera = &viewCamera;

    // The window replaces the interface's plain one in the stack, at its place.
    auto& window = ChildWith<CharacterWindowView>(stack->GetSceneObject(), WindowName, false);
    Engine::SceneObject& windowGo = window.GetSceneObject();
    bool replaced = false;
    // The cast names the global CharacterWindowView, the plain window, and not the class of the
    // same name in this namespace. Excluding the new window by address keeps it from being
    // destroyed should it pass that cast as well.
    for (auto& ref : stack->_windowViews)
        if (BaseWindowView* view = ref.Get(); view != nullptr && view != &window && dynamic_cast<::CharacterWindowView*>(view)) {
            // The old object goes first and its entry is then pointed at the new window, so the
            // list keeps its length and order. The loop stops at the first match.
            Engine::Object::DestroyImmediate(&view->GetSceneObject());
            ref = &window;
            replaced = true;
            break;
        }
    // With no plain window to replace, the new one is added to the stack as a further entry.
    if (!replaced) stack->AddWindow(window);
    window._backButton = &LabelledButton(windowGo, "Back");
    window._shopButton = &LabelledButton(windowGo, "Shop");
    window._buttonGroup = &Child(windowGo, "ButtonGroup");
    // Found by object name across the whole world. If several match, the last one visited is kept;
    // if none does, the field is left as it was.
    for (Engine::VirtualCamera* camera : world.FindAllInScene<Engine::VirtualCamera>(true))
        if (camera->GetSceneObject().Name() == "CharacterCamera") window._characterCamera = camera;

    built.MaleEditor = &BuildEditor(windowGo, CharacterContent::MaleName, t);
    built.FemaleEditor = &BuildEditor(windowGo, CharacterContent::FemaleName, t);
    // Set before the manager wakes, because the manager shows a character together with the panel
    // recorded here.
    built.Male->UI = &built.MaleEditor->GetSceneObject();
    built.Female->UI = &built.FemaleEditor->GetSceneObject();

    // The skin textures keep their detail on the distant preview: a sharper mip level.
    if (Engine::ContentSystem* content = Engine::ContentSystem::Current()) {
        auto& mip = stage.AddComponent<CC::MipBiasAdjust>();
        for (const char* path : {"Character/Skin/Light", "Character/Skin/Tan", "Character/Skin/Freckles"})
            if (const auto* texture = content->LoadResource<std::shared_ptr<Engine::Texture>>(path); texture && *texture) {
                // Textures and MipBias are parallel lists, so an entry goes into both or neither.
                // A texture that fails to load is skipped: with the second missing, the lists hold
                // two entries apiece and still line up.
                mip.Textures.push_back(*texture);
                mip.MipBias.push_back(SkinMipBias);
            }
    }

    // Inactive until its sounds and the parent of the characters are set, so the manager finds
    // them in place when it wakes.
    Engine::SceneObject& managerGo = Child(stage, "CharacterManager", false);
    // The interface's sounds play on the manager's own source.
    managerGo.AddComponent<Engine::AudioSource>();
    auto& manager = managerGo.AddComponent<CC::CC_UI_Manager>();
    // With a single clip, 0 is the only index in range, and it is the one the editors' Fold button
    // asks for.
    manager.UISounds = {Engine::AudioClip::Create("CharacterClick", 0.08f)};
    manager.CharacterParent = &characters;
    characters.SetActive(true);
    managerGo.SetActive(true); // shows the chosen character (and its panel) only
    built.Manager = &manager;

    // Sits on the window's own object, which was created inactive, so its fields can be filled
    // before it wakes.
    auto& system = windowGo.AddComponent<CharacterSystem>();
    system._ccUIManager = &manager;
    system._returnButton = &LabelledButton(windowGo, "Revert");
    system._nextCharacter = &LabelledButton(windowGo, "NextCharacter");
    system._previousCharacter = &LabelledButton(windowGo, "PreviousCharacter");
    // This one button is used by the system, the category panel and both parts panels, so a change
    // to its label or listeners in one place is seen by the others.
    system._buyButton = BuyButton(windowGo, "Buy");
    window._characterSystem = &system;
    built.System = &system;

    const PartCameras cams = BuildCameras(stage);
    auto& male = BuildPartsPanel(windowGo, "MalePartsPanel", t, cams, *built.Male, *built.MaleEditor);
    auto& female = BuildPartsPanel(windowGo, "FemalePartsPanel", t, cams, *built.Female, *built.FemaleEditor);

    // The category panel needs the parts panels and they need it. The circle is broken by creating
    // them inactive, filling this side here, and closing the other in the loop below.
    auto& category = ChildWith<CharacterCategoryPanel>(windowGo, "CategoryPanel", false);
    Engine::SceneObject& categoryGo = category.GetSceneObject();
    category._characterSystem = &system;
    category._characterPartsMalePanel = &male;
    category._characterPartsFemalePanel = &female;
    category._maleUtil = built.MaleEditor;
    category._femaleUtil = built.FemaleEditor;
    category._selectPartButton = BuyButton(categoryGo, "SelectTab");
    category._detailButton = BuyButton(categoryGo, "DetailTab");
    category._lockImage = &ChildWith<Engine::Image>(categoryGo, "Lock");
    category._buyButton = system._buyButton;
    category._footerItemPanel = &Child(categoryGo, "Footer");
    {
        Engine::SceneObject& basketGo = Child(windowGo, "Basket", false);
        basketGo.AddComponent<Engine::Button>();
        auto& basket = basketGo.AddComponent<ShopButtonView>();
        basket.Button = basketGo.GetComponent<Engine::Button>();
        basket.ItemCounterLabel = &Label(basketGo, "Counter", "0");
        category._shopButtonView = &basket;
        built.Basket = &basket;
    }
    // The category panel is given the player's data only when there is a session and its data is a
    // PlayerDataController. The cast gives null for null data too, so one test covers both cases.
    if (GameSession* session = GameSession::Instance())
        if (auto* data = dynamic_cast<PlayerDataController*>(session->PlayerData())) category.Constructor(*data);
    for (CharacterPartsPanel* panel : {&male, &female}) {
        panel->_characterWindow = &window;
        panel->_characterCategoryPanel = &category;
        panel->_characterSystem = &system;
        panel->_mainCamera = &viewCamera;
        // Only the button component is passed on; the label and images of the struct stay with the
        // system and the category panel.
        panel->_buyButton = system._buyButton.Button;
    }
    window._characterCategoryPanel = &category;
    window._malePartsPanel = &male;
    window._femalePartsPanel = &female;
    // Switched on last, when the tabs, the basket, the player's data and both parts panels have
    // been connected.
    categoryGo.SetActive(true);
    built.Window = &window;
    built.Category = &category;
    built.MaleParts = &male;
    built.FemaleParts = &female;
    // The start screen brings the current driver character back into view as it opens.
    if (StartScreenWindowView* start = InScene<StartScreenWindowView>(scene))
        start->_currentCharacter = [system = Engine::Ref<CharacterSystem>(&system)]() -> Engine::SceneObject* {
            // Asked anew on each call, so the start screen gets the character current at that
            // moment and not the one current when the scene was built. It returns null if the
            // system is gone or has no character.
            CC::CharacterCustomization* character = system ? system->CurrentCharacter() : nullptr;
            return character ? &character->GetSceneObject() : nullptr;
        };
    return built;
}

// Wraps Build for callers that want a plain scene callback. The returned struct is dropped, so
// code that needs the pointers afterwards gets them through Find.
std::function<void(Engine::Scene&)> CharacterSceneBuilder::MenuHook() {
    return [](Engine::Scene& scene) { Build(scene); };
}

// Rebuilds the struct from live objects without creating anything. The first window not destroyed
// supplies the interface parts, and the manager instance supplies the characters. Either source
// can be missing, so callers must test the fields they use.
CharacterScene CharacterSceneBuilder::Find(Engine::World& world) {
    CharacterScene found;
    for (CharacterWindowView* window : world.FindAllInScene<CharacterWindowView>(true)) {
        // A destroyed window can still turn up in the search, so it is passed over and the next
        // one is tried.
        if (window->GetSceneObject().IsDestroyed()) continue;
        found.Window = window;
        found.System = window->_characterSystem.Get();
        found.Category = window->_characterCategoryPanel.Get();
        found.MaleParts = window->_malePartsPanel.Get();
        found.FemaleParts = window->_femalePartsPanel.Get();
        // The basket and the editors are reached through the category panel, so without it they
        // are not filled in.
        if (found.Category) {
            found.Basket = found.Category->GetShopButtonView();
            found.MaleEditor = found.Category->_maleUtil.Get();
            found.FemaleEditor = found.Category->_femaleUtil.Get();
        }
        // Build gives both parts panels the same view camera, so reading it from the male one is
        // enough.
        if (found.MaleParts) found.ViewCamera = found.MaleParts->_mainCamera.Get();
        break;
    }
    // Read outside the loop, so the manager and its characters are found even when no window is.
    found.Manager = CC::CC_UI_Manager::instance;
    if (found.Manager) {
        // The indexes follow the order in which Build creates the characters under their parent: 0
        // is the man, 1 the woman. Reversing those two calls would swap these fields.
        found.Male = found.Manager->GetCharacter(0);
        found.Female = found.Manager->GetCharacter(1);
    }
    return found;
}

} // namespace Client
