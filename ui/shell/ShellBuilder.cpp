/*
 * Puts together the menu scene's interface: popups and overlay, three cameras, one canvas with the
 * window stack, the header, side buttons and widgets. Build creates the parts in order of
 * dependency and records them in a MenuShell, which the later helpers read to find the earlier
 * parts. WireServices runs last, handing session, shop, task and level services to views that
 * exist by then. Popup system and overlay may already be there from an earlier scene and are then
 * reused, whereas the canvas and cameras are made anew on each call.
 */
#include "ui/shell/ShellBuilder.h"

#include <string>

#include "core/GameSession.h"
#include "core/GameSystem.h"
#include "core/catalog/GameCategoryData.h"
#include "engine/content/ContentRegistry.h"
#include "engine/content/ContentSystem.h"
#include "engine/core/Scene.h"
#include "engine/log/Debug.h"
#include "engine/render/VirtualCamera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "garage/screens/CarParkingWindowView.h"
#include "core/catalog/SubscribeData.h"
#include "core/catalog/SwipeItemData.h"
#include "meta/MonetizationSystem.h"
#include "meta/shop/ui/SideWidgetView.h"
#include "meta/shop/ui/SubscribePanelView.h"
#include "meta/tasks/TaskSystem.h"
#include "race/career/LevelSystem.h"
#include "race/windows/CategoryWindowView.h"
#include "race/windows/ModeSelectionBuilder.h"
#include "race/windows/SubCategoryWindowView.h"
#include "ui/BuyButtonGroup.h"
#include "ui/CharacterWindowView.h"
#include "ui/LoadingInternetChecker.h"
#include "ui/LoadingScreen.h"
#include "ui/MainMenuWindowController.h"
#include "ui/MainWindowController.h"
#include "ui/MenuHeaderView.h"
#include "ui/PopUpItemDialogBuilder.h"
#include "ui/PopupSystem.h"
#include "ui/ServerWindowView.h"
#include "online/LobbySystem.h"
#include "core/OnlineServices.h"
#include "platform/multiplayer/MultiplayerClient.h"
#include "core/catalog/ServerRoomData.h"
#include "ui/ShopWindowView.h"
#include "ui/StartScreenWindowView.h"
#include "ui/WindowsManager.h"
#include "ui/shell/OverlayShellBuilder.h"
#include "ui/shell/PopupShellBuilder.h"
#include "ui/shell/SideWidgetBuilder.h"
#include "ui/BuilderParts.h"

using BuilderParts::Child;
using BuilderParts::ChildWith;
using BuilderParts::LabelledButton;

