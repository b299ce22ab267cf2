// The level scenes as the game loads them: the race scene installer assembles the player's car, the
// pre-race window puts the computer drivers on the grid, the start signal runs the countdown, and the
// race is driven to its finish. Also the parking scene and the scene catalogue.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "core/SceneLoaderSeams.h"
#include "core/WorldStreamer.h"
#include "core/save/ISaveSystem.h"
#include "engine/core/Time.h"
#include "engine/input/InputSource.h"
#include "engine/io/Files.h"
#include "engine/render/AudioMixer.h"
#include "engine/render/AudioSource.h"
#include "engine/render/VirtualCamera.h"
#include "engine/io/Preferences.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "core/catalog/CarShopData.h"
#include "core/catalog/GameCategoryData.h"
#include "engine/content/ContentFault.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "garage/PlayerBehaviour.h"
#include "platform/vehiclekit/CarController.h"
#include "platform/vehiclekit/KitCamera.h"
#include "race/LevelLoader.h"
#include "race/ai/NitroItem.h"
#include "race/ai/NitroSystem.h"
#include "race/installers/ParkingGameInstaller.h"
#include "race/installers/PauseManager.h"
#include "race/hud/DriftPanel.h"
#include "race/hud/RacePanel.h"
#include "race/hud/RacePanelManager.h"
#include "race/hud/ReplayPanel.h"
#include "race/hud/RaceResultsPanel.h"
#include "race/hud/StatePanels.h"
#include "race/hud/VehicleHUD.h"
#include "race/vehicle/ScreenFader.h"
#include "engine/ui/Image.h"
#include "race/Helper.h"
#include "engine/math/Math.h"
#include "race/scene/CameraManager.h"
#include "race/scene/MinimapCamera.h"
#include "race/scene/ReplayManager.h"
#include "race/scoring/CompetitorRespawner.h"
#include "race/scoring/DriftPointManager.h"
#include "race/scene/Sensor.h"
#include "engine/core/LayerMask.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "race/scoring/PlayerDataManager.h"
#include "race/windows/AudioManager.h"
#include "race/windows/GrivoConnecter.h"
#include "race/windows/RaceResultWindowView.h"
#include "race/windows/RespawnSystem.h"
#include "garage/HideObjectsSystem.h"
#include "engine/physics/BoxCollider.h"
#include "race/windows/WorldStreamingLink.h"
#include "ui/GameWindowsManager.h"
#include "race/windows/FirstPostRaceWindowView.h"
#include "race/windows/PreRaceWindowView.h"
#include "race/windows/RaceFlowServices.h"
#include "tests/race/installers/LevelSceneFixture.h"

