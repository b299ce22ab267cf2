/*
 * Puts the garage together in code: tile templates, the car stand, cameras, the screens and the
 * hub that opens them. The one-argument Build looks up what the scene already has and passes it on
 * as a Shell; the other Build adds a window stack or hub if none was given and wires the parts in
 * dependency order, with the stand ahead of the cameras, cart, rating panel and screens. Callbacks
 * set here hold Refs, so they do nothing to a target that is gone. Find collects the parts again
 * from a running world.
 */
#include "garage/screens/GarageSceneBuilder.h"

#include "garage/screens/GarageShop.h"

#include <string>
#include <utility>

#include "core/BaseIconStates.h"
#include "core/GameSession.h"
#include "core/GameSystem.h"
#include "core/catalog/CarRimsData.h"
#include "engine/content/ContentRegistry.h"
#include "engine/content/ContentSystem.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/log/Debug.h"
#include "engine/render/VirtualCamera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "garage/CarStand.h"
#include "engine/physics/BoxCollider.h"
#include "garage/PlayerBehaviour.h"
#include "garage/cameras/CameraRotation.h"
#include "garage/cameras/ManualVircamControl.h"
#include "garage/BodyPartDetailView.h"
#include "garage/screens/BodyPartItemView.h"
#include "garage/screens/BodyPartStyleItemView.h"
#include "garage/screens/BodyPartStyleView.h"
#include "garage/screens/BodyPartsView.h"
#include "garage/screens/CarIconItem.h"
#include "garage/screens/CarParkingView.h"
#include "garage/screens/CarParkingWindowView.h"
#include "garage/screens/CarPerformancePanel.h"
#include "garage/screens/CarShopView.h"
#include "garage/screens/RimsSystem.h"
#include "garage/screens/CategoryPanelView.h"
#include "core/catalog/DetailData.h"
#include "garage/screens/PerformanceView.h"
#include "garage/screens/PerformanceViewItem.h"
#include "garage/screens/RimsCategoryPanel.h"
#include "garage/screens/RimsStyleView.h"
#include "garage/screens/RimsTypeView.h"
#include "garage/screens/RimsView.h"
#include "garage/screens/RimsViewItem.h"
#include "core/catalog/StyleStaticData.h"
#include "meta/MonetizationSystem.h"
#include "online/LobbySystem.h"
#include "paint/screens/PaintScreenView.h"
#include "paint/screens/BakeSceneSetup.h"
#include "paint/screens/PaintSceneBuilder.h"
#include "paint/screens/VinylSceneBuilder.h"
#include "paint/screens/VinylScreenView.h"
#include "ui/BuyButtonGroup.h"
#include "ui/LoadingScreen.h"
#include "ui/PopUpItemDialogBuilder.h"
#include "ui/PopupSystem.h"
#include "ui/ShopButtonView.h"
#include "ui/StartScreenWindowView.h"
#include "ui/BuilderParts.h"
#include "ui/WindowsManager.h"