namespace {

// Applies to the single canvas created in Build; a canvas with a higher order is drawn over the
// menu.
constexpr int kMenuSortingOrder = 10;

// A catalogue of the current content; null, with a warning, when the content has none of that key.
template <typename T>
const T* Catalogue(const char* key) {
    // The key is looked up before loading, so a missing content system and a missing catalogue end
    // in the same warning and a null that the builders are handed in place of data.
    Engine::ContentSystem* content = Engine::ContentSystem::Current();
    if (content == nullptr || content->Registry().FindDataAsset(key) == nullptr) {
        Engine::Debug::LogWarning(std::string("[Shell] No catalogue \"") + key + "\"; its screen stays empty");
        return nullptr;
    }
    return content->LoadResource<T>(key);
}

// An inactive camera's object is switched off before the component is added, so the camera never
// exists on an active object, not even for a moment.
Engine::VirtualCamera& Camera(Engine::Scene& scene, const std::string& name, bool active) {
    Engine::SceneObject& go = scene.GetWorld().CreateSceneObject(name, &scene);
    if (!active) go.SetActive(false);
    return go.AddComponent<Engine::VirtualCamera>();
}

// Must run before BuildHeader, which takes the internet checker from the shell. The checker in
// turn needs the loading screen, hence the order inside.
void BuildLoading(Engine::SceneObject& canvas, MenuShell& shell) {
    shell.Loading = &ChildWith<LoadingScreen>(canvas, "LoadingScreen");
    // Just the panel starts hidden. The LoadingScreen component sits on its parent, which stays
    // active and can show the panel later.
    Engine::SceneObject& panel = Child(shell.Loading->GetSceneObject(), "LoadingPanel", false);
    ChildWith<Engine::Image>(panel, "Spinner");
    shell.Loading->_loadingPanel = &panel;
    shell.InternetChecker = &ChildWith<LoadingInternetChecker>(canvas, "InternetChecker");
    shell.InternetChecker->_loadingScreen = shell.Loading;
}

// The header: the world download with its spinner, and the currency labels and buttons that the
// main menu controller drives.
void BuildHeader(Engine::SceneObject& canvas, MenuShell& shell, MainMenuWindowController& menu) {
    auto& header = ChildWith<MenuHeaderView>(canvas, "Header");
    Engine::SceneObject& go = header.GetSceneObject();
    header._internetChecker = shell.InternetChecker;
    header._downloadButton = &LabelledButton(go, "Download");
    Engine::SceneObject& loader = header._downloadButton->GetSceneObject();
    header._circleImage = &ChildWith<Engine::Image>(loader, "Circle");
    // Makes a radial or line image that starts empty, at fill 0.0, for download progress to fill.
    // The lambda captures by reference and is used within this function alone.
    auto fill = [&](const char* name) {
        auto& image = ChildWith<Engine::Image>(loader, name);
        image.SetType(Engine::Image::Type::Filled);
        image.SetFillAmount(0.0f);
        return &image;
    };
    header._loaderCircleImage = fill("LoaderCircle");
    header._loaderLineImage = fill("LoaderLine");
    header._downloadInfo = &Child(go, "DownloadInfo", false);
    ChildWith<Engine::Text>(*header._downloadInfo, "Text").SetText("The open world downloads in the background.");

    // Builds one currency slot and writes straight into the controller's fields through the
    // reference parameters. For "Coins" it makes a slot with a "Value" label reading "0" and a
    // "Get" button, then sets _coinsLabel and _getCoinsButton.
    auto currency = [&](const std::string& name, Engine::Ref<Engine::Text>& label, Engine::Ref<Engine::Button>& button) {
        Engine::SceneObject& slot = Child(go, name);
        label = &ChildWith<Engine::Text>(slot, "Value");
        label->SetText("0");
        button = &ChildWith<Engine::Button>(slot, "Get");
    };
    currency("Coins", menu._coinsLabel, menu._getCoinsButton);
    currency("Gems", menu._gemsLabel, menu._getGemsButton);
    currency("Reputation", menu._reputationsLabel, menu._reputationButton);
    currency("Fuel", menu._fuelLabel, menu._getFuelButton);
    // Separate from the "Garage" button among the side buttons: the controller holds the two in
    // different fields.
    menu._headerGarageButton = &LabelledButton(go, "Garage");
    shell.Header = &header;
}

StartScreenWindowView& BuildStartScreen(WindowsManager& garage, Engine::VirtualCamera& mainCamera,
                                        Engine::VirtualCamera& garageCamera, Engine::VirtualCamera& characterCamera) {
    auto& start = ChildWith<StartScreenWindowView>(garage.GetSceneObject(), "StartScreenWindow", false);
    Engine::SceneObject& go = start.GetSceneObject();
    start._playButton = &LabelledButton(go, "Play");
    start._serverButton = &LabelledButton(go, "Online");
    // Placed beside the start window and not inside it, so hiding the window does not hide the
    // background through its parent; it has to be switched on its own.
    start._backGround = &Child(garage.GetSceneObject(), "StartBackground", false);
    start._mainCamera = &mainCamera;
    start._otherCameras = {&garageCamera, &characterCamera};
    // The multiplayer client is fetched when the callback runs and not while the screen is being
    // built.
    start._disconnectMultiplayer = [] { OnlineServices::Multiplayer().Disconnect(); };
    garage.AddWindow(start);
    return start;
}

// For windows that need no more than a back button to start with. T must have a _backButton member
// and be accepted by AddWindow; the reference is returned so that the caller can wire more, as
// Build does for the server window.
template <typename T>
T& PlainWindow(WindowsManager& garage, const std::string& name) {
    auto& window = ChildWith<T>(garage.GetSceneObject(), name, false);
    window._backButton = &LabelledButton(window.GetSceneObject(), "Back");
    garage.AddWindow(window);
    return window;
}

void BuildSideButtons(Engine::SceneObject& canvas, MainMenuWindowController& menu) {
    Engine::SceneObject& side = Child(canvas, "SideButtons");
    menu._carGarageButton = &LabelledButton(side, "Garage");
    menu._selectCharacterButton = &LabelledButton(side, "Character");
    menu._shopButton = &LabelledButton(side, "Shop");
    menu._tasksButton = &LabelledButton(side, "Tasks");
    menu._statisticsButton = &LabelledButton(side, "Statistics");
    menu._settingButton = &LabelledButton(side, "Settings");
}

// One button group shared between screens, and therefore a child of the canvas instead of any
// single window. It starts hidden, and the two heights let it sit at 120 over some screens and at
// 40 over others.
BuyButtonGroup& BuildBuyButtons(Engine::SceneObject& canvas) {
    Engine::SceneObject& go = Child(canvas, "BuyButtonGroup", false);
    auto& rect = go.AddComponent<Engine::RectTransform>();
    go.AddComponent<Engine::Button>();
    ChildWith<Engine::Text>(go, "Label").SetText("Buy");
    auto& group = go.AddComponent<BuyButtonGroup>();
    group._rectTransform = &rect;
    group.MoveY1 = 120.0f; // over the car, tuning and body-kit screens
    group.MoveY2 = 40.0f;  // over the rims, paint, vinyl and character screens
    return group;
}

// The project's services reach these windows through the world, as the scene has no installer
// of its own yet.
void WireServices(Engine::World& world, MenuShell& shell) {
    // The session and the services looked up below may each be absent. A view whose services are
    // missing is left unwired, apart from the side widget, which is handed null pointers.
    GameSession* session = GameSession::Instance();
    if (shell.Levels != nullptr)
        if (auto* levels = world.FindInScene<LevelSystem>(true)) shell.Levels->Constructor(*levels);
    // The shell holds this window by its base type, so the cast gets back to the garage version
    // that has the Constructor. It is called when both session and game system exist; one of them
    // alone is not enough.
    if (auto* hub = dynamic_cast<Game::MainMenu::Garage::CarParkingWindowView*>(shell.CarParking))
        if (auto* system = world.FindInScene<GameSystem>(true); system != nullptr && session != nullptr)
            hub->Constructor(*session, *system);
    // MainMenu is used here without a null check, so Build has to set it before calling this
    // function.
    if (session != nullptr) shell.MainMenu->Constructor(session);
    auto* shop = world.FindInScene<MonetizationSystem>(true);
    auto* tasks = world.FindInScene<TaskSystem>(true);
    if (shell.SideWidget != nullptr) {
        // Shop and tasks are passed on even when the search found nothing, so Construct can
        // receive null for either.
        shell.SideWidget->Construct(shop, tasks);
        if (SubscribePanelView* panel = shell.SideWidget->_subscribePanel.Get()) panel->_taskSystem = tasks;
    }
    // The header's coin and gem buttons open the shop on their category.
    shell.MainMenu->_openShop = [](ShopCategory category) {
        // Searches at the time of the click instead of capturing the shop found above. That way a
        // shop created after the build is still reached, and no pointer to a destroyed one is
        // kept.
        if (auto* shop = Engine::Object::FindInScene<MonetizationSystem>(true)) shop->OpenShop(category);
    };
}

} // namespace

