/*
 * Checks how the scene manager loads, replaces, activates and unloads scenes, and how it ties them
 * to content references and dependency containers. A load starts with a call and finishes when the
 * world steps: the scene is built, its installer fills a container whose parent is the project's,
 * and the components are injected and then created. Load and unload callbacks write to a shared
 * event list, so the order of these stages can be compared.
 */
#include <gtest/gtest.h>

#include "engine/content/ContentSystem.h"
#include "engine/content/SceneInstaller.h"
#include "engine/content/ProjectContainer.h"
#include "engine/content/SceneManager.h"
#include "tests/support/TestWorld.h"

namespace {

using Engine::OperationStatus;
using Engine::ContentFault;
using Engine::SceneObject;
using Engine::LoadSceneMode;
using Engine::Scene;
using Events = std::vector<std::string>;

struct Session : Engine::Component {};

// Bound by the race scene's installer alone, so being able to resolve it shows which container was
// asked.
struct Race {
    int Laps = 3;
};

// A scene component that checks it was injected before it was created.
struct Hud : Engine::Component, Engine::IInjectable {
    // Must be set by the scene builder, since OnCreate and Start use it without a check.
    Events* log = nullptr;
    Session* session = nullptr;
    Race* race = nullptr;
    void Constructor(Session& s, Race& r) {
        session = &s;
        race = &r;
    }
    VANTOR_INJECT_CONSTRUCTOR()
    void OnCreate() override { log->push_back(race ? "Hud.OnCreate injected" : "Hud.OnCreate empty"); }
    void Start() override { log->push_back("Hud.Start"); }
};

// Placed in the scene as a component. The manager finds it there and runs it before the other
// components are injected.
struct RaceInstaller : Engine::SceneInstaller {
    Events* log = nullptr;
    void InstallBindings() override {
        log->push_back("RaceInstaller.InstallBindings");
        Container().Bind<Race>().Shared();
    }
};

struct ProjectInstaller : Engine::ServiceInstaller {
    void InstallBindings() override { Container().BindFromTemplate<Session>("GameSession"); }
};

class SceneFixture : public ::testing::Test {
protected:
    SceneFixture()
        : content(world.GetWorld()), project(world.GetWorld(), content), scenes(world.GetWorld(), content, &project) {
        // Adding an installer does not run it, so the template it binds can be registered
        // afterwards.
        project.AddInstaller<ProjectInstaller>();
        auto& reg = content.Registry();
        reg.RegisterTemplate("GameSession", [](SceneObject& root) { root.AddComponent<Session>(); });
        reg.RegisterScene("Garage", [](Scene& scene) { scene.GetWorld().CreateSceneObject("Stand", &scene); });
        reg.RegisterScene("World", [](Scene& scene) { scene.GetWorld().CreateSceneObject("Terrain", &scene); });
        reg.RegisterScene("Track", [this](Scene& scene) {
            auto& w = scene.GetWorld();
            w.CreateSceneObject("ServiceInstaller", &scene).AddComponent<RaceInstaller>().log = &events;
            auto& hud = w.CreateSceneObject("Hud", &scene);
            // The log can be set after AddComponent because OnCreate is held back until the scene
            // is fully built and injected.
            hud.AddComponent<Hud>().log = &events;
        });
        reg.RegisterScene("Broken", [](Scene&) { throw std::runtime_error("no track data"); });
        scenes.AddSceneLoaded([this](Scene& s, LoadSceneMode) { events.push_back("loaded " + s.Name()); });
        scenes.AddSceneUnloaded([this](const std::string& name, Engine::SceneHandle) { events.push_back("unloaded " + name); });
    }

    // Starts a load, steps a single frame and returns the scene, or null if it has not succeeded
    // by then. It therefore suits only loads without a delay. The pointer is good until that scene
    // is unloaded, for instance by the next single load.
    Scene* Load(const std::string& key, LoadSceneMode mode = LoadSceneMode::Single) {
        auto op = scenes.LoadSceneAsync(key, mode);
        world.StepFrame();
        return op.Status() == OperationStatus::Succeeded ? world.GetWorld().FindScene(op.Result()) : nullptr;
    }