namespace {

using Hub = Game::MainMenu::Garage::CarParkingWindowView;

// Where the stand shows its cars, in the garage's world space.
const Engine::Vector3 kStandSpot{0.0f, 0.8f, 0.0f};
// Becomes the panel's MaxValues, so a speed rating of 250 fills 250 / 400 = 0.625 of its bar. The
// nitro bar does not use it: it divides by CarPerformancePanel::NitroLevels.
constexpr float kRatingScale = 400.0f; // the rating bars' full scale
// The initial pool size handed to both the rims and the body-kit screen.
constexpr int kTilePool = 4;
// The orbit camera's front view of the stand.
constexpr float kHomeDirection = 286.0f;
constexpr float kHomeDistance = 6.6f;
// Over the body-kit screen's overview camera (the default priority): its manual orbit, then the part cameras.
constexpr int kManualCameraPriority = 11;
constexpr int kPartCameraPriority = 12;

using BuilderParts::Child;
using BuilderParts::ChildWith;
using BuilderParts::Label;
using BuilderParts::LabelledButton;

// A buy button with its price label and wallet icons.
ButtonLabel BuyButton(Engine::SceneObject& parent, const std::string& name) {
    // The name serves twice, as the object's name and as the label's first text. The icons and the
    // label hang below the button's own object, so they move and hide with it. The returned struct
    // only points at these parts; the scene holds them.
    ButtonLabel buy;
    buy.Button = &ChildWith<Engine::Button>(parent, name);
    Engine::SceneObject& go = buy.Button->GetSceneObject();
    buy.Label = &Label(go, "Label", name);
    buy.Image = &ChildWith<Engine::Image>(go, "Image");
    buy.CoinImage = &ChildWith<Engine::Image>(go, "Coin");
    buy.GemImage = &ChildWith<Engine::Image>(go, "Gem");
    return buy;
}

// Build calls this once and hands the same basket to the car, tuning, rims, body-kit, paint and
// vinyl screens, so a change to its button or counter shows on all of them.
ShopButtonView& Cart(Engine::SceneObject& parent) {
    // The basket takes the button on its own object when it wakes.
    Engine::SceneObject& go = Child(parent, "Cart");
    go.AddComponent<Engine::Button>();
    auto& cart = go.AddComponent<ShopButtonView>();
    cart.Button = go.GetComponent<Engine::Button>();
    cart.ItemCounterLabel = &Label(cart.GetSceneObject(), "Counter", "0");
    return cart;
}

// Made switched off, so adding a camera does not change the current view; whichever screen uses it
// has to turn it on.
Engine::VirtualCamera& Camera(Engine::SceneObject& parent, const std::string& name) {
    return ChildWith<Engine::VirtualCamera>(parent, name, false);
}

// A catalogue of the current content; null, with a warning, when it has none of that key.
template <typename T>
const T* Catalogue(const char* key) {
    // The registry is asked before loading, so a key that is not there ends in a warning and a
    // null pointer and LoadResource is not tried. Callers store the null as it is, and
    // CategoryPanelView, for one, then builds no tiles for that tab. T has to be the type the
    // asset was registered with, as the key alone does not tell.
    Engine::ContentSystem* content = Engine::ContentSystem::Current();
    if (content == nullptr || content->Registry().FindDataAsset(key) == nullptr) {
        Engine::Debug::LogWarning(std::string("[GarageScene] No catalogue \"") + key + "\"; its tabs stay empty");
        return nullptr;
    }
    return content->LoadResource<T>(key);
}

// The search covers the whole world, which can hold several scenes, so each hit is compared with
// the wanted scene. Objects already marked destroyed are passed over, or a scene being rebuilt
// could hand back a part that is about to vanish. Returns null when nothing fits.
template <typename T>
T* InScene(Engine::Scene& scene) {
    for (T* found : scene.GetWorld().FindAllInScene<T>(true))
        if (&found->GetSceneObject().GetScene() == &scene && !found->GetSceneObject().IsDestroyed()) return found;
    return nullptr;
}

// Tile templates live under one inactive root, so they never wake.
struct Templates {
    // None of these pointers own anything: each names a component on an object below the template
    // root, so they are good for as long as that root exists. The screens keep them as prefabs to
    // copy.
    CarIconItem* CarTile = nullptr;
    PerformanceViewItem* TuningRow = nullptr;
    RimsViewItem* RimTile = nullptr;
    RimsTypeView* RimTypeTab = nullptr;
    RimsStyleView* RimStyleTab = nullptr;
    BodyPartItemView* CategoryTile = nullptr;
    BodyPartStyleItemView* PartTile = nullptr;
    BodyPartStyleView* StyleTile = nullptr;
    BodyPartDetailView* DetailTile = nullptr;
};

// The root must be switched off before this is called. The tiles below it are wired step by step
// after their components are added, and under an active root they could wake half finished.
Templates BuildTemplates(Engine::SceneObject& root) {
    Templates t;
    {
        Engine::SceneObject& go = Child(root, "CarTile");
        go.AddComponent<Engine::Button>();
        t.CarTile = &go.AddComponent<CarIconItem>();
        t.CarTile->_carIcon = &ChildWith<Engine::Image>(go, "Icon");
        t.CarTile->_selectedImage = &ChildWith<Engine::Image>(go, "Selected");
        t.CarTile->_coinImage = &ChildWith<Engine::Image>(go, "Coin");
        t.CarTile->_gemImage = &ChildWith<Engine::Image>(go, "Gem");
        t.CarTile->_carCost = &Label(go, "Cost");
        ChildWith<BaseIconStates>(go, "Icons");
    }
    {
        // The only template with a progress picture. It has no coin or gem image, unlike the car
        // and rim tiles.
        Engine::SceneObject& go = Child(root, "TuningRow");
        go.AddComponent<Engine::Button>();
        ChildWith<BaseIconStates>(go, "Icons");
        t.TuningRow = &go.AddComponent<PerformanceViewItem>();
        t.TuningRow->_performanceName = &Label(go, "Name");
        t.TuningRow->_performanceLevel = &Label(go, "Level");
        t.TuningRow->_performanceCost = &Label(go, "Cost");
        t.TuningRow->_performanceImage = &ChildWith<Engine::Image>(go, "Icon");
        t.TuningRow->_progressImage = &ChildWith<Engine::Image>(go, "Progress");
        t.TuningRow->_selectedImage = &ChildWith<Engine::Image>(go, "Selected");
    }
    {
        Engine::SceneObject& go = Child(root, "RimTile");
        go.AddComponent<Engine::Button>();
        ChildWith<BaseIconStates>(go, "Icons");
        t.RimTile = &go.AddComponent<RimsViewItem>();
        t.RimTile->_rimsCost = &Label(go, "Cost");
        t.RimTile->_rimsImage = &ChildWith<Engine::Image>(go, "Icon");
        t.RimTile->_selectedImage = &ChildWith<Engine::Image>(go, "Selected");
        t.RimTile->_coinImage = &ChildWith<Engine::Image>(go, "Coin");
        t.RimTile->_gemImage = &ChildWith<Engine::Image>(go, "Gem");
    }
    // Builds the three tiles that share one layout. The component type is deduced from the pointer
    // passed in: t.RimTypeTab is a RimsTypeView*, so a RimsTypeView is added and the pointer set
    // to it. A type used here needs Image, SelectedImage and Name members.
    auto tab = [&root](const char* name, auto*& out) {
        Engine::SceneObject& go = Child(root, name);
        go.AddComponent<Engine::Button>();
        using Tab = std::remove_pointer_t<std::remove_reference_t<decltype(out)>>;
        out = &go.AddComponent<Tab>();
        out->Image = &ChildWith<Engine::Image>(go, "Icon");
        out->SelectedImage = &ChildWith<Engine::Image>(go, "Selected");
        out->Name = &Label(go, "Name");
    };
    tab("RimTypeTab", t.RimTypeTab);
    tab("RimStyleTab", t.RimStyleTab);
    tab("StyleTile", t.StyleTile);
    {
        // Built apart from the tabs above because this view also has its button set by hand,
        // through _button.
        Engine::SceneObject& go = Child(root, "DetailTile");
        t.DetailTile = &go.AddComponent<BodyPartDetailView>();
        t.DetailTile->_button = &go.AddComponent<Engine::Button>();
        t.DetailTile->Image = &ChildWith<Engine::Image>(go, "Icon");
        t.DetailTile->SelectedImage = &ChildWith<Engine::Image>(go, "Selected");
        t.DetailTile->Name = &Label(go, "Name");
    }
    {
        // The plainest tile: a name and a picture, with no cost, icon states or selection mark.
        Engine::SceneObject& go = Child(root, "CategoryTile");
        go.AddComponent<Engine::Button>();
        t.CategoryTile = &go.AddComponent<BodyPartItemView>();
        t.CategoryTile->_bodyPartName = &Label(go, "Name");
        t.CategoryTile->_bodyPartImage = &ChildWith<Engine::Image>(go, "Icon");
    }
    {
        Engine::SceneObject& go = Child(root, "PartTile");
        go.AddComponent<Engine::Button>();
        ChildWith<BaseIconStates>(go, "Icons");
        t.PartTile = &go.AddComponent<BodyPartStyleItemView>();
        t.PartTile->_styleCost = &Label(go, "Cost");
        t.PartTile->_styleImage = &ChildWith<Engine::Image>(go, "Icon");
        t.PartTile->_selectedImage = &ChildWith<Engine::Image>(go, "Selected");
    }
    return t;
}

// The loading screen may be null and is stored as it comes. The stand's object is made inactive,
// given its position and services, and only then switched on, so its start-up code finds them in
// place.
CarStand& BuildStand(Engine::Scene& scene, LoadingScreen* loading) {
    Engine::World& world = scene.GetWorld();
    // The showroom floor: the car on the stand is held in x, z and every rotation only, and settles
    // on this under gravity.
    Engine::SceneObject& floor = world.CreateSceneObject("GarageFloor", &scene);
    // The centre lies at -0.5 and the box is 1 high, so its top face is at height 0. The stand's
    // spot is 0.8 above that, which leaves the car room to settle.
    floor.GetTransform().SetPosition({0.0f, -0.5f, 0.0f});
    floor.AddComponent<Engine::BoxCollider>().SetSize({40.0f, 1.0f, 40.0f});
    Engine::SceneObject& go = world.CreateSceneObject(GarageSceneBuilder::StandName, &scene);
    go.SetActive(false); // wakes only once its services are in
    auto& stand = go.AddComponent<CarStand>();
    Engine::SceneObject& spot = Child(go, "CarStandPosition");
    spot.GetTransform().SetLocalPosition(kStandSpot);
    stand._carStandPosition = &spot.GetTransform();
    // What the orbit camera circles.
    Child(go, "CarPositionMarker").GetTransform().SetLocalPosition(kStandSpot);
    stand._loadingScreen = loading;

    // The session and the car catalogue are both required, since they are passed by reference. The
    // monetization and lobby systems are passed as pointers and may be null.
    GameSession* session = GameSession::Instance();
    auto* system = world.FindInScene<GameSystem>(true);
    if (session != nullptr && system != nullptr)
        stand.Constructor(*session, *system, world.FindInScene<MonetizationSystem>(true),
                          world.FindInScene<LobbySystem>(true));
    else
        Engine::Debug::LogWarning("[GarageScene] No session or car catalogue in the world; the stand waits for its container");
    // Runs on both paths: without services the stand still wakes, only without the Constructor
    // call.
    go.SetActive(true);
    return stand;
}

void BuildCameras(Engine::Scene& scene, GarageScene& garage, Engine::VirtualCamera* garageCamera) {
    Engine::World& world = scene.GetWorld();
    // The rig starts at its front view of the stand: the distance it measures there is the one its
    // timed moves return to.
    Engine::SceneObject& orbit = world.CreateSceneObject("GarageOrbit", &scene);
    // Starting at the spot and stepping back against the viewing direction puts the spot straight
    // ahead of the rig. The same kStandSpot is used for the cars and for the manual orbit, so
    // moving the stand moves all of them together.
    orbit.GetTransform().SetPosition(kStandSpot - CameraRotation::DirectionVector(kHomeDirection, 0.0f) * kHomeDistance);
    if (garageCamera != nullptr) garageCamera->GetTransform().SetParent(&orbit.GetTransform(), false);
    else Camera(orbit, "GarageCamera");
    // Added after the rig has been placed, because the distance it measures is taken from where
    // the rig stands. Adding it earlier would measure from the wrong position.
    garage.OrbitCamera = &orbit.AddComponent<CameraRotation>();

}

// The body-kit screen's manual orbit: a camera of its own, live only while that screen is open
// (it sits on the screen), above the screen's overview and below the part cameras, so that the
// player's drag, which switches the part camera off, hands the view to it.
void BuildManualCamera(Engine::SceneObject& screen, GarageScene& garage) {
    auto& camera = ChildWith<Engine::VirtualCamera>(screen, "ManualCamera");
    camera.SetPriority(kManualCameraPriority);
    // The control sits on the camera's own object and is also given the camera, since Build later
    // reads virtualCamera from it for the paint screen. garage.ManualCamera has to be set here
    // before BuildBodyKits uses it.
    garage.ManualCamera = &camera.GetSceneObject().AddComponent<ManualVircamControl>();
    garage.ManualCamera->virtualCamera = &camera;
    // The rotation centre is the stand's spot, so a drag circles the car and not the world's
    // origin.
    garage.ManualCamera->SetRotationCenter(kStandSpot);
}

// Shared by every screen built in this file and by the hub. T needs a _backButton member. The
// window is made switched off, so the caller can add and wire the rest before it first opens, and
// AddWindow enters it in the stack, where the hub's openers look windows up by type.
template <typename T>
T& Window(WindowsManager& stack, const std::string& name) {
    auto& window = ChildWith<T>(stack.GetSceneObject(), name, false);
    window._backButton = &LabelledButton(window.GetSceneObject(), "Back");
    stack.AddWindow(window);
    return window;
}

// The order of the calls matters in one place: _selectBuyButton must be filled before the buy icon
// is hung below its button.
CarParkingView& BuildCars(WindowsManager& stack, CarStand& stand, const Templates& t, ShopButtonView& cart) {
    auto& view = Window<CarParkingView>(stack, "CarParkingView");
    Engine::SceneObject& go = view.GetSceneObject();
    view._carStand = &stand;
    view._iconPrefab = t.CarTile;
    view._selectBuyButton = BuyButton(go, "SelectBuy");
    view._testDriveButton = BuyButton(go, "TestDrive");
    // The buy icon on the button, apart from the button's own image: a locked car hides the icon and
    // greys the button, which stays in view with its label.
    view._buyButtonImage = &ChildWith<Engine::Image>(view._selectBuyButton.Button->GetSceneObject(), "BuyIcon");
    // The lock picture and its text belong to the screen and not to the buy button, so they can be
    // shown and hidden apart from it.
    view._lockButtonImage = &ChildWith<Engine::Image>(go, "Lock");
    view._lockText = &Label(go, "LockText");
    view._additions = &Child(go, "Additions");
    view._reputationLabel = &Label(go, "Reputation");
    view._iconContent = &Child(go, "Icons").GetTransform();
    view._shopButtonView = &cart;
    // The arrows beside the tiles move the stand along the catalogue.
    auto& arrows = go.AddComponent<CarShopView>();
    arrows._carStand = &stand;
    // The click handlers capture a Ref and not the local reference, so a press after the component
    // is gone does nothing. The two button names are also what Build searches for when it wires
    // CarUpgradeView, so they must be changed in both places.
    Engine::Ref<CarShopView> shop(&arrows);
    LabelledButton(go, "NextCar").OnClick().AddListener([shop] { if (shop) shop->NextCar(); });
    LabelledButton(go, "PreviousCar").OnClick().AddListener([shop] { if (shop) shop->PreviousCar(); });
    return view;
}

// The parent is the object around the window stack, not a window, so the panel does not close with
// any single screen. The tuning screen receives this same panel to draw its previews on.
CarPerformancePanel& BuildPerformancePanel(Engine::SceneObject& parent, CarStand& stand) {
    auto& panel = ChildWith<CarPerformancePanel>(parent, "CarPerformancePanel");
    Engine::SceneObject& go = panel.GetSceneObject();
    panel._carStand = &stand;
    // Without a scale above zero CarPerformancePanel::Fraction returns 1, and the speed, boost and
    // control bars would stand full for every car.
    panel.MaxValues = kRatingScale;
    panel._carNameText = &Label(go, "Name");
    panel._carSubNameText = &Label(go, "SubName");
    panel._carCounter = &Label(go, "Counter");
    panel._carMaxSpeedText = &Label(go, "Speed");
    panel._carBoostText = &Label(go, "Boost");
    panel._carControlText = &Label(go, "Control");
    panel._carNitroText = &Label(go, "Nitro");
    panel._maxSpeedImage = &ChildWith<Engine::Image>(go, "SpeedBar");
    panel._boostImage = &ChildWith<Engine::Image>(go, "BoostBar");
    panel._controlImage = &ChildWith<Engine::Image>(go, "ControlBar");
    panel._nitroImage = &ChildWith<Engine::Image>(go, "NitroBar");
    return panel;
}

// The rating panel has to exist already, as it is passed in by reference. The screen and the panel
// share one stand, so both work on the same current car.
PerformanceView& BuildTuning(WindowsManager& stack, CarStand& stand, CarPerformancePanel& panel, const Templates& t,
                             ShopButtonView& cart) {
    auto& view = Window<PerformanceView>(stack, "PerformanceView");
    Engine::SceneObject& go = view.GetSceneObject();
    view._carStand = &stand;
    view._carPerformancePanel = &panel;
    view._performanceViewItemPrefab = t.TuningRow;
    view._buyButton = BuyButton(go, "Buy");
    view._itemContent = &Child(go, "Rows").GetTransform();
    view._shopButtonView = &cart;
    return view;
}

// The rims camera goes below the separate cameras object and not below the screen, so the screen's
// own active state does not decide whether it is on.
RimsView& BuildRims(WindowsManager& stack, CarStand& stand, const Templates& t, ShopButtonView& cart,
                    Engine::SceneObject& cameras) {
    auto& view = Window<RimsView>(stack, "RimsView");
    Engine::SceneObject& go = view.GetSceneObject();
    go.AddComponent<RimsSystem>(); // marks the rims screen's objects
    view._carStand = &stand;
    view._rimsViewItemPrefab = t.RimTile;
    view._initialPoolSize = kTilePool;
    view._buyButton = BuyButton(go, "Buy");
    view._rimsItemContent = &Child(go, "Rims").GetTransform();
    view._shopButtonView = &cart;
    view._virtualCamera = &Camera(cameras, "RimsCamera");

    auto& tabs = ChildWith<RimsCategoryPanel>(go, "Tabs");
    Engine::SceneObject& tabsGo = tabs.GetSceneObject();
    tabs._carStand = &stand;
    tabs._typeViewPrefab = t.RimTypeTab;
    tabs._styleViewPrefab = t.RimStyleTab;
    // The same catalogue type as the body-kit styles but under another key. If either catalogue is
    // missing, its pointer is null and the other tab is still built.
    tabs._styleData = Catalogue<StyleStaticData>(GarageSceneBuilder::RimsStyleDataKey);
    tabs._typeData = Catalogue<RimsTypeData>(GarageSceneBuilder::RimsTypeDataKey);
    tabs._styleButton = &LabelledButton(tabsGo, "Styles");
    tabs._typeButton = &LabelledButton(tabsGo, "Sizes");
    tabs._stylePanel = &Child(tabsGo, "StylePanel");
    tabs._typePanel = &Child(tabsGo, "TypePanel");
    // Each panel is also the parent of its own tiles, so showing or hiding the panel shows or
    // hides the tiles with it. The panels must be made before these two lines read their
    // transforms.
    tabs._styleContent = &tabs._stylePanel->GetTransform();
    tabs._typeContent = &tabs._typePanel->GetTransform();
    view._rimsCategoryPanel = &tabs;
    return view;
}

// Also fills garage.ManualCamera and, if there is a hub, gives it this screen's overview camera.
// The hub therefore has to be in garage before this runs. The garage camera may be null.
BodyPartsView& BuildBodyKits(WindowsManager& stack, CarStand& stand, const Templates& t, ShopButtonView& cart,
                             Engine::SceneObject& cameras, GarageScene& garage, Engine::VirtualCamera* garageCamera) {
    auto& view = Window<BodyPartsView>(stack, "BodyPartsView");
    Engine::SceneObject& go = view.GetSceneObject();
    // Comes first because the next lines read garage.ManualCamera. The screen and the manual
    // control then point at each other.
    BuildManualCamera(go, garage);
    view._carStand = &stand;
    view._manualVircamControl = garage.ManualCamera;
    if (garage.ManualCamera != nullptr) garage.ManualCamera->_bodyPartsView = &view;
    view._garageCamera = garageCamera;
    view._mainBodypartsCamera = &Camera(cameras, "MainBodyPartsCamera");
    // No part camera is in use until a part type is shown.
    auto part = [&cameras](const char* name) {
        // The twelve part cameras share one priority, so the number does not choose between two
        // that are on at once; the screen has to keep the others off. At 12 they outrank the
        // manual camera's 11.
        Engine::VirtualCamera& camera = Camera(cameras, name);
        camera.SetPriority(kPartCameraPriority);
        return &camera;
    };
    view._frBumperCamera = part("FrontBumperCamera");
    view._reBumperCamera = part("RearBumperCamera");
    view._frLightCamera = part("FrontLightsCamera");
    view._reLightCamera = part("RearLightsCamera");
    view._spoilerCamera = part("SpoilerCamera");
    view._trunkCamera = part("TrunkCamera");
    view._hoodCamera = part("HoodCamera");
    view._mirrorCamera = part("MirrorCamera");
    view._exhaustCamera = part("ExhaustCamera");
    view._frFenderCamera = part("FrontFenderCamera");
    view._reFenderCamera = part("RearFenderCamera");
    view._sideSkirtCamera = part("SideSkirtCamera");
    view._bodyPartItemViewPrefab = t.CategoryTile;
    view._bodyPartStyleViewPrefab = t.PartTile;
    view._initialPoolSize = kTilePool;
    view._buyButton = BuyButton(go, "Buy");
    // The item panel starts hidden and the style panel shown.
    view._itemPanel = &Child(go, "ItemPanel", false);
    view._stylePanel = &Child(go, "StylePanel");
    view._itemContent = &view._itemPanel->GetTransform();
    view._styleContent = &view._stylePanel->GetTransform();
    view._shopButtonView = &cart;

    auto& tabs = ChildWith<CategoryPanelView>(go, "Categories");
    Engine::SceneObject& tabsGo = tabs.GetSceneObject();
    tabs._carStand = &stand;
    tabs._styleViewPrefab = t.StyleTile;
    tabs._detailViewPrefab = t.DetailTile;
    // CategoryPanelView holds these as plain pointers that it does not own. With a null one it
    // clears its old tiles and returns, so a missing style catalogue leaves the detail tab
    // working.
    tabs._styleData = Catalogue<StyleStaticData>(GarageSceneBuilder::StyleDataKey);
    tabs._detailData = Catalogue<DetailData>(GarageSceneBuilder::DetailDataKey);
    tabs._styleButton = &LabelledButton(tabsGo, "Styles");
    tabs._detailButton = &LabelledButton(tabsGo, "Details");
    tabs._stylePanel = &Child(tabsGo, "StyleTabs");
    tabs._detailPanel = &Child(tabsGo, "DetailTabs");
    tabs._styleContent = &tabs._stylePanel->GetTransform();
    tabs._detailContent = &tabs._detailPanel->GetTransform();
    view._categoryPanelView = &tabs;
    if (garage.Hub != nullptr) garage.Hub->_mainBodyPartsCamera = view._mainBodypartsCamera;
    return view;
}

// A stack of its own when the scene has no interface (tools and bare tests).
WindowsManager& BareStack(Engine::Scene& scene) {
    // Gives the windows a canvas to sit on. The stack is a child of that canvas, so Build finds a
    // parent and puts the cart and the rating panel beside the stack and not inside it.
    Engine::SceneObject& canvas = scene.GetWorld().CreateSceneObject("GarageCanvas", &scene);
    canvas.AddComponent<Engine::Canvas>();
    return ChildWith<WindowsManager>(canvas, "Windows");
}

// Used only when the shell brings no hub. The button group and the camera may be null and are
// stored as they come, and the popup builder is set only if a PopupSystem exists by now.
Hub& AddHub(WindowsManager& stack, BuyButtonGroup* buttons, Engine::VirtualCamera* garageCamera) {
    auto& hub = Window<Hub>(stack, "CarParkingWindow");
    Engine::SceneObject& go = hub.GetSceneObject();
    hub._carParkingButton = &LabelledButton(go, "Cars");
    hub._tuningButton = &LabelledButton(go, "Tuning");
    hub._rimsButton = &LabelledButton(go, "Rims");
    hub._bodyKitsButton = &LabelledButton(go, "BodyKits");
    hub._paintButton = &LabelledButton(go, "Paint");
    hub._vinylButton = &LabelledButton(go, "Vinyl");
    hub._shopButton = &LabelledButton(go, "Shop");
    if (PopupSystem* popups = PopupSystem::Instance()) hub._popupDialogBuilder = popups->_popUpItemDialogBuilder;
    hub._buttonGroup = buttons;
    hub._garageCamera = garageCamera;
    GameSession* session = GameSession::Instance();
    // Constructor takes references, so it is called only when both the session and the car
    // catalogue were found; otherwise the hub is returned without them.
    if (auto* system = stack.GetSceneObject().GetWorld().FindInScene<GameSystem>(true); session != nullptr && system != nullptr)
        hub.Constructor(*session, *system);
    return hub;
}

} // namespace