// Builds the hidden garage window and adds it to the stack. The popup builder, button group and
// camera are stored as given, so they have to stay alive as long as the window uses them.
CarParkingWindowView& ShellBuilder::AddCarParkingWindow(WindowsManager& garage, PopUpItemDialogBuilder* popups,
                                                        BuyButtonGroup* buyButtons, Engine::VirtualCamera* garageCamera) {
    using Hub = Game::MainMenu::Garage::CarParkingWindowView;
    auto& hub = ChildWith<Hub>(garage.GetSceneObject(), "CarParkingWindow", false);
    Engine::SceneObject& go = hub.GetSceneObject();
    hub._backButton = &LabelledButton(go, "Back");
    hub._carParkingButton = &LabelledButton(go, "Cars");
    hub._tuningButton = &LabelledButton(go, "Tuning");
    hub._rimsButton = &LabelledButton(go, "Rims");
    hub._bodyKitsButton = &LabelledButton(go, "BodyKits");
    hub._paintButton = &LabelledButton(go, "Paint");
    hub._vinylButton = &LabelledButton(go, "Vinyl");
    hub._shopButton = &LabelledButton(go, "Shop");
    hub._popupDialogBuilder = popups;
    hub._buttonGroup = buyButtons;
    hub._garageCamera = garageCamera;
    // Added after the buttons and references are set, so the stack gets a finished window.
    garage.AddWindow(hub);
    return hub;
}

