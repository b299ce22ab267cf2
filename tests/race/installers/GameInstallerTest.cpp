// The race scene installer on its own: what each mode does with the car handed to it, and how the
// failures of the assembly end.
#include <gtest/gtest.h>

#include <stdexcept>

#include "core/ICarInstaller.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/tasks/Task.h"
#include "garage/PlayerBehaviour.h"
#include "platform/vehiclekit/CarController.h"
#include "platform/vehiclekit/KitCarFactory.h"
#include "race/LevelLoader.h"
#include "race/RaceCompetitor.h"
#include "tests/race/installers/LevelSceneFixture.h"

namespace LevelSceneTest {
namespace {

using Engine::LogType;
using Engine::Vector3;

// Hands over a prepared car (or none, or throws) and records where it was asked to put it.
class FakeCarInstaller : public ICarInstaller {
public:
    // Left null with throws false, this stands for an assembly that ends quietly without a car.
    PlayerBehaviour* car = nullptr;
    bool throws = false;
    int calls = 0;
    int carIndex = -1;
    Vector3 rotation;
    Engine::Task<PlayerBehaviour*> AssembleCarAsync(int index, Vector3, Vector3 euler) override {
        // Counted before the throw, so a failed attempt counts as a call too.
        ++calls;
        carIndex = index;
        rotation = euler;
        // The co_return below makes this function a coroutine, so the exception goes to the task's
        // promise instead of straight out of the call. The failure test expects its text in the
        // logged line.
        if (throws) throw std::runtime_error("no parts");
        co_return car;
    }
    // This overload neither counts nor records, so an installer that took it would leave calls at
    // 0 and receive no car.
    Engine::Task<PlayerBehaviour*> AssembleCarAsync(const Client::CarCustomizationData&, Vector3, Vector3) override {
        co_return nullptr;
    }
};

class GameInstallerTest : public LevelSceneFixture {
protected:
    // Each call makes a new car in the fixture's world, so two calls give two distinct objects
    // that a test can tell apart by address.
    PlayerBehaviour& KitCar() {
        auto& kit = Platform::VehicleKit::KitCarFactory::Create(world(), "Car", {0.0f, 0.6f, 0.0f});
        auto& behaviour = kit.GetSceneObject().AddComponent<PlayerBehaviour>();
        // Deliberately not the index the offline test selects in the session (1): the "Player
        // index: 2" it expects in the log can then only come from the car itself.
        behaviour.CarIndex = 2;
        return behaviour;
    }
    // Builds a scene container from `installer` over the project's, with the fake car installer.
    Engine::InjectionContainer& Install(GameInstaller& installer) {
        // A test that installs twice replaces the container here: the new one is built first, then
        // the assignment destroys the old one, so references returned earlier are dead after the
        // next call.
        scene = std::make_unique<Engine::InjectionContainer>(world(), &content, &services());
        // Bound before the installer runs, so that the fake is already there when the car
        // installer is resolved.
        scene->BindObject<ICarInstaller>(fake);
        scene->Install(installer);
        ctx.SimulateSingleStep();
        return *scene;
    }
    // The countdown is switched off while the object is still inactive, so the manager first
    // becomes active with the flag already false and no countdown of its own runs into the test.
    RaceManager& Manager() {
        auto& go = ctx.CreateObject("RaceManager");
        go.SetActive(false);
        auto& m = go.AddComponent<RaceManager>();
        m.autoStartCountdownSequence = false;
        go.SetActive(true);
        return m;
    }
    // Members are destroyed in reverse order, so the scene container below goes before the fake
    // that is bound in it.
    FakeCarInstaller fake;
    std::unique_ptr<Engine::InjectionContainer> scene;
};

TEST_F(GameInstallerTest, OfflineTheCarIsTheInactiveTemplateOfThePlayersCompetitor) {
    PlayerBehaviour& car = KitCar();
    fake.car = &car;
    RaceManager& m = Manager();
    auto& installer = ctx.CreateObject("ServiceInstaller").AddComponent<GameInstaller>();
    // Set before Install, because the installer decides by this field whether there is a race to
    // hand the car to; the test without a manager simply leaves it empty.
    installer._raceManager = &m;
    int ready = 0;
    m.PlayerIsReady.Subscribe([&] { ++ready; });
    session().SetSelectedCarIndex(1);

    auto& container = Install(installer);
    EXPECT_EQ(1, fake.calls);
    EXPECT_EQ(Vector3(0.0f, 90.0f, 0.0f), fake.rotation); // the project's configuration, as without one
    EXPECT_EQ(&car, installer.PlayerCar());
    EXPECT_EQ(&car, container.TryResolve<PlayerBehaviour>());
    EXPECT_FALSE(car.GetSceneObject().ActiveSelf());
    EXPECT_TRUE(car.isCarInGamemode);
    ASSERT_NE(nullptr, m.playerVehicle.Get());
    // Compared by scene object: the manager must point at the assembled car itself, not at a copy
    // of it.
    EXPECT_EQ(&car.GetSceneObject(), &m.playerVehicle->GetSceneObject());
    EXPECT_EQ(1, ready);
    EXPECT_TRUE(ctx.Log().Has(LogType::Info, "Player index: 2"));
    EXPECT_TRUE(ctx.Log().Has(LogType::Info, "Deactivate"));
    EXPECT_TRUE(ctx.Log().Has(LogType::Info, "Race manager is not null!"));

    // A second hand-over changes nothing and raises nothing.
    installer.OnPlayerCarAssembled(&KitCar());
    EXPECT_EQ(&car, installer.PlayerCar());
    EXPECT_EQ(1, ready);
}

TEST_F(GameInstallerTest, ParkingAndOnlineCarsStayInPlay) {
    const struct {
        bool parking;
        bool online;
    } cases[] = {{true, false}, {false, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.parking ? "parking" : "online");
        PlayerBehaviour& car = KitCar();
        // Both flags are written in every pass because the session is shared: the online pass has
        // to clear the parking mode that the first pass switched on.
        session().IsParkingMode = c.parking;
        session().IsOnlineMode = c.online;
        fake.car = &car;
        // The same fake serves both passes, so without the reset the online pass would still see
        // the parking pass's call.
        fake.calls = 0;
        auto& installer = ctx.CreateObject("ServiceInstaller").AddComponent<GameInstaller>();
        installer._raceManager = &Manager();
        Install(installer);
        // Online the networked car hands itself over; the installer assembles nothing.
        EXPECT_EQ(c.online ? 0 : 1, fake.calls);
        if (c.online) {
            EXPECT_TRUE(ctx.Log().Has(LogType::Info, "[GameInstaller] IsOnlineMode = True"));
            // The first pass's installer still exists in the world, so this also shows that the
            // static instance has moved on to the newest one.
            EXPECT_EQ(&installer, GameInstaller::Instance());
            GameInstaller::Instance()->OnPlayerCarAssembled(&car);
        }
        EXPECT_EQ(&car, installer.PlayerCar());
        EXPECT_TRUE(car.GetSceneObject().ActiveSelf());
        // The static instance would otherwise still lead to this pass's manager when the next pass
        // creates its own.
        Engine::Object::DestroyImmediate(&RaceManager::instance->GetSceneObject());
    }
}

// Offline the race drives a copy of the assembled car, which the level loader follows; a car
// spawned in another world (another client of the room in this process) is not that copy.
TEST_F(GameInstallerTest, TheLevelFollowsTheSpawnedCopyOfItsOwnWorldOnly) {
    PlayerBehaviour& car = KitCar();
    fake.car = &car;
    auto& installer = ctx.CreateObject("ServiceInstaller").AddComponent<GameInstaller>();
    installer._raceManager = &Manager();
    auto& loader = ctx.CreateObject("Levels").AddComponent<LevelLoader>();
    installer._levelLoader = &loader;
    Install(installer);
    ASSERT_EQ(car.GetCarController(), loader.CarController());

    Engine::World other;
    auto& remote = Platform::VehicleKit::KitCarFactory::Create(other, "OtherClientsCar", {});
    // PlayerSpawned is static, so one Invoke reaches the listeners of every world in the process;
    // the listener itself has to tell the worlds apart.
    RaceManager::PlayerSpawned.Invoke(remote.GetSceneObject().AddComponent<RaceCompetitor>());
    EXPECT_EQ(car.GetCarController(), loader.CarController());

    PlayerBehaviour& copy = KitCar();
    RaceManager::PlayerSpawned.Invoke(copy.GetSceneObject().AddComponent<RaceCompetitor>());
    EXPECT_EQ(copy.GetCarController(), loader.CarController());
}

TEST_F(GameInstallerTest, WithoutARaceManagerTheCarIsSetUpButNothingStarts) {
    PlayerBehaviour& car = KitCar();
    fake.car = &car;
    auto& installer = ctx.CreateObject("ServiceInstaller").AddComponent<GameInstaller>();
    auto& container = Install(installer);
    EXPECT_EQ(&car, container.TryResolve<PlayerBehaviour>());
    EXPECT_TRUE(ctx.Log().Has(LogType::Info, "Race manager is null!"));
    EXPECT_FALSE(ctx.Log().Contains("Player index"));
    EXPECT_FALSE(ctx.Log().Contains("Race manager is not null!"));
    EXPECT_TRUE(ctx.Log().Has(LogType::Info, "[GameInstaller] Car assembly completed successfully"));
}

TEST_F(GameInstallerTest, AFailedAssemblyIsLoggedAndBindsNothing) {
    // The first case yields null without throwing. The second throws, and its line is the fixed
    // prefix followed by the exception's text.
    const struct {
        bool throws;
        const char* line;
    } cases[] = {{false, "[GameInstaller] Failed to assemble car"},
                 {true, "[GameInstaller] Error during car assembly: no parts"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        // Without clearing, a line logged in the first pass could satisfy a check in the second.
        ctx.Log().Clear();
        fake.car = nullptr;
        fake.throws = c.throws;
        RaceManager& m = Manager();
        int ready = 0;
        m.PlayerIsReady.Subscribe([&] { ++ready; });
        auto& installer = ctx.CreateObject("ServiceInstaller").AddComponent<GameInstaller>();
        installer._raceManager = &m;
        auto& container = Install(installer);
        EXPECT_TRUE(ctx.Log().Has(LogType::Error, c.line));
        // Install made a fresh container for this pass, so nothing bound earlier can hide a
        // missing or wrong binding.
        EXPECT_EQ(nullptr, container.TryResolve<PlayerBehaviour>());
        EXPECT_EQ(nullptr, m.playerVehicle.Get());
        EXPECT_EQ(0, ready);
        Engine::Object::DestroyImmediate(&m.GetSceneObject());
    }
}

} // namespace
} // namespace LevelSceneTest