// The shell is taken by value, so filling in a missing stack changes only this copy. The steps
// below depend on each other: the hub comes before the body-kit screen, which hands it a camera;
// the templates and the stand before the screens that store them; and the body-kit screen before
// the paint screen, which takes its manual camera.
GarageScene GarageSceneBuilder::Build(Engine::Scene& scene, Shell shell) {
    GarageScene garage;
    if (shell.Garage == nullptr) {
        Engine::Debug::LogWarning("[GarageScene] No garage window stack; making a bare one");
        shell.Garage = &BareStack(scene);
    }
    WindowsManager& stack = *shell.Garage;
    garage.Windows = &stack;
    // A hub that was passed in is used as it stands: it is not added to the stack again and gets
    // no new buttons, only its openers further down and the body-kit camera.
    garage.Hub = shell.Hub != nullptr ? shell.Hub : &AddHub(stack, shell.BuyButtons, shell.GarageCamera);

    Engine::SceneObject& templates = scene.GetWorld().CreateSceneObject(TemplatesName, &scene);
    // Switched off before any tile is built below it, as BuildTemplates needs.
    templates.SetActive(false);
    const Templates t = BuildTemplates(templates);

    garage.Stand = &BuildStand(scene, shell.Loading);
    garage.Bake = &BakeSceneSetup::Build(garage.Stand->GetSceneObject(), *garage.Stand);
    BuildCameras(scene, garage, shell.GarageCamera);
    if (CameraRotation* orbit = garage.OrbitCamera)
        stack._cameraRotation = [orbit = Engine::Ref<CameraRotation>(orbit)](float direction, float elevation) {
            // The stack gets a function and not the rig itself. Once the rig is gone, the Ref is
            // empty and the call does nothing.
            if (orbit) orbit->SetDirectionAndElevation(direction, elevation);
        };
    // One common parent for the screens' cameras, kept outside the window stack. The rims,
    // body-kit and paint builders all receive it.
    Engine::SceneObject& cameras = scene.GetWorld().CreateSceneObject("GarageCameras", &scene);

    // One cart for the purchase screens: each screen clears it as it opens and closes.
    Engine::SceneObject* parent = stack.GetSceneObject().GetTransform().Parent() != nullptr
                                     ? &stack.GetSceneObject().GetTransform().Parent()->GetSceneObject()
                                     : &stack.GetSceneObject();
    // The cart goes beside the window stack, or inside it when the stack has no parent, so that it
    // does not belong to one screen.
    ShopButtonView& cart = Cart(*parent);
    garage.Performance = &BuildPerformancePanel(*parent, *garage.Stand);
    garage.Cars = &BuildCars(stack, *garage.Stand, t, cart);
    garage.Tuning = &BuildTuning(stack, *garage.Stand, *garage.Performance, t, cart);
    // While the car is being upgraded the car screen's arrows do not move the stand.
    {
        // Sits on the tuning window's own object, so it is enabled and disabled with that window.
        // The window is still closed here, which gives the loop below time to set the buttons
        // before OnEnable first blocks them.
        auto& upgrade = garage.Tuning->GetSceneObject().AddComponent<CarUpgradeView>();
        // Buttons are matched by object name among all those below the car screen. If no name
        // fits, the field stays empty, CarUpgradeView skips it, and that arrow would keep working
        // during an upgrade.
        for (Engine::Button* b : garage.Cars->GetComponentsInChildren<Engine::Button>(true)) {
            if (b->GetSceneObject().Name() == "NextCar") upgrade._nextButton = b;
            if (b->GetSceneObject().Name() == "PreviousCar") upgrade._previousButton = b;
        }
    }
    garage.Rims = &BuildRims(stack, *garage.Stand, t, cart, cameras);
    garage.BodyKits = &BuildBodyKits(stack, *garage.Stand, t, cart, cameras, garage, shell.GarageCamera);
    garage.Paint = &PaintSceneBuilder::Build(stack, *garage.Stand, cart, templates, cameras);
    // Borrows the camera made for the body-kit screen, so this line only works after BuildBodyKits
    // has filled garage.ManualCamera.
    garage.Paint->_mainMoveCamera = garage.ManualCamera != nullptr ? garage.ManualCamera->virtualCamera.Get() : nullptr;
    // The monetization system is looked up at the moment of the call and not captured now, so one
    // that the stand receives later is still used. With the stand gone, a null pointer is passed
    // instead.
    garage.Paint->OpenShop = [shop = Engine::Ref<CarStand>(garage.Stand)](::WalletType wallet) {
        GarageShop::OpenOverlayFor(shop ? shop->MonetizationSystem() : nullptr, wallet);
    };
    garage.Vinyl = &VinylSceneBuilder::Build(stack, *garage.Stand, cart, templates);
    garage.Vinyl->OpenShop = [shop = Engine::Ref<CarStand>(garage.Stand)](::WalletType wallet) {
        GarageShop::OpenOverlayFor(shop ? shop->MonetizationSystem() : nullptr, wallet);
    };

    // The openers find the screens through the stack, so they stay valid for the scene's lifetime.
    Engine::Ref<WindowsManager> windows(&stack);
    // The hub knows no screen types; it only gets functions to call. A screen is found by its
    // type, so each type named here must have been added to this same stack.
    garage.Hub->OpenTuning = [windows] { if (windows) windows->OpenWindow<PerformanceView>(); };
    garage.Hub->OpenRims = [windows] { if (windows) windows->OpenWindow<RimsView>(); };
    garage.Hub->OpenBodyKits = [windows] { if (windows) windows->OpenWindow<BodyPartsView>(); };
    garage.Hub->OpenPaint = [windows] { if (windows) windows->OpenWindow<Client::PaintScreenView>(); };
    garage.Hub->OpenVinyl = [windows] { if (windows) windows->OpenWindow<Client::VinylScreenView>(); };
    // Going online from the start screen starts the engine of the car on the stand.
    if (StartScreenWindowView* start = stack.GetWindow<StartScreenWindowView>())
        start->_startStandCarEngine = [stand = Engine::Ref<CarStand>(garage.Stand)] {
            // Both the stand and its current car can be missing when the function is called, and
            // either case is passed over.
            if (PlayerBehaviour* car = stand ? stand->CurrentCar() : nullptr) car->StartEngine();
        };
    return garage;
}