// Later steps use pointers produced by earlier ones, so moving a call usually means checking what
// it reads from the shell.
MenuShell ShellBuilder::Build(Engine::Scene& scene) {
    MenuShell shell;
    Engine::World& world = scene.GetWorld();
    // The popup system first: the connectivity check may put a popup up as soon as it is created.
    shell.Popups = PopupSystem::Instance();
    // An existing instance is taken over, as the popup system survives scene changes. The database
    // is therefore loaded just when a new system has to be built.
    if (shell.Popups == nullptr) shell.Popups = &PopupShellBuilder::Build(scene, PopupShellBuilder::LoadDatabase());
    shell.Overlay = &OverlayShellBuilder::Ensure(scene);
    // Done on each build, whether the overlay is new or was already there, so it refers to the
    // popup system in use now.
    OverlayShellBuilder::UsePopups(*shell.Overlay, *shell.Popups);

    // The cameras come before the windows because the start screen, the garage window and the main
    // menu keep pointers to them. The main camera alone starts active.
    Engine::VirtualCamera& mainCamera = Camera(scene, "MainCamera", true);
    Engine::VirtualCamera& garageCamera = Camera(scene, "GarageCamera", false);
    Engine::VirtualCamera& characterCamera = Camera(scene, "CharacterCamera", false);

    Engine::SceneObject& canvas = world.CreateSceneObject(CanvasName, &scene);
    shell.Canvas = &canvas.AddComponent<Engine::Canvas>();
    shell.Canvas->SetSortingOrder(kMenuSortingOrder);
    // Comes first on the canvas: the header needs the internet checker and the online window needs
    // the loading screen.
    BuildLoading(canvas, shell);

    shell.Garage = &ChildWith<WindowsManager>(canvas, "Windows");
    WindowsManager& garage = *shell.Garage;
    garage._logo = &Child(canvas, "Logo");
    garage._backTransition = &Child(canvas, "BackTransition", false);
    garage._resetButton = &LabelledButton(canvas, "Reset");
    // The start screen is the first window added to the stack, ahead of the mode, garage,
    // character and server windows.
    shell.StartScreen = &BuildStartScreen(garage, mainCamera, garageCamera, characterCamera);
    // Each of the three catalogues may be null here, with a warning logged for each one missing.
    const ModeSelectionWindows modes =
        ModeSelectionBuilder::Build(garage, Catalogue<GameCategoryData>("GameCategoryData"),
                                    Catalogue<GameSubCategoryData>("GameSubCategoryData"),
                                    Catalogue<SubCategoryIconData>("SubCategoryIconData"));
    shell.Modes = modes.Modes;
    shell.Levels = modes.Levels;
    // Created before the garage window, which stores a pointer to it; the main menu controller
    // later receives the same group.
    shell.BuyButtons = &BuildBuyButtons(canvas);
    PopUpItemDialogBuilder* itemPopups = shell.Popups->_popUpItemDialogBuilder.Get();
    shell.CarParking = &AddCarParkingWindow(garage, itemPopups, shell.BuyButtons, &garageCamera);
    PlainWindow<CharacterWindowView>(garage, "CharacterWindow");
    auto& online = PlainWindow<ServerWindowView>(garage, "ServerWindow");
    // The stack is looked up when the callback runs, and nothing happens if there is none by then.
    // Nothing is captured, so the callback holds no pointer into this scene.
    online._openRaceCategoryWindow = [] {
        if (WindowsManager* stack = WindowsManager::Instance()) stack->OpenWindow<CategoryWindowView>();
    };
    // The lobby search may find nothing, in which case null is passed on, as it is for a missing
    // room catalogue.
    shell.Online = OnlineWindowBuilder::Build(online, Child(canvas, "OnlineServices"), world.FindInScene<LobbySystem>(true),
                                              shell.Loading, Catalogue<ServerRoomData>("ServerRoomData"));

    auto& menuObject = Child(canvas, "MainMenu");
    auto& menu = menuObject.AddComponent<MainMenuWindowController>();
    // Both controllers share the one "MainMenu" object, so deactivating it affects the two
    // together.
    shell.OverlaySwitch = &menuObject.AddComponent<MainWindowController>();
    menu._menuWindowsManager = &garage;
    menu._garageCamera = &garageCamera;
    menu._characterCamera = &characterCamera;
    menu._buttonGroup = shell.BuyButtons;
    menu._backGround = &Child(canvas, "MenuBackground");
    menu._grpTransition = &Child(canvas, "Transition", false);
    shell.MainMenu = &menu;
    // Header and side buttons write into the fields of the menu controller, so it must exist
    // before either is built.
    BuildHeader(canvas, shell, menu);
    BuildSideButtons(canvas, menu);
    shell.SideWidget = &SideWidgetBuilder::Build(canvas, Catalogue<SwipeItemData>("SwipeItemData"),
                                                 Catalogue<SubscribeData>("SubscribeData"), nullptr);

    // Has to stay last: it reads the levels window, garage window, side widget and main menu from
    // the shell, and whatever is not set by now would be skipped or, for the menu, dereferenced as
    // null.
    WireServices(world, shell);
    return shell;
}

// Wraps Build for code that expects a callback taking a scene. The returned MenuShell is dropped,
// while the objects it points to go on living in the scene.
std::function<void(Engine::Scene&)> ShellBuilder::MenuHook() {
    return [](Engine::Scene& scene) { Build(scene); };
}