    // Each member below is built from those above it, so this order of declaration has to stay.
    Engine::Testing::TestWorld world;
    Engine::ContentSystem content;
    Engine::ProjectContainer project;
    Engine::SceneManager scenes;
    Events events;
};

TEST_F(SceneFixture, SingleLoadReplacesScenesButKeepsKeepAcrossScenes) {
    auto& kept = world.CreateObject("Music");
    // Without this the object would go away with the scene it was created in when the first single
    // load replaces it.
    world.GetWorld().KeepAcrossScenes(&kept);
    Scene* garage = Load("Garage");
    ASSERT_NE(garage, nullptr);
    EXPECT_EQ(&scenes.GetActiveScene(), garage);
    EXPECT_EQ(content.ReferenceCount("Garage"), 1);

    Scene* track = Load("Track");
    ASSERT_NE(track, nullptr);
    EXPECT_EQ(scenes.SceneCount(), 1);
    EXPECT_EQ(scenes.GetSceneByName("Garage"), nullptr);
    // Replacing a scene also returns the content reference its load had taken.
    EXPECT_EQ(content.ReferenceCount("Garage"), 0);
    EXPECT_EQ(world.GetWorld().Find("Music"), &kept);
    EXPECT_EQ(world.GetWorld().Find("Stand"), nullptr);
    EXPECT_NE(std::find(events.begin(), events.end(), "unloaded Garage"), events.end());
}

TEST_F(SceneFixture, AdditiveLoadKeepsTheActiveScene) {
    Scene* track = Load("Track");
    Scene* added = Load("World", LoadSceneMode::Additive);
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(scenes.SceneCount(), 2);
    EXPECT_EQ(&scenes.GetActiveScene(), track);
    EXPECT_TRUE(scenes.SetActiveScene("World"));
    EXPECT_EQ(&scenes.GetActiveScene(), added);
    EXPECT_FALSE(scenes.SetActiveScene("Nowhere"));

    auto unload = scenes.UnloadSceneAsync("World");
    world.StepFrame();
    EXPECT_EQ(unload.Status(), OperationStatus::Succeeded);
    // The unloaded scene was the active one, so the remaining scene takes over as active.
    EXPECT_EQ(&scenes.GetActiveScene(), scenes.GetSceneByName("Track"));
    // The scene is already gone, so this second request fails at once, without a frame being
    // stepped.
    EXPECT_EQ(scenes.UnloadSceneAsync("World").Status(), OperationStatus::Failed);
}

TEST_F(SceneFixture, InstallerBuildsTheSceneContainerBeforeTheSceneStarts) {
    Scene* track = Load("Track");
    ASSERT_NE(track, nullptr);
    // The whole sequence fits in one step. The old scene goes first, bindings come before
    // injection and creation, the loaded callback fires once components exist, and Start comes
    // after it.
    EXPECT_EQ(events, (Events{"unloaded Untitled", "RaceInstaller.InstallBindings", "Hud.OnCreate injected", "loaded Track",
                       "Hud.Start"}));
    Engine::InjectionContainer* sceneContainer = scenes.SceneContainer(*track);
    ASSERT_NE(sceneContainer, nullptr);
    Hud* hud = world.GetWorld().FindInScene<Hud>();
    EXPECT_EQ(hud->session, &project.Container().Resolve<Session>()); // from the project
    EXPECT_EQ(hud->race, &sceneContainer->Resolve<Race>());          // from the scene
    EXPECT_FALSE(project.Container().HasBinding<Race>());
    // This single load removes the track scene, so the pointers to its container and its Hud must
    // not be used from here on.
    EXPECT_EQ(scenes.SceneContainer(*Load("Garage")), nullptr); // no installer, no container
    // The session was made by the project container and does not belong to the scene just
    // replaced, so it is still found.
    EXPECT_NE(world.GetWorld().FindInScene<Session>(), nullptr); // the project's service stays
}

TEST_F(SceneFixture, ActivationCanBeHeldBackAt90Percent) {
    content.SetFault("Garage", ContentFault::SlowFrames(4));
    auto op = scenes.LoadSceneAsync("Garage");
    op.SetAllowSceneActivation(false);
    world.StepFrames(2);
    EXPECT_GT(op.Progress(), 0.0f);
    EXPECT_LT(op.Progress(), 0.9f);
    // Seven frames have now passed, more than the four the load needs. It is finished but waits at
    // 0.9, and the scene is not built while activation is withheld.
    world.StepFrames(5);
    EXPECT_FLOAT_EQ(op.Progress(), 0.9f);
    EXPECT_FALSE(op.IsDone());
    EXPECT_EQ(scenes.GetSceneByName("Garage"), nullptr);
    op.SetAllowSceneActivation(true);
    // Allowing activation does not build the scene on the spot. The next step does that and takes
    // progress from 0.9 to 1.
    world.StepFrame();
    EXPECT_TRUE(op.IsDone());
    EXPECT_FLOAT_EQ(op.Progress(), 1.0f);
    EXPECT_NE(scenes.GetSceneByName("Garage"), nullptr);
}

TEST_F(SceneFixture, FailedLoadsLeaveTheLoadedScenesAlone) {
    Load("Garage");
    content.SetFault("World", ContentFault::Fail());
    auto failed = scenes.LoadSceneAsync("World");
    auto unknown = scenes.LoadSceneAsync("Nowhere");
    world.StepFrame();
    EXPECT_EQ(failed.Status(), OperationStatus::Failed);
    EXPECT_EQ(unknown.Status(), OperationStatus::Failed);
    // Both failed loads were in single mode. The old scene survives because it is replaced only
    // once the new one can be loaded.
    EXPECT_NE(scenes.GetSceneByName("Garage"), nullptr);

    // Here the content loads but the builder throws. The exception is logged and not passed on,
    // the partly built scene is removed and its reference is returned.
    EXPECT_EQ(Load("Broken", LoadSceneMode::Additive), nullptr);
    EXPECT_EQ(scenes.GetSceneByName("Broken"), nullptr);
    EXPECT_EQ(content.ReferenceCount("Broken"), 0);
    EXPECT_TRUE(world.Log().Contains(Engine::LogType::Error, "no track data"));
}

TEST_F(SceneFixture, UnloadUnusedAssetsDropsWhatTheOldSceneUsed) {
    Load("Garage");
    content.Registry().RegisterTemplate("Car", [](SceneObject&) {});
    auto car = content.InstantiateAsync("Car");
    world.StepFrame();
    ASSERT_EQ(car.Status(), OperationStatus::Succeeded);
    Load("World"); // the car goes with the garage scene
    // The car was destroyed with its scene and never released, so its reference is still counted
    // until this call finds the instance gone. The current scene keeps its own reference and stays
    // loaded.
    scenes.UnloadUnusedAssets();
    EXPECT_EQ(content.ReferenceCount("Car"), 0);
    EXPECT_FALSE(content.IsResident("Car"));
    EXPECT_EQ(content.LoadedKeys(), std::vector<std::string>{"World"});
}

} // namespace