namespace LevelSceneTest {
namespace {

using Engine::LogType;

class FixedLevelSave : public ISaveSystem {
public:
    explicit FixedLevelSave(Client::LevelSaveData data) : data_(std::move(data)) {}
    void Save(const Client::LevelSaveData& data) override { data_ = data; }
    std::optional<Client::LevelSaveData> Load() override { return data_; }
    void DeleteSaveFile() override {}

private:
    Client::LevelSaveData data_;
};

class LevelScene : public LevelSceneFixture {
protected:
    RaceManager& Manager() {
        EXPECT_NE(RaceManager::instance, nullptr);
        return *RaceManager::instance;
    }
    GameInstaller& ServiceInstaller() {
        EXPECT_NE(GameInstaller::Instance(), nullptr);
        return *GameInstaller::Instance();
    }
    bool CarAssembled() { return GameInstaller::Instance() && GameInstaller::Instance()->PlayerCar(); }
    // Loads the level, waits for the grid and gives the start signal; true once the race runs.
    bool StartedRace(const std::string& key) {
        if (!Load(key)) return false;
        if (!RunUntil([&] { return CarAssembled(); }, 2.0f)) return false;
        ctx.SimulateSingleStep();
        if (!IRaceStartGate::Current()) return false;
        IRaceStartGate::Current()->RaiseGrivoIsReady();
        return RunUntil([&] { return RaceManager::instance && RaceManager::instance->raceStarted; }, 4.0f);
    }
    // What the scene loader does once the world is streamed in.
    void WorldReady() {
        ASSERT_NE(IRaceStartGate::Current(), nullptr);
        IRaceStartGate::Current()->RaiseGrivoIsReady();
    }
};

TEST_F(LevelScene, EveryCatalogueLevelAndTheParkingSceneAreRegistered) {
    EXPECT_EQ(19, levelScenes);
    for (const char* key : {"Circuit_Level_0", "Elimination_Level_2", "TimeAttack_Level_1", "Duel_Level_0",
                            "Drift_Level_2", "PointToPoint_Level_1", "Parking_Level_0", LevelScenes::ParkingScene})
        EXPECT_NE(content.Registry().FindScene(key), nullptr) << key;

    // A catalogue that cannot be read registers the parking scene only.
    Engine::ContentRegistry other;
    EXPECT_EQ(0, LevelScenes::Register(other, folder.Path()));
    EXPECT_TRUE(ctx.Log().Contains("[LevelScenes] The level catalogue could not be read"));
    EXPECT_NE(other.FindScene(LevelScenes::ParkingScene), nullptr);
    EXPECT_EQ(nullptr, other.FindScene("Circuit_Level_0"));
}

TEST_F(LevelScene, RaceTypesFollowTheGameModes) {
    const std::pair<Client::GameMode, RaceType> cases[] = {
        {Client::GameMode::Circuit, RaceType::Circuit},     {Client::GameMode::Elimination, RaceType::Elimination},
        {Client::GameMode::TimeAttack, RaceType::TimeAttack}, {Client::GameMode::Duel, RaceType::Duel},
        {Client::GameMode::Drift, RaceType::Drift},         {Client::GameMode::PointToPoint, RaceType::PointToPoint},
        {Client::GameMode::Test, RaceType::Free},           {Client::GameMode::Parking, RaceType::Free},
    };
    for (const auto& [mode, type] : cases) EXPECT_EQ(type, LevelScenes::RaceTypeFor(mode)) << static_cast<int>(mode);
}

TEST_F(LevelScene, ASinglePlayerRaceFromLoadToFinish) {
    levels().SetLevel(0, Client::GameMode::PointToPoint);
    ASSERT_NE(Load("PointToPoint_Level_0"), nullptr);
    ASSERT_TRUE(RunUntil([&] { return CarAssembled(); }, 2.0f));
    EXPECT_TRUE(ctx.Log().Has(LogType::Info, "[GameInstaller] IsOnlineMode = False"));
    EXPECT_TRUE(ctx.Log().Has(LogType::Info, "[GameInstaller] Car assembly completed successfully"));

    // The assembled car is the template of the player's competitor.
    PlayerBehaviour& car = *ServiceInstaller().PlayerCar();
    RaceManager& m = Manager();
    EXPECT_FALSE(car.GetSceneObject().ActiveSelf());
    EXPECT_TRUE(car.isCarInGamemode);
    ASSERT_NE(m.playerVehicle.Get(), nullptr);
    EXPECT_EQ(&car.GetSceneObject(), &m.playerVehicle->GetSceneObject());
    EXPECT_EQ(RaceType::PointToPoint, m.raceType);
    EXPECT_EQ(1, m.lapCount);

    // The scene's fader reveals the view as the scene starts.
    ASSERT_NE(Kolvet::ScreenFader::instance, nullptr);
    Engine::Image* fade = Kolvet::ScreenFader::instance->fadeImage.Get();
    ASSERT_NE(fade, nullptr);
    EXPECT_EQ(&fade->GetSceneObject().GetScene(), &m.GetSceneObject().GetScene());

    // The pre-race window heard the ready car: the player and three computer drivers on the grid.
    ctx.SimulateSingleStep();
    ASSERT_EQ(4u, m.raceCompetitors.size());
    RaceCompetitor* me = m.playerCompetitor.Get();
    ASSERT_NE(me, nullptr);
    EXPECT_TRUE(me->IsPlayer());
    EXPECT_TRUE(me->GetSceneObject().ActiveInHierarchy());
    EXPECT_FALSE(m.raceStarted);
    // Held on the grid until the world is ready.
    ctx.Simulate(2.0f);
    EXPECT_FALSE(m.raceStarted);
    EXPECT_FLOAT_EQ(fade->GetColor().a, 0.0f);
    EXPECT_FALSE(Kolvet::ScreenFader::instance->isFading);

    WorldReady();
    EXPECT_EQ(RaceState::Race, m.raceState);
    ASSERT_TRUE(RunUntil([&] { return m.raceStarted; }, 4.0f)) << "the countdown's StartRace";
    auto* kitCar = me->GetComponent<Platform::VehicleKit::CarController>();
    EXPECT_TRUE(kitCar->EngineRunning());

    // The computer drivers race; the player's car is driven by the autopilot as a stand-in for the touches.
    m.EnableAIForPlayerVehicle();

    // The race panel follows the player, and its driving display reads the player's car.
    RacePanel* panel = RacePanel::instance;
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->competitor.Get(), me);
    ctx.Simulate(5.0f);
    EXPECT_EQ("Lap " + std::to_string(me->lap) + "/1", panel->lapText->GetText());
    auto* hud = panel->GetComponentInChildren<VehicleHUD>();
    ASSERT_NE(hud, nullptr) << "the race scene has a driving display";
    EXPECT_EQ(hud->zarvek.Get(), kitCar);
    EXPECT_GT(kitCar->SpeedKmh(), 20.0f);
    EXPECT_EQ(std::to_string(Engine::Math::RoundToInt(kitCar->SpeedKmh())), hud->speedText->GetText());
    EXPECT_EQ("KPH", hud->speedUnitText->GetText());
    int raceFinished = 0;
    RaceManager::OnRaceFinish.Subscribe([&] { ++raceFinished; });
    bool finishTextShown = false;
    RaceManager::OnPlayerFinish.Subscribe([&] { finishTextShown = panel->raceFinishPanel.text->IsActiveAndEnabled(); });
    ASSERT_TRUE(RunUntil([&] { return m.raceFinished; }, 150.0f)) << "player at " << me->raceProgress << "%";
    EXPECT_EQ(1, raceFinished);
    for (RaceCompetitor* c : m.raceCompetitors) {
        SCOPED_TRACE(c->GetSceneObject().Name());
        EXPECT_TRUE(c->finished);
        EXPECT_FALSE(c->disqualified);
        // A whole lap of the 777 m oval was driven, at racing speeds.
        EXPECT_GT(c->totalDistance, 700.0f);
        EXPECT_GT(c->totalRaceTime, 20.0f);
        EXPECT_LT(c->totalRaceTime, 120.0f);
    }
    EXPECT_FALSE(ctx.Log().Contains("[GameInstaller] Error during car assembly"));
    // At the player's finish only the finish panel stays, with the finish text readable on it.
    EXPECT_TRUE(finishTextShown);
    EXPECT_EQ("You finished " + Helper::Ordinal(me->position), panel->raceFinishPanel.text->GetText());
    EXPECT_FALSE(hud->GetSceneObject().ActiveSelf());

