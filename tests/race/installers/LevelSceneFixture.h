#pragma once
// A headless game around the race scenes: the content system with the real catalogues, car templates
// and level scenes, a project container with the services the race scenes use (session, car
// catalogue, level progression, car installer), the scene manager, and a main loop with physics.
#include <gtest/gtest.h>

#include <string>

#include "garage/CarInstaller.h"
#include "core/CarInstallerConfig.h"
#include "core/GameSession.h"
#include "core/GameSystem.h"
#include "core/catalog/CatalogLoader.h"
#include "engine/content/ContentSystem.h"
#include "engine/content/InjectionContainer.h"
#include "engine/content/ServiceInstaller.h"
#include "engine/content/ProjectContainer.h"
#include "engine/content/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/MainLoop.h"
#include "garage/GarageCarTemplates.h"
#include "platform/backend/BackendStore.h"
#include "platform/backend/CloudBackend.h"
#include "platform/vehiclekit/KitSettings.h"
#include "race/installers/GameInstaller.h"
#include "race/installers/LevelScenes.h"
#include "race/RaceCompetitor.h"
#include "race/RaceManager.h"
#include "race/career/LevelSystem.h"
#include "tests/support/PhysicsTestContext.h"
#include "tests/support/TempFolder.h"

namespace LevelSceneTest {

// The project services a race scene resolves.
class RaceProjectInstaller : public Engine::ServiceInstaller {
public:
    void InstallBindings() override {
        auto& c = Container();
        c.BindFromTemplate<GameSystem>(GameSystem::TemplateKey);
        c.BindFromTemplate<GameSession>("GameSession");
        c.BindFromTemplate<LevelSystem>("LevelSystem");
        c.BindObject(config);
        c.Bind<ICarInstaller, CarInstaller>().Shared();
    }
    CarInstallerConfig config;
};

inline void ClearRaceEvents() {
    RaceManager::OnRaceFinish.Clear();
    RaceManager::OnPlayerFinish.Clear();
    RaceManager::OnRaceStateChanged.Clear();
    RaceManager::OnRaceOrderChanged.Clear();
    RaceManager::OnRaceStart.Clear();
    RaceManager::PlayerSpawned.Clear();
    RaceManager::GrivoIsReady.Clear();
    RaceManager::RaceFinished.Clear();
    RaceCompetitor::OnLapCompleted.Clear();
}

class LevelSceneFixture : public ::testing::Test {
protected:
    LevelSceneFixture() {
        Platform::CloudBackend::SetDefaultInstance(&backend);
        content.SetContentRoot(root);
        auto& registry = content.Registry();
        CatalogLoader::Register(registry, root);
        GameSystem::RegisterTemplate(registry);
        GarageCarTemplates::Register(registry, root);
        registry.RegisterTemplate("GameSession", [](Engine::SceneObject& go) { go.AddComponent<GameSession>(); });
        registry.RegisterTemplate("LevelSystem", [](Engine::SceneObject& go) { go.AddComponent<LevelSystem>(); });
        levelScenes = LevelScenes::Register(registry, root);
        installer = &project.AddInstaller<RaceProjectInstaller>();
        Engine::SceneManager::SetCurrent(&scenes);
    }
    ~LevelSceneFixture() override {
        Engine::SceneManager::SetCurrent(nullptr);
        ClearRaceEvents();
        Platform::VehicleKit::KitSettings::Reset();
        Platform::CloudBackend::SetDefaultInstance(nullptr);
    }

    Engine::World& world() { return ctx.GetWorld(); }
    Engine::InjectionContainer& services() { return project.EnsureInstalled(); }
    GameSession& session() { return services().Resolve<GameSession>(); }
    LevelSystem& levels() { return services().Resolve<LevelSystem>(); }

    // Loads the scene as the scene loader does (single) and runs frames until it is there.
    Engine::Scene* Load(const std::string& key) {
        services();
        auto op = scenes.LoadSceneAsync(key, Engine::LoadSceneMode::Single);
        for (int frame = 0; frame < 20 && !op.IsDone(); ++frame) ctx.SimulateSingleStep();
        return scenes.GetSceneByName(key);
    }
    // Frames until `done` holds; false when it did not within `seconds`.
    template <typename Pred>
    bool RunUntil(Pred done, float seconds) {
        const int steps = static_cast<int>(seconds / 0.02f);
        for (int k = 0; k < steps; ++k) {
            if (done()) return true;
            ctx.SimulateSingleStep();
        }
        return done();
    }

    // The backend outlives the world: the session reads its sign-in when it is destroyed.
    Engine::Testing::TempFolder folder;
    Platform::BackendStore store{Platform::BackendStoreOptions{folder.File("backend")}};
    Platform::CloudBackend backend{store};
    Engine::Testing::PhysicsTestContext ctx;
    std::string root = std::string(VANTOR_SOURCE_DIR) + "/content";
    Engine::ContentSystem content{ctx.GetWorld()};
    Engine::ProjectContainer project{ctx.GetWorld(), content};
    Engine::SceneManager scenes{ctx.GetWorld(), content, &project};
    RaceProjectInstaller* installer = nullptr;
    int levelScenes = 0;
};

} // namespace LevelSceneTest