// For a scene whose interface is already loaded. Each lookup may end in null, and the full Build
// copes with that: without a stack it makes a bare one, and without a hub it adds its own.
GarageScene GarageSceneBuilder::Build(Engine::Scene& scene) {
    Shell shell;
    shell.Hub = InScene<Hub>(scene);
    shell.Garage = InScene<WindowsManager>(scene);
    shell.Loading = InScene<LoadingScreen>(scene);
    shell.BuyButtons = InScene<BuyButtonGroup>(scene);
    // The loop does not stop at a match, so if the scene holds several cameras of this name, the
    // last one found is used.
    for (Engine::VirtualCamera* camera : scene.GetWorld().FindAllInScene<Engine::VirtualCamera>(true))
        if (&camera->GetSceneObject().GetScene() == &scene && camera->GetSceneObject().Name() == "GarageCamera")
            shell.GarageCamera = camera;
    // With the hub dropped, Build makes a new stack and puts a new hub on it, which keeps the hub
    // and the windows it opens together.
    if (shell.Hub != nullptr && shell.Garage == nullptr) shell.Hub = nullptr; // a hub off any stack is not ours to use
    return Build(scene, shell);
}

// The hook drops the GarageScene that Build returns; code that needs the parts afterwards can get
// them from Find.
std::function<void(Engine::Scene&)> GarageSceneBuilder::MenuHook() {
    return [](Engine::Scene& scene) { Build(scene); };
}

// Unlike InScene, this does not check which scene a part belongs to, so with two garages in the
// world the parts may come from either. Whatever is not found keeps its default in the result, so
// callers must test each pointer before use.
GarageScene GarageSceneBuilder::Find(Engine::World& world) {
    GarageScene garage;
    // T is deduced from the field passed in, so first(garage.Cars) searches for the car screen. It
    // takes the first object not marked destroyed and returns at once.
    auto first = [&world]<typename T>(T*& out) {
        for (T* found : world.FindAllInScene<T>(true))
            if (!found->GetSceneObject().IsDestroyed()) {
                out = found;
                return;
            }
    };
    first(garage.Windows);
    first(garage.Hub);
    first(garage.Stand);
    first(garage.Cars);
    first(garage.Tuning);
    first(garage.Rims);
    first(garage.BodyKits);
    first(garage.Paint);
    first(garage.Vinyl);
    first(garage.Performance);
    first(garage.OrbitCamera);
    first(garage.ManualCamera);
    first(garage.Bake);
    return garage;
}