    // The scene's racer profile counted the player's race and wrote it.
    auto bytes = Engine::Files::ReadAllBytes(Client::PlayerDataManager::FilePath());
    ASSERT_TRUE(bytes) << "no savefile.dat";
    Client::PlayerDataManager::PlayerData profile;
    std::string error;
    ASSERT_TRUE(Client::PlayerDataManager::Deserialize(*bytes, profile, error)) << error;
    EXPECT_GT(profile.totalDistance, 700.0f);
    EXPECT_EQ(profile.totalWins, me->position == 1 ? 1 : 0);
}

// --- the scene's parts wired to each other ---

TEST_F(LevelScene, ThePauseButtonStopsTheRaceAndItsReplayAndShowsThePausePanel) {
    Engine::InputSource input(ctx.Loop());
    ASSERT_TRUE(StartedRace("Circuit_Level_0"));
    ctx.Simulate(1.0f);
    ReplayManager* replay = ReplayManager::instance;
    ASSERT_NE(replay, nullptr);
    EXPECT_TRUE(replay->record);
    EXPECT_EQ(4u, replay->recordableObjects.size()) << "every competitor is recorded from the start";
    auto* panels = Engine::Object::FindInScene<RacePanelManager>(true);
    ASSERT_NE(panels, nullptr);
    PausePanel& pausePanel = *panels->pausePanel;
    AudioManager* audio = AudioManager::instance;
    ASSERT_NE(audio, nullptr);
    ASSERT_NE(audio->audioMixer(), nullptr) << "the scene's mixer";
    RaceManager& m = Manager();

    input.PressButton("Pause");
    ctx.SimulateSingleStep();
    input.ReleaseButton("Pause");
    EXPECT_EQ(RaceState::Pause, m.raceState);
    EXPECT_EQ(0.0f, Engine::Time::timeScale());
    EXPECT_TRUE(pausePanel.GetSceneObject().ActiveInHierarchy());
    EXPECT_FALSE(panels->racePanel->GetSceneObject().ActiveSelf());
    EXPECT_EQ(audio->gamePausedSnapshot, audio->audioMixer()->CurrentSnapshot());
    // Game time stands still: nothing more is recorded.
    const int frames = replay->GetTotalFrames();
    ctx.Simulate(0.5f);
    EXPECT_EQ(frames, replay->GetTotalFrames());

    // The pause panel's resume goes back to the pause manager, with a click on the interface channel.
    ASSERT_TRUE(pausePanel.resumeButton->Press());
    EXPECT_EQ(RaceState::Race, m.raceState);
    EXPECT_EQ(1.0f, Engine::Time::timeScale());
    ASSERT_NE(audio->uiAudioSource.Get(), nullptr);
    EXPECT_EQ(std::vector<std::string>{"ButtonClick"}, audio->uiAudioSource->OneShots());
    ctx.Simulate(0.2f);
    EXPECT_GT(replay->GetTotalFrames(), frames);

    // Watching the replay from the pause panel and leaving it pauses the race through the same manager.
    input.PressButton("Pause");
    ctx.SimulateSingleStep();
    input.ReleaseButton("Pause");
    ASSERT_TRUE(pausePanel.watchReplayButton->Press());
    EXPECT_EQ(RaceState::Replay, m.raceState);
    EXPECT_TRUE(panels->replayPanel->GetSceneObject().ActiveSelf());
    replay->ExitReplay();
    EXPECT_EQ(RaceState::Pause, m.raceState);
    EXPECT_EQ(0.0f, Engine::Time::timeScale());
    EXPECT_TRUE(replay->record);
    Engine::Time::SetTimeScale(1.0f);
}

TEST_F(LevelScene, TheRacePanelCarriesTheNitroButtonForThePlayersCar) {
    ASSERT_TRUE(StartedRace("Circuit_Level_0"));
    auto* nitro = Engine::Object::FindInScene<NitroSystem>();
    ASSERT_NE(nitro, nullptr);
    NitroItem* item = nitro->_nitroItem.Get();
    ASSERT_NE(item, nullptr) << "no nitro button on the race screen";
    // The player's car has the nitrous add-on: the button shows, with the gauge, the counter and the
    // charge icons of the system. Without a nitro level there is no charge to burn.
    EXPECT_TRUE(item->GetSceneObject().ActiveInHierarchy());
    EXPECT_NE(nullptr, item->_fillImage.Get());
    ASSERT_NE(nullptr, nitro->_nitroCountLabel.Get());
    EXPECT_EQ("0", nitro->_nitroCountLabel->GetText());
    EXPECT_FALSE(nitro->_nitrosInSpeedometer.empty());
    ctx.Simulate(3.0f);
    EXPECT_FALSE(item->CanPress());
    EXPECT_EQ(0, nitro->_nitroCount);
}

TEST_F(LevelScene, ChangeCameraStepsThroughThePlayersCarCamerasAndTheReplayButtonReachesTheTrackSide) {
    Engine::InputSource input(ctx.Loop());
    auto press = [&] {
        input.PressButton("ChangeCamera");
        ctx.SimulateSingleStep();
        input.ReleaseButton("ChangeCamera");
        ctx.SimulateSingleStep();
    };
    ASSERT_NE(Load("Circuit_Level_0"), nullptr);
    ASSERT_TRUE(RunUntil([&] { return CarAssembled(); }, 2.0f));
    ctx.SimulateSingleStep();
    RaceManager& m = Manager();
    CameraManager* cameras = CameraManager::instance;
    ASSERT_NE(cameras, nullptr);
    ASSERT_NE(m.playerCompetitor.Get(), nullptr);

    // Every car on the grid can be watched; the player's is, from its follow position.
    EXPECT_EQ(4u, cameras->vehicleTargets.size());
    EXPECT_EQ(m.playerCompetitor.Get(), cameras->competitor.Get());
    ASSERT_TRUE(cameras->cameraTargets.has_value());
    EXPECT_EQ(3u, cameras->cameraTargets->size());
    auto live = [&]() -> std::string {
        Engine::VirtualCamera* camera = Engine::VirtualCamera::Live();
        return camera ? camera->GetSceneObject().Name() : "none";
    };
    auto watches = [&](Engine::VirtualCamera* camera) {
        return camera && camera->Follow() && &camera->Follow()->Root() == &m.playerCompetitor->GetTransform();
    };
    EXPECT_EQ("FollowCamera", live());
    EXPECT_TRUE(watches(cameras->followCamera.Get()));
    ASSERT_NE(cameras->minimapCamera.Get(), nullptr);
    EXPECT_EQ(&m.playerCompetitor->GetTransform(), cameras->minimapCamera->target.Get());

    // Before the start the input is not read.
    press();
    EXPECT_EQ("FollowCamera", live());

    WorldReady();
    ASSERT_EQ(RaceState::Race, m.raceState);
    auto* panels = Engine::Object::FindInScene<RacePanelManager>(true);
    ASSERT_NE(panels, nullptr);
    AudioManager* audio = AudioManager::instance;
    ASSERT_NE(audio, nullptr);
    const struct {
        const char* camera;
        int stored;
        bool rearView;
        const char* mix;
    } steps[] = {{"InteriorCamera", 1, true, "Interior"},
                 {"MountedCamera", 2, false, "Snapshot"},
                 {"FollowCamera", 3, false, "Snapshot"}};
    for (const auto& step : steps) {
        SCOPED_TRACE(step.camera);
        press();
        EXPECT_EQ(step.camera, live());
        EXPECT_TRUE(watches(Engine::VirtualCamera::Live()));
        EXPECT_EQ(step.stored, Engine::Preferences::GetInt("LastCameraIndex"));
        EXPECT_EQ(step.rearView, panels->racePanel->rearViewCamera->ActiveSelf());
        ASSERT_NE(audio->audioMixer()->CurrentSnapshot(), nullptr);
        EXPECT_EQ(step.mix, audio->audioMixer()->CurrentSnapshot()->Name());
    }

    // The replay opens on the track-side cameras; its camera button steps through the car's cameras
    // and past the last one back to the track side.
    ASSERT_TRUE(RunUntil([&] { return m.raceStarted; }, 4.0f));
    ctx.Simulate(1.0f);
    input.PressButton("Pause");
    ctx.SimulateSingleStep();
    input.ReleaseButton("Pause");
    ASSERT_TRUE(panels->pausePanel->watchReplayButton->Press());
    ASSERT_EQ(RaceState::Replay, m.raceState);
    EXPECT_TRUE(cameras->trackCamsActive);
    EXPECT_EQ(0, live().rfind("TrackCamera", 0)) << live();
    EXPECT_TRUE(watches(Engine::VirtualCamera::Live()));
    ReplayPanel& replayPanel = *panels->replayPanel;
    ASSERT_NE(replayPanel.changeCameraButton.Get(), nullptr);
    for (const char* camera : {"FollowCamera", "InteriorCamera", "MountedCamera", "TrackCamera"}) {
        SCOPED_TRACE(camera);
        ASSERT_TRUE(replayPanel.changeCameraButton->Press());
        ctx.SimulateSingleStep();
        EXPECT_EQ(0, live().rfind(camera, 0)) << live();
    }
    EXPECT_TRUE(cameras->trackCamsActive);
    // Leaving the replay mid-race goes back to the player's car cameras.
    ReplayManager::instance->ExitReplay();
    EXPECT_FALSE(cameras->trackCamsActive);
    EXPECT_EQ("FollowCamera", live());
    Engine::Time::SetTimeScale(1.0f);
}

TEST_F(LevelScene, TheRaceResultWindowListsTheFieldWithThePlayersCar) {
    ASSERT_TRUE(StartedRace("Duel_Level_0"));
    RaceManager& m = Manager();
    ASSERT_EQ(2u, m.raceCompetitors.size());
    auto* flow = RaceFlowServices::Find();
    ASSERT_NE(flow, nullptr);
    ASSERT_NE(flow->raceResults, nullptr);
    ASSERT_NE(flow->Windows(), nullptr);
    flow->Windows()->OpenWindow<RaceResultWindowView>();
    ctx.SimulateSingleStep();

    auto* window = Engine::Object::FindInScene<RaceResultWindowView>();
    ASSERT_NE(window, nullptr);
    auto* list = window->GetComponentInChildren<RaceResultsPanel>();
    ASSERT_NE(list, nullptr) << "the standings are shown";
    ASSERT_GE(list->entryElements.size(), 2u);
    std::vector<std::string> names, cars;
    for (std::size_t k = 0; k < 2; ++k) {
        EXPECT_TRUE(list->entries.at(k)->ActiveSelf());
        names.push_back(list->entryElements[k].competitorName->GetText());
        cars.push_back(list->entryElements[k].vehicleName->GetText());
    }
    RaceCompetitor& player = *m.playerCompetitor;
    const std::string playerCar = player.GetComponent<PlayerBehaviour>()->GetCarName();
    ASSERT_FALSE(playerCar.empty());
    for (const RaceCompetitor* c : m.raceCompetitors) {
        if (c->IsPlayer()) continue;
        EXPECT_NE(std::find(names.begin(), names.end(), c->competitorInformation.name), names.end())
            << c->competitorInformation.name;
    }
    EXPECT_NE(std::find(cars.begin(), cars.end(), playerCar), cars.end()) << "the player's row names the car";

    // Its "watch replay" plays the recording of the race so far, with the replay panel.
    ctx.Simulate(1.0f);
    ASSERT_NE(flow->replay, nullptr);
    ASSERT_NE(window->_watchReplayButton.Get(), nullptr);
    ASSERT_TRUE(window->_watchReplayButton->Press());
    EXPECT_EQ(RaceState::Replay, m.raceState);
    auto* panels = Engine::Object::FindInScene<RacePanelManager>(true);
    ASSERT_NE(panels, nullptr);
    EXPECT_TRUE(panels->replayPanel->GetSceneObject().ActiveSelf());
    ReplayManager::instance->ExitReplay();
    Engine::Time::SetTimeScale(1.0f);
}

TEST_F(LevelScene, TheDriftRacePanelShowsTheCurrentLevelsTargets) {
    Client::LevelSaveData save;
    std::vector<Client::LevelData> drift(2);
    for (int k = 0; k < 2; ++k) {
        drift[k].LevelId = k;
        drift[k].LevelInformation = Client::LevelInformation{100, 0.0f, 7 + k, 40};
    }
    save.LevelDatasByMode.Set(Client::GameMode::Drift, drift);
    levels().SetSaveSystem(std::make_unique<FixedLevelSave>(save));
    levels().SetLevel(1, Client::GameMode::Drift);
    const int target = levels().GetRecommendedScore();
    ASSERT_EQ(8000, target);
    // The panel is shown, and so set up, when the race runs.
    ASSERT_TRUE(StartedRace("Drift_Level_1"));
    RacePanel* panel = RacePanel::instance;
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(panel->targetScorePanel.panel->ActiveInHierarchy());
    EXPECT_EQ("Total score: " + std::to_string(target), panel->targetScorePanel.gold->GetText());
}

TEST_F(LevelScene, TheKitsPlayerCameraFollowsTheSpawnedPlayerCar) {
    for (const char* level : {"Circuit_Level_0", "TimeAttack_Level_0"}) {
        SCOPED_TRACE(level);
        ASSERT_TRUE(StartedRace(level));
        auto* camera = Engine::Object::FindInScene<Platform::VehicleKit::KitCamera>();
        ASSERT_NE(camera, nullptr);
        RaceCompetitor* player = Manager().playerCompetitor.Get();
        ASSERT_NE(player, nullptr);
        EXPECT_EQ(player->GetComponent<Platform::VehicleKit::CarController>(), camera->Target());
    }
}

TEST_F(LevelScene, ADriftRaceScoresThePlayersDriftsOnTheDriftPanel) {
    levels().SetLevel(0, Client::GameMode::Drift);
    ASSERT_TRUE(StartedRace("Drift_Level_0"));
    auto* drift = Engine::Object::FindInScene<DriftPointManager>();
    ASSERT_NE(drift, nullptr);
    RaceCompetitor* player = Manager().playerCompetitor.Get();
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(player, drift->competitor.Get()) << "found at the race start";
    // A drift banked: the player's score, which ranks it against the targets, and the panel's total.
    drift->currentPoints = 1200.0f;
    drift->CompleteDrift();
    EXPECT_FLOAT_EQ(1200.0f, player->totalPoints);
    auto* panel = Engine::Object::FindInScene<DriftPanel>(true);
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ("1,200", panel->totalPointsText->GetText());

    // Other races score no drifts.
    ASSERT_TRUE(StartedRace("Circuit_Level_0"));
    EXPECT_EQ(nullptr, Engine::Object::FindInScene<DriftPointManager>(true));
}

TEST_F(LevelScene, TheWorldStreamingConnectorFollowsThePlayerAndStartsTheRace) {
    ASSERT_NE(Load("Circuit_Level_0"), nullptr);
    auto& streamer = ctx.CreateObject("WorldStreamer").AddComponent<WorldStreamer>();
    auto* connecter = Engine::Object::FindInScene<GrivoConnecter>();
    auto* link = Engine::Object::FindInScene<WorldStreamingLink>();
    ASSERT_NE(connecter, nullptr);
    ASSERT_NE(link, nullptr);
    // The scene loader's readiness step, as it starts: the start signal once the world is in.
    IWorldStreamingInitializer* readiness = nullptr;
    connecter->startReadiness = [&](IWorldStreamingInitializer* initializer) { readiness = initializer; };

    ASSERT_TRUE(RunUntil([&] { return readiness != nullptr; }, 3.0f)) << "started at the player's spawn";
    EXPECT_EQ(static_cast<IWorldStreamingInitializer*>(link), readiness);
    RaceManager& m = Manager();
    ASSERT_NE(m.playerCompetitor.Get(), nullptr);
    ASSERT_NE(streamer.Target.Get(), nullptr);
    EXPECT_EQ(connecter->_proxyPlayerTransform.Get(), streamer.Target.Get()) << "the streamer follows the proxy";
    EXPECT_TRUE(connecter->IsTracking());
    ASSERT_TRUE(RunUntil([&] { return readiness->IsInitialized(); }, 2.0f));
    const Engine::Vector3 car = m.playerCompetitor->GetTransform().Position();
    const Engine::Vector3 proxy = streamer.Target->Position();
    EXPECT_NEAR(car.x, proxy.x, 0.5f);
    EXPECT_NEAR(car.z, proxy.z, 0.5f);

    WorldReady();
    EXPECT_TRUE(RunUntil([&] { return m.raceStarted; }, 4.0f));
}

TEST_F(LevelScene, ACarAssembledBeforeThePreRaceWindowIsEnabledStillStartsTheRace) {
    // The window is switched off while the car is on its way and back on long after it arrived.
    const std::string carKey = services().Resolve<GameSystem>().CarData->CarItems.at(0).Prefab;
    content.SetFault(carKey, Engine::ContentFault::SlowFrames(5));
    ASSERT_NE(Load("Circuit_Level_0"), nullptr);
    auto* window = Engine::Object::FindInScene<PreRaceWindowView>(true);
    ASSERT_NE(window, nullptr);
    window->GetSceneObject().SetActive(false);
    ASSERT_TRUE(RunUntil([&] { return CarAssembled(); }, 2.0f));
    ctx.Simulate(0.5f);
    RaceManager& m = Manager();
    EXPECT_TRUE(m.raceCompetitors.empty());

    window->GetSceneObject().SetActive(true);
    ctx.SimulateSingleStep();
    EXPECT_EQ(4u, m.raceCompetitors.size()) << "the latched ready state puts the grid down";

    // A second car handed over later is ignored: no second player, no second set-up.
    auto& spare = Engine::Object::Instantiate(ServiceInstaller().PlayerCar()->GetSceneObject());
    ServiceInstaller().OnPlayerCarAssembled(spare.GetComponent<PlayerBehaviour>());
    ctx.SimulateSingleStep();
    EXPECT_EQ(4u, m.raceCompetitors.size());
    EXPECT_NE(&spare, &m.playerVehicle->GetSceneObject());
    EXPECT_TRUE(ctx.Log().Contains("[GameInstaller] The player car is already in the race"));
}

TEST_F(LevelScene, LevelLoaderShowsTheCurrentLevelOrTheFirstOneForAnIdTheSceneLacks) {
    const struct {
        int levelId;
        int shown;
        bool warned;
    } cases[] = {{2, 2, false}, {0, 0, false}, {7, 0, true}, {-1, 0, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.levelId);
        ctx.Log().Clear();
        levels().SetLevel(c.levelId, Client::GameMode::Duel);
        ASSERT_NE(Load("Duel_Level_0"), nullptr);
        auto* loader = Engine::Object::FindInScene<LevelLoader>();
        ASSERT_NE(loader, nullptr);
        EXPECT_EQ(c.shown, loader->ShownLevel());
        EXPECT_TRUE(loader->Levels.at(static_cast<std::size_t>(c.shown))->ActiveSelf());
        EXPECT_EQ(c.warned, ctx.Log().Contains("is not in this scene"));
        ASSERT_TRUE(RunUntil([&] { return CarAssembled(); }, 2.0f));
        // The installer hands the level loader the player's car.
        EXPECT_NE(loader->CarController(), nullptr);
    }
}

TEST_F(LevelScene, ARaceSceneIsLeftWithoutAnInstallerBehind) {
    ASSERT_NE(Load("Circuit_Level_0"), nullptr);
    ASSERT_TRUE(RunUntil([&] { return CarAssembled(); }, 2.0f));
    ASSERT_NE(Load(LevelScenes::ParkingScene), nullptr);
    EXPECT_EQ(nullptr, GameInstaller::Instance());
}

// --- parking ---

TEST_F(LevelScene, ParkingPlacesTheLastActiveCarOnTheCurrentLevelsSpot) {
    const struct {
        int levelId;
        int spot;
    } cases[] = {{0, 0}, {2, 2}, {5, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.levelId);
        session().IsParkingMode = true;
        levels().SetLevel(c.levelId, Client::GameMode::Parking);
        ASSERT_NE(Load(LevelScenes::ParkingScene), nullptr);
        auto* installer = Engine::Object::FindInScene<ParkingGameInstaller>();
        ASSERT_NE(installer, nullptr);
        ASSERT_TRUE(RunUntil([&] { return installer->PlayerCar() != nullptr; }, 1.0f));
        EXPECT_EQ(c.spot, installer->SpawnIndex());
        const Engine::Vector3 at = installer->PlayerCar()->GetTransform().Position();
        const Engine::Vector3 spot = installer->_spawnPositions.at(static_cast<std::size_t>(c.spot))->Position();
        EXPECT_NEAR(spot.x, at.x, 0.3f);
        EXPECT_NEAR(spot.z, at.z, 0.3f);
        EXPECT_TRUE(installer->PlayerCar()->GetSceneObject().ActiveInHierarchy());
    }
}

TEST_F(LevelScene, ParkingLevelScenesHaveASpotPerParkingLevelAndNoRace) {
    // Beside the shipped catalogue's one parking level, a catalogue with three of them.
    GameSubCategoryData three;
    three.GameSubCategoryContainer.push_back({Client::GameMode::Parking, {}});
    for (int k = 0; k < 3; ++k) {
        Client::LevelData level;
        level.GameScene = "Lot_" + std::to_string(k);
        level.LevelId = k;
        three.GameSubCategoryContainer.back().LevelDatas.push_back(level);
    }
    EXPECT_EQ(3, LevelScenes::Register(content.Registry(), three));

    const struct {
        const char* scene;
        int levelId;
        std::size_t spots;
        int spot;
    } cases[] = {
        {"Parking_Level_0", 0, 1, 0}, {"Parking_Level_0", 2, 1, 0}, // one spot: whatever the level
        {"Lot_1", 1, 3, 1},           {"Lot_2", 2, 3, 2},           {"Lot_0", 0, 3, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.scene << " level " << c.levelId);
        session().IsParkingMode = true;
        levels().SetLevel(c.levelId, Client::GameMode::Parking);
        ASSERT_NE(Load(c.scene), nullptr);
        auto* installer = Engine::Object::FindInScene<ParkingGameInstaller>();
        ASSERT_NE(installer, nullptr);
        EXPECT_EQ(c.spots, installer->_spawnPositions.size());
        ASSERT_TRUE(RunUntil([&] { return installer->PlayerCar() != nullptr; }, 1.0f));
        EXPECT_EQ(c.spot, installer->SpawnIndex());
        const Engine::Transform& car = installer->PlayerCar()->GetTransform();
        const Engine::Vector3 spot = installer->_spawnPositions.at(static_cast<std::size_t>(c.spot))->Position();
        EXPECT_NEAR(spot.x, car.Position().x, 0.3f);
        EXPECT_NEAR(spot.z, car.Position().z, 0.3f);
        // Parked facing (0, 90, 0): along +x.
        EXPECT_NEAR(1.0f, car.Forward().x, 0.05f);
        EXPECT_TRUE(installer->PlayerCar()->GetSceneObject().ActiveInHierarchy());
        // A parking scene is no race.
        EXPECT_EQ(nullptr, RaceManager::instance);
        EXPECT_EQ(nullptr, GameInstaller::Instance());
    }
    EXPECT_FALSE(ctx.Log().Contains("[GameInstaller] Failed to spawn player car"));
}

TEST_F(LevelScene, ParkingWithOneSpotAlwaysUsesItAndWithoutACarLogs) {
    auto& go = ctx.CreateObject("Parking");
    auto& installer = go.AddComponent<ParkingGameInstaller>();
    auto& spot = ctx.CreateObject("Spot");
    installer._spawnPositions.emplace_back(&spot.GetTransform());
    levels().SetLevel(3, Client::GameMode::Parking);
    Engine::InjectionContainer container(world(), &content, &services());
    container.Install(installer);
    EXPECT_EQ(0, installer.SpawnIndex());

    // A last active car outside the catalogue is reported, not read past the list.
    installer._gameSystem = nullptr;
    installer.BindPlayerComponents().Forget();
    EXPECT_TRUE(ctx.Log().Contains("[GameInstaller] Failed to spawn player car"));
    EXPECT_EQ(nullptr, installer.PlayerCar());
}

// Every car on the grid carries a respawner: a car left on its roof is put back on the track at its
// nearest node, drives on as a ghost and rejoins the field; the respawners' sensors never cross the
// finish line on their cars' behalf.
TEST_F(LevelScene, AFlippedCarIsPutBackOnTheTrackAndTheSensorsLeaveTheLapsAlone) {
    levels().SetLevel(0, Client::GameMode::Circuit);
    ASSERT_TRUE(StartedRace("Circuit_Level_0"));
    RaceManager& m = Manager();
    m.EnableAIForPlayerVehicle();
    const int vehicle = Engine::LayerMask::NameToLayer("Vehicle");
    const int ghost = Engine::LayerMask::NameToLayer("IgnoreCollision");
    ASSERT_GE(vehicle, 0);
    ASSERT_GE(ghost, 0);
    ctx.Simulate(1.0f);
    ASSERT_EQ(4u, m.raceCompetitors.size());
    for (RaceCompetitor* c : m.raceCompetitors) {
        SCOPED_TRACE(c->GetSceneObject().Name());
        CompetitorRespawner* respawner = c->respawner.Get();
        ASSERT_NE(respawner, nullptr);
        ASSERT_NE(respawner->respawnSensor.Get(), nullptr);
        EXPECT_EQ(respawner->respawnSensor->GetSceneObject().Layer(), Engine::LayerMask::NameToLayer("Sensor"));
        EXPECT_FLOAT_EQ(respawner->flipResetTimer, m.flipResetTimer);
        // The cars meet on the vehicle layer, so a ghost passes through every one of them.
        for (Engine::Collider* collider : c->GetComponentsInChildren<Engine::Collider>()) {
            if (!collider->IsTrigger()) {
                EXPECT_EQ(collider->GetSceneObject().Layer(), vehicle);
            }
        }
    }

    // A computer car is turned onto its roof and left there.
    RaceCompetitor* flipped = nullptr;
    for (RaceCompetitor* c : m.raceCompetitors)
        if (!c->IsPlayer()) flipped = c;
    ASSERT_NE(flipped, nullptr);
    CompetitorRespawner& respawner = *flipped->respawner.Get();
    Engine::Transform& car = flipped->GetTransform();
    const Engine::Vector3 heading = car.Forward();
    car.SetPositionAndRotation(car.Position() + Engine::Vector3(0.0f, 1.5f, 0.0f),
                               Engine::Quaternion::LookRotation(heading, Engine::Vector3::down));
    flipped->Body()->SetVelocity(Engine::Vector3::zero);
    flipped->Body()->SetAngularVelocity(Engine::Vector3::zero);
    ctx.Simulate(1.0f);
    EXPECT_TRUE(respawner.flippedOver);
    ASSERT_TRUE(RunUntil([&] { return respawner.respawningNow; }, m.flipResetTimer + 1.0f)) << "never reset";
    // Upright at its nearest node, and a ghost to the other cars for now.
    const float roll = car.LocalEulerAngles().z;
    EXPECT_TRUE(roll < 10.0f || roll > 350.0f) << roll;
    ASSERT_NE(flipped->GetNearestNode(), nullptr);
    EXPECT_LT((car.Position() - flipped->GetNearestNode()->Position()).Magnitude(), 1.0f);
    auto bodyLayer = [&] {
        for (Engine::Collider* c : flipped->GetComponentsInChildren<Engine::Collider>())
            if (!c->IsTrigger()) return c->GetSceneObject().Layer();
        return -1;
    };
    EXPECT_EQ(bodyLayer(), ghost);
    EXPECT_TRUE(Engine::Physics::GetIgnoreLayerCollision(ghost, vehicle));
    // Clear of the others, it becomes solid again and races on.
    ASSERT_TRUE(RunUntil([&] { return !respawner.respawningNow; }, 20.0f));
    EXPECT_EQ(bodyLayer(), vehicle);
    const float before = flipped->totalDistance;
    ctx.Simulate(5.0f);
    EXPECT_GT(flipped->totalDistance, before + 20.0f);

    // Everyone has crossed the line at least once by now: no crossing was counted twice.
    ASSERT_TRUE(RunUntil([&] {
        return std::all_of(m.raceCompetitors.begin(), m.raceCompetitors.end(),
                           [](RaceCompetitor* c) { return c->lap >= 2; });
    }, 120.0f)) << [&] {
        std::string s;
        for (RaceCompetitor* c : m.raceCompetitors)
            s += c->GetSceneObject().Name() + " lap " + std::to_string(c->lap) + " d " + std::to_string(c->totalDistance) +
                 " v " + std::to_string(c->Body()->Velocity().Magnitude()) + "; ";
        return s;
    }();
    EXPECT_FALSE(ctx.Log().Contains("Короткий круг")) << "a sensor crossed the finish line";
}

// The race scene's respawn service: the player's car that left the track (here over the edge of the
// world, falling) is brought back onto the track, through the scene's respawn system.
TEST_F(LevelScene, APlayersCarOffTheTrackIsBroughtBackThroughTheScenesRespawnSystem) {
    levels().SetLevel(0, Client::GameMode::Circuit);
    ASSERT_TRUE(StartedRace("Circuit_Level_0"));
    RaceManager& m = Manager();
    ASSERT_NE(RespawnSystem::Instance(), nullptr) << "the race scene has no respawn system";
    EXPECT_EQ(&RespawnSystem::Instance()->GetSceneObject().GetScene(), &m.GetSceneObject().GetScene());
    m.EnableAIForPlayerVehicle();
    ctx.Simulate(2.0f);
    RaceCompetitor& me = *m.playerCompetitor.Get();
    ASSERT_NE(me.respawner.Get(), nullptr);
    Engine::Transform& car = me.GetTransform();
    car.SetPosition(car.Position() + Engine::Vector3(400.0f, 0.0f, 0.0f));
    me.Body()->SetVelocity(Engine::Vector3::zero);
    ASSERT_TRUE(RunUntil([&] { return me.respawner->respawningNow; }, 8.0f)) << "never brought back";
    EXPECT_TRUE(ctx.Log().Contains("[RespawnSystem]") || ctx.Log().Contains("слишком далеко от трассы"));
    ASSERT_NE(me.GetNearestNode(), nullptr);
    EXPECT_LT((car.Position() - me.GetNearestNode()->Position()).Magnitude(), 1.0f);
    EXPECT_LT(me.GetDistanceToNearestNode(), RaceCompetitor::kOffTrackDistance);
}

// A trigger volume of the scene with lists of objects to hide and show: the player's racing car
// driving in switches them.
TEST_F(LevelScene, ThePlayersCarDrivingIntoAHideObjectsZoneSwitchesItsObjects) {
    levels().SetLevel(0, Client::GameMode::Circuit);
    ASSERT_TRUE(StartedRace("Circuit_Level_0"));
    RaceManager& m = Manager();
    RaceCompetitor& me = *m.playerCompetitor.Get();
    Engine::SceneObject& hidden = ctx.CreateObject("Billboard");
    Engine::SceneObject& shown = ctx.CreateObject("Tunnel lights");
    shown.SetActive(false);
    Engine::SceneObject& zone = ctx.CreateObject("HideZone");
    zone.SetLayer(2);
    zone.GetTransform().SetPosition(me.GetTransform().Position());
    auto& box = zone.AddComponent<Engine::BoxCollider>();
    box.SetIsTrigger(true);
    box.SetSize({30.0f, 6.0f, 30.0f});
    auto& lists = zone.AddComponent<HideObjectsSystem>();
    lists.HideObjects.emplace_back(&hidden);
    lists.ShowObjects.emplace_back(&shown);
    ctx.Simulate(0.2f);
    EXPECT_TRUE(ctx.Log().Contains("Check HideObj trigger"));
    EXPECT_FALSE(hidden.ActiveSelf());
    EXPECT_TRUE(shown.ActiveSelf());
}

// In a replay the track side shows the camera nearest the watched car along the route; the minimap
// flies over the player's car at half its camera's clipping distance.
TEST_F(LevelScene, TheReplaysTrackSideCameraIsTheOneNearestTheWatchedCar) {
    ASSERT_TRUE(StartedRace("Circuit_Level_0"));
    RaceManager& m = Manager();
    CameraManager* cameras = CameraManager::instance;
    ASSERT_NE(cameras, nullptr);
    ASSERT_FALSE(cameras->trackCameras.empty());
    ASSERT_EQ(cameras->trackCameras.size(), cameras->trackCameraDistances.size());
    for (std::size_t i = 1; i < cameras->trackCameraDistances.size(); ++i)
        EXPECT_GT(cameras->trackCameraDistances[i], cameras->trackCameraDistances[i - 1]) << i;

    MinimapCamera* minimap = cameras->minimapCamera.Get();
    ASSERT_NE(minimap, nullptr);
    EXPECT_FLOAT_EQ(200.0f, minimap->height);
    EXPECT_NEAR(200.0f, minimap->GetTransform().Position().y, 1e-3f);

    ctx.Simulate(3.0f);
    ASSERT_NE(ReplayManager::instance, nullptr);
    ReplayManager::instance->StartReplay();
    ASSERT_EQ(RaceState::Replay, m.raceState);
    for (int k = 0; k < 100; ++k) {
        ctx.SimulateSingleStep();
        RaceCompetitor* watched = cameras->competitor.Get();
        ASSERT_NE(watched, nullptr);
        const int nearest = cameras->GetClosestTrackCameraAtDistance(watched->GetDistanceOnTrack());
        EXPECT_EQ(nearest, cameras->trackCameraIndex);
        for (std::size_t i = 0; i < cameras->trackCameras.size(); ++i)
            EXPECT_EQ(static_cast<int>(i) == nearest, cameras->trackCameras[i]->Enabled()) << i;
    }
    ReplayManager::instance->ExitReplay();
    Engine::Time::SetTimeScale(1.0f);
}

} // namespace
} // namespace LevelSceneTest
