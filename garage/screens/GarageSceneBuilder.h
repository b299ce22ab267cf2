#pragma once
// Builds the garage side of the garage ("Menu") scene on top of its interface: the car stand with
// its spot, the orbit and close-up cameras, and the car selection, tuning, rims and body-kit screens
// with the performance panel, registered on the garage window stack and opened from the
// customisation hub, and the paint screen. The part, rims and vinyl stands come with each car's template.
//
//   hooks.Menu = [](Engine::Scene& scene) {
//       ShellBuilder::Build(scene);       // the interface first: the stack, the hub, the loading panel
//       GarageSceneBuilder::Build(scene); // then the garage on it
//   };
//
// Catalogues come from the content system current when the scene is built. The project's services
// (session, car catalogue holder, shop, lobby) are found in the world; a scene container injects
// the stand again through its Constructor.
#include <functional>

namespace Engine {
class Scene;
class VirtualCamera;
class World;
} // namespace Engine
namespace Game::MainMenu::Garage {
class CarParkingWindowView;
}
namespace Client {
class PaintScreenView;
class VinylScreenView;
}
class BodyPartsView;
class BuyButtonGroup;
class CameraRotation;
class CarParkingView;
class CarPerformancePanel;
class CarStand;
class LoadingScreen;
class ManualVircamControl;
class PerformanceView;
class RimsView;
class WindowsManager;
class BakeSystem;

// What Build made or found; views of objects the scene owns, valid while it is loaded.
struct GarageScene {
    WindowsManager* Windows = nullptr;
    Game::MainMenu::Garage::CarParkingWindowView* Hub = nullptr;
    CarStand* Stand = nullptr;
    CarParkingView* Cars = nullptr;
    PerformanceView* Tuning = nullptr;
    RimsView* Rims = nullptr;
    BodyPartsView* BodyKits = nullptr;
    Client::PaintScreenView* Paint = nullptr;
    Client::VinylScreenView* Vinyl = nullptr;
    CarPerformancePanel* Performance = nullptr;
    CameraRotation* OrbitCamera = nullptr;
    ManualVircamControl* ManualCamera = nullptr;
    BakeSystem* Bake = nullptr;

    bool Complete() const {
        return Windows && Hub && Stand && Cars && Tuning && Rims && BodyKits && Paint && Vinyl && Performance;
    }
};

class GarageSceneBuilder {
public:
    static constexpr const char* StandName = "CarStand";
    static constexpr const char* TemplatesName = "GarageTemplates";
    static constexpr const char* StyleDataKey = "StyleStaticData";
    static constexpr const char* RimsStyleDataKey = "RimsStyleData";
    static constexpr const char* DetailDataKey = "DetailData";
    static constexpr const char* RimsTypeDataKey = "RimsTypeData";

    // The parts of the interface the garage hangs on. Only the stack is needed; the others may be null.
    struct Shell {
        WindowsManager* Garage = nullptr;
        Game::MainMenu::Garage::CarParkingWindowView* Hub = nullptr;
        LoadingScreen* Loading = nullptr;
        Engine::VirtualCamera* GarageCamera = nullptr;
        BuyButtonGroup* BuyButtons = nullptr;
    };

    // Builds into `scene` on the given interface; a missing hub is added to the stack.
    static GarageScene Build(Engine::Scene& scene, Shell shell);
    // Finds the interface already built into `scene` (the garage stack, its hub, the loading panel,
    // the "GarageCamera" and the buy-button group); without a stack it makes a bare one.
    static GarageScene Build(Engine::Scene& scene);

    // Build(scene) as the garage scene's hook; run it after the interface's hook.
    static std::function<void(Engine::Scene&)> MenuHook();

    // The garage of the loaded garage scene in `world` (the script's entry).
    static GarageScene Find(Engine::World& world);
};
