#pragma once
// Builds the garage (menu) scene's interface: the menu canvas with the garage window stack (the
// start screen first, then the mode and level windows, the car, character, online and shop
// windows), the menu header with its currency labels, the buttons that stay on screen, the loading
// panel and the connectivity check; and, once per run, the overlay and the popup system.
//
//   GameScenes::Hooks hooks;
//   hooks.Menu = ShellBuilder::MenuHook();
//   GameScenes::Register(content.Registry(), hooks);
//
// Catalogues come from the content system current when the scene is built; the project's services
// (session, level system, car catalogue holder) are found in the world. Each part that is missing
// leaves its screen working without it.
#include <functional>

#include "online/OnlineWindowBuilder.h"

namespace Engine {
class Canvas;
class Scene;
class VirtualCamera;
} // namespace Engine
class BuyButtonGroup;
class CarParkingWindowView;
class CategoryWindowView;
class LoadingInternetChecker;
class LoadingScreen;
class MainMenuWindowController;
class MainSettingSystem;
class MainWindowController;
class MenuHeaderView;
class PopUpItemDialogBuilder;
class PopupSystem;
class SideWidgetView;
class StartScreenWindowView;
class SubCategoryWindowView;
class WindowsManager;

// What Build made; views of objects the scene owns (the overlay and the popup system are kept
// across scene loads). Valid while the scene is loaded.
struct MenuShell {
    Engine::Canvas* Canvas = nullptr;
    WindowsManager* Garage = nullptr;
    StartScreenWindowView* StartScreen = nullptr;
    CategoryWindowView* Modes = nullptr;
    SubCategoryWindowView* Levels = nullptr;
    CarParkingWindowView* CarParking = nullptr; // the garage's customisation hub
    MainMenuWindowController* MainMenu = nullptr;
    MainWindowController* OverlaySwitch = nullptr;
    MenuHeaderView* Header = nullptr;
    LoadingScreen* Loading = nullptr;
    LoadingInternetChecker* InternetChecker = nullptr;
    BuyButtonGroup* BuyButtons = nullptr;
    MainSettingSystem* Overlay = nullptr;
    PopupSystem* Popups = nullptr;
    SideWidgetView* SideWidget = nullptr; // the offers and tasks beside the garage
    OnlineWindow Online; // the online window's screens and listeners
};

class ShellBuilder {
public:
    static constexpr const char* CanvasName = "MenuCanvas";

    // Builds everything into `scene`; call it while the scene is being built (its objects are
    // created once the scene's batch closes, so the windows open after every part exists).
    static MenuShell Build(Engine::Scene& scene);

    // Build as the garage scene's hook.
    static std::function<void(Engine::Scene&)> MenuHook();

    // The garage's customisation hub, added to the garage stack; its screen openers stay for the
    // garage screens' own builders to set.
    // Each argument but the stack may be null.
    static CarParkingWindowView& AddCarParkingWindow(WindowsManager& garage, PopUpItemDialogBuilder* popups,
                                                     BuyButtonGroup* buyButtons, Engine::VirtualCamera* garageCamera);
};
