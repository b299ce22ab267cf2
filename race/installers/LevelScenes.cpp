#include "race/installers/LevelScenes.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>
#include <memory>

#include "core/catalog/CatalogLoader.h"
#include "core/catalog/GameCategoryData.h"
#include "engine/content/ContentRegistry.h"
#include "engine/core/SceneBuilding.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/log/Debug.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/TimelinePlayer.h"
#include "engine/render/Timeline.h"
#include "platform/vehiclekit/CarController.h"
#include "platform/vehiclekit/KitCamera.h"
#include "race/AICompetitors.h"
#include "race/installers/GameInstaller.h"
#include "race/GridPositions.h"
#include "race/LevelLoader.h"
#include "race/installers/ParkingGameInstaller.h"
#include "race/RaceCompetitor.h"
#include "race/RaceManager.h"
#include "race/installers/RaceSceneServices.h"
#include "race/RaceTimeline.h"
#include "race/TriggerIdentifier.h"
#include "race/scene/TrackTriggers.h"
#include "race/ai/AiCarContrtoller.h"
#include "race/ai/AiCarFactory.h"
#include "race/ai/NitroItem.h"
#include "race/ai/NitroSystem.h"
#include "race/installers/PauseManager.h"
#include "race/hud/ButtonSound.h"
#include "race/hud/CompetitorNamePanel.h"
#include "race/hud/DriftPanel.h"
#include "race/hud/MinimapIcon.h"
#include "race/hud/MusicPlayer.h"
#include "race/hud/RaceHudBuilder.h"
#include "race/hud/RacePanel.h"
#include "race/hud/RacePanelManager.h"
#include "race/hud/RaceProgressBar.h"
#include "race/hud/RaceResultsPanel.h"
#include "race/hud/StartingGridPanel.h"
#include "race/hud/StatePanels.h"
#include "race/scene/GhostVehicleManager.h"
#include "race/scene/ReplayManager.h"
#include "engine/render/Material.h"
#include "race/scoring/CatchupManager.h"
#include "race/scoring/DriftPointManager.h"
#include "race/scoring/PlayerDataManager.h"
#include "race/scoring/RewardManager.h"
#include "race/scene/MobileControlsManager.h"
#include "race/scene/MobileInputManager.h"
#include "race/scene/StandardInputManager.h"
#include "platform/vehiclekit/KitSettings.h"
#include "race/track/TrackLayout.h"
#include "race/track/TrackNode.h"
#include "race/vehicle/ScreenFader.h"
#include "race/vehicle/TestTracks.h"
#include "race/vehicle/SceneObjectExtensions.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/render/AudioClip.h"
#include "engine/render/AudioMixer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "race/windows/AudioManager.h"
#include "race/windows/GrivoConnecter.h"
#include "race/windows/HudServiceAdapters.h"
#include "race/windows/RaceCamerasBuilder.h"
#include "race/windows/RaceFlowServices.h"
#include "race/windows/RaceWindowsBuilder.h"
#include "race/windows/RespawnSystem.h"
#include "engine/physics/Rigidbody.h"
#include "garage/PlayerBehaviour.h"
#include "race/windows/WorldStreamingLink.h"
#include "ui/GameWindowsManager.h"

using Client::GameMode;
using Engine::SceneObject;
using Engine::Vector3;

namespace {

constexpr int kGridSlots = 6;
constexpr int kIgnoreRaycastLayer = 2; // kept out of the cars' ground rays

using Engine::ActiveSceneScope;
using Engine::CreateInScene;

// Assets the race managers point at; they live for the program.
const AICompetitors& Identities() {
    static const AICompetitors identities{{{"Anna", {}, {}},
                                           {"Boris", {}, {}},
                                           {"Carla", {}, {}},
                                           {"Dmitri", {}, {}},
                                           {"Elena", {}, {}}}};
    return identities;
}

const AIDifficulty& Difficulty() {
    static const AIDifficulty difficulty{{0.6f, 0.3f, 0.4f, 0.1f, 0.9f},
                                         {0.8f, 0.25f, 0.5f, 0.25f, 1.0f},
                                         {1.0f, 0.2f, 0.6f, 0.4f, 1.1f}};
    return difficulty;
}

struct ModeRules {
    int laps = 1;
    int opponents = 3;
};

ModeRules RulesFor(GameMode mode) {
    switch (mode) {
    case GameMode::Circuit: return {3, 3};
    case GameMode::Elimination: return {3, 3};
    case GameMode::Duel: return {2, 1};
    case GameMode::PointToPoint: return {1, 3};
    case GameMode::TimeAttack:
    case GameMode::Drift: return {1, 0};
    default: return {1, 0};
    }
}

std::shared_ptr<Engine::Timeline> Timeline(std::string name, float duration, float at, std::string method,
                                                      SceneObject& receiver) {
    auto asset = std::make_shared<Engine::Timeline>();
    asset->Name = std::move(name);
    asset->Duration = duration;
    Engine::TimelineMarker marker;
    marker.Time = at;
    marker.Method = std::move(method);
    marker.Receiver = Engine::ObjectRef(&receiver);
    asset->Markers.push_back(std::move(marker));
    return asset;
}

RaceTimeline& Sequence(Engine::Scene& scene, std::string name, std::shared_ptr<const Engine::Timeline> asset) {
    SceneObject& go = CreateInScene(scene, std::move(name));
    auto& director = go.AddComponent<Engine::TimelinePlayer>();
    director.SetAsset(std::move(asset));
    director.SetWrapMode(Engine::TimelinePlayer::WrapMode::Hold);
    return go.AddComponent<RaceTimeline>();
}


// A slot behind the standard grid, for a larger field: two abreast, 8 m a row, back along the route,
// which bends behind the start of a loop.
std::pair<Vector3, Engine::Quaternion> SlotAlongRoute(const Client::TestTrack& track, int slot) {
    const std::vector<Vector3>& route = track.route;
    const std::size_t n = route.size();
    float back = 6.0f + 8.0f * static_cast<float>(slot / 2);
    std::size_t at = 0;
    for (std::size_t walked = 0; walked < n; ++walked) {
        const std::size_t before = (at + n - 1) % n;
        const Vector3 segment = route[at] - route[before];
        const float length = segment.Magnitude();
        if (length > 0.0f && back <= length) {
            const Vector3 forward = segment / length;
            const Vector3 right = Vector3::Cross(Vector3::up, forward);
            const Vector3 position = route[at] - forward * back + right * (slot % 2 == 0 ? -2.5f : 2.5f) +
                                     Vector3(0.0f, 0.6f, 0.0f);
            return {position, Engine::Quaternion::LookRotation(forward, Vector3::up)};
        }
        back -= length;
        at = before;
    }
    return Client::TestTracks::GridSlot(track, slot);
}

GridPositions& Grid(Engine::Scene& scene, const Client::TestTrack& track, int slots) {
    SceneObject& go = CreateInScene(scene, "StartingGrid");
    auto& grid = go.AddComponent<GridPositions>();
    for (int k = 0; k < slots; ++k) {
        auto [position, rotation] = k < kGridSlots || track.route.size() < 2 ? Client::TestTracks::GridSlot(track, k)
                                                                              : SlotAlongRoute(track, k);
        SceneObject& slot = CreateInScene(scene, "Slot", &go);
        slot.GetTransform().SetPositionAndRotation(position, rotation);
    }
    grid.UpdateGridPositionNames();
    return grid;
}


void Opponents(Engine::Scene& scene, const Client::TestTrack& track, RaceManager& manager, int count, int levelId) {
    SceneObject& holder = CreateInScene(scene, "AiCarTemplates");
    for (int k = 0; k < count; ++k) {
        Dorvex::AiCarSpec spec;
        spec.topSpeedFactor = 0.23f + 0.01f * static_cast<float>((k + levelId) % 3);
        spec.statsSeed = static_cast<std::uint32_t>(100 * levelId + k + 1);
        auto& driver = Dorvex::AiCarFactory::Create(scene.GetWorld(), "AiCar " + std::to_string(k), track.circuit,
                                                    {0.0f, 0.9f, 0.0f}, Engine::Quaternion::identity, spec);
        SceneObject& car = driver.GetSceneObject();
        Client::SceneObjectExtensions::ChangeColliderLayer(car, "Vehicle");
        car.SetActive(false); // a template: the race copies it onto the grid
        car.GetTransform().SetParent(&holder.GetTransform(), true);
        manager.aiVehicleList.emplace_back(&car.AddComponent<RaceCompetitor>());
    }
}

// The templates of what the race puts over its cars: a minimap marker on every car (the player's
// and the others'), a floating name panel (place, name, flag) over every computer car. Kept under
// an inactive holder, so only the copies run.
void MarkerTemplates(Engine::Scene& scene, RaceManager& manager) {
    SceneObject& holder = CreateInScene(scene, "MarkerTemplates");
    holder.SetActive(false);
    manager.playerMinimapIcon = &CreateInScene(scene, "PlayerMinimapIcon", &holder);
    manager.playerMinimapIcon->AddComponent<MinimapIcon>();
    manager.opponentMinimapIcon = &CreateInScene(scene, "OpponentMinimapIcon", &holder);
    manager.opponentMinimapIcon->AddComponent<MinimapIcon>();

    SceneObject& panelObject = CreateInScene(scene, "CompetitorNamePanel", &holder);
    auto& panel = panelObject.AddComponent<CompetitorNamePanel>();
    SceneObject& canvas = CreateInScene(scene, "Canvas", &panelObject);
    canvas.AddComponent<Engine::Canvas>();
    panel.positionText = &CreateInScene(scene, "Position", &canvas).AddComponent<Engine::Text>();
    panel.nameText = &CreateInScene(scene, "Name", &canvas).AddComponent<Engine::Text>();
    panel.countryImage = &CreateInScene(scene, "Flag", &canvas).AddComponent<Engine::Image>();
    manager.competitorNamePanel = &panelObject;
}

// The race's mix: a group per audio group of the race code and the two snapshots the audio
// manager switches between. One per scene, as the snapshots' transitions are the scene's.
std::shared_ptr<Engine::AudioMixer> RaceMixer(AudioManager& audio) {
    auto mixer = Engine::AudioMixer::Create(audio.audioMixerResource);
    for (const char* group : {"Vehicle", "Engine", "Tyre", "Collision", "UI", "Music"}) mixer->AddGroup(group);
    audio.defaultSnapshot = mixer->FindSnapshot("Snapshot");
    audio.gamePausedSnapshot = mixer->AddSnapshot("GamePaused");
    mixer->AddSnapshot(RaceCamerasBuilder::InteriorSnapshot);
    return mixer;
}

// The race's playlist, in list order from the first frame, on the mixer's music group; it pauses with
// the race.
void Music(Engine::Scene& scene) {
    static const std::vector<std::shared_ptr<const Engine::AudioClip>> playlist = {
        Engine::AudioClip::Create("Night Drive", 96.0f), Engine::AudioClip::Create("Steppe Run", 84.0f),
        Engine::AudioClip::Create("Redline", 105.0f)};
    auto& music = CreateInScene(scene, "MusicPlayer").AddComponent<MusicPlayer>();
    music.musicTracks = playlist;
    music.playOnAwake = true;
}

// A click on every button of the race displays and windows; the race scene's services connect the
// clicks to the audio manager.
void ClickSounds(Engine::Scene& scene) {
    static const std::shared_ptr<const Engine::AudioClip> click = Engine::AudioClip::Create("ButtonClick", 0.1f);
    for (Engine::Button* button : Engine::Object::FindAllInScene<Engine::Button>(true))
        if (&button->GetSceneObject().GetScene() == &scene && !button->GetComponent<ButtonSound>())
            button->GetSceneObject().AddComponent<ButtonSound>().sound = click;
}

// The nitro button with its gauge, the charge counter and one charge icon per tuning level, on the
// race panel: the player burns the charges from there.
void NitroWidget(Engine::Scene& scene, NitroSystem& nitro, SceneObject& racePanel) {
    constexpr int kMaxCharges = 5;
    SceneObject& widget = CreateInScene(scene, "Nitro", &racePanel);
    auto& item = widget.AddComponent<NitroItem>();
    item._button = &CreateInScene(scene, "NitroButton", &widget).AddComponent<Engine::Button>();
    item._fillImage = &CreateInScene(scene, "NitroFill", &widget).AddComponent<Engine::Image>();
    nitro._nitroItem = &item;
    nitro._nitroCountLabel = &CreateInScene(scene, "NitroCount", &widget).AddComponent<Engine::Text>();
    for (int k = 0; k < kMaxCharges; ++k) {
        SceneObject& icon = CreateInScene(scene, "NitroCharge " + std::to_string(k), &widget);
        icon.SetActive(false);
        nitro._nitrosInSpeedometer.emplace_back(&icon.AddComponent<Engine::Image>());
    }
}

// The scene's respawn service: a point at every node of the route, and a zone below the road that
// sends a player's car that fell through it back to the nearest point.
void Respawns(Engine::Scene& scene, const Client::TestTrack& track) {
    SceneObject& go = CreateInScene(scene, "RespawnSystem");
    go.SetLayer(kIgnoreRaycastLayer);
    go.GetTransform().SetPosition({0.0f, -30.0f, 0.0f});
    auto& zone = go.AddComponent<Engine::BoxCollider>();
    zone.SetIsTrigger(true);
    zone.SetSize({4000.0f, 10.0f, 4000.0f});
    auto& respawns = go.AddComponent<RespawnSystem>();
    SceneObject& points = CreateInScene(scene, "RespawnPoints", &go);
    for (std::size_t i = 0; i < track.route.size(); ++i) {
        SceneObject& point = CreateInScene(scene, "RespawnPoint " + std::to_string(i), &points);
        const Vector3 next = track.route[(i + 1) % track.route.size()] - track.route[i];
        point.GetTransform().SetPosition(track.route[i]);
        if (next.SqrMagnitude() > 0.0f)
            point.GetTransform().SetRotation(Engine::Quaternion::LookRotation(next.Normalized(), Vector3::up));
        respawns._respawnPoints.emplace_back(&point.GetTransform());
    }
    respawns.carOf = [](SceneObject& entered) -> std::optional<RespawnCar> {
        Engine::Rigidbody* body = entered.GetComponentInParent<Engine::Rigidbody>();
        PlayerBehaviour* behaviour = body ? body->GetComponent<PlayerBehaviour>() : nullptr;
        if (!behaviour) return std::nullopt;
        RespawnCar car;
        car.body = body;
        car.car = behaviour->GetComponent<Platform::VehicleKit::CarController>();
        car.isCarInGamemode = behaviour->IsCarInGameMode();
        return car;
    };
}

} // namespace

// The race triggers hang under one parent that puts them out of the cars' ground rays.
void LevelScenes::BuildLapLine(Engine::Scene& scene, const Client::TestTrack& track, const std::string& name) {
    if (track.route.size() < 2) return;
    SceneObject& triggers = CreateInScene(scene, "RaceTriggers");
    triggers.AddComponent<TrackTriggers>();
    SceneObject& line = CreateInScene(scene, name, &triggers);
    const Vector3 along = (track.route[1] - track.route[0]).Normalized();
    line.GetTransform().SetPositionAndRotation(track.route[0] + Vector3(0.0f, 1.0f, 0.0f),
                                               Engine::Quaternion::LookRotation(along, Vector3::up));
    auto& box = line.AddComponent<Engine::BoxCollider>();
    box.SetIsTrigger(true);
    box.SetSize({24.0f, 4.0f, 1.0f});
    line.AddComponent<TriggerIdentifier>().triggerType = TriggerType::FinishLine;
}

// The route of the computer drivers' autopilot (the player's car after its finish, the free ride's car).
void LevelScenes::BuildAutopilotLayout(Engine::Scene& scene, const Client::TestTrack& track) {
    SceneObject& go = CreateInScene(scene, "TrackLayout");
    auto& layout = go.AddComponent<TrackLayout>();
    for (const Vector3& at : track.route) {
        SceneObject& node = CreateInScene(scene, "Node", &go);
        node.GetTransform().SetPosition(at);
        auto& n = node.AddComponent<TrackNode>();
        n.leftWidth = n.rightWidth = 6.0f;
        n.targetSpeed = 60.0f;
        layout.nodes.emplace_back(&node.GetTransform());
    }
    layout.FixNodeRotation();
}

Client::TestTrack LevelScenes::BuildTrack(Engine::World& world, int levelId) {
    // Even levels on the oval, odd ones on the winding circuit.
    return levelId % 2 == 0 ? Client::TestTracks::BuildOval(world) : Client::TestTracks::BuildCircuit(world);
}

MobileSteerType LevelScenes::SteerTypeFor(Platform::VehicleKit::MobileControlMode mode) {
    switch (mode) {
    case Platform::VehicleKit::MobileControlMode::Tilt: return MobileSteerType::Tilt;
    case Platform::VehicleKit::MobileControlMode::SteeringWheel: return MobileSteerType::Wheel;
    case Platform::VehicleKit::MobileControlMode::TouchButtons:
    case Platform::VehicleKit::MobileControlMode::Joystick: break; // no stick layout: the buttons
    }
    return MobileSteerType::Touch;
}

RaceType LevelScenes::RaceTypeFor(GameMode mode) {
    switch (mode) {
    case GameMode::Circuit: return RaceType::Circuit;
    case GameMode::Elimination: return RaceType::Elimination;
    case GameMode::TimeAttack: return RaceType::TimeAttack;
    case GameMode::Duel: return RaceType::Duel;
    case GameMode::Drift: return RaceType::Drift;
    case GameMode::PointToPoint: return RaceType::PointToPoint;
    case GameMode::Test:
    case GameMode::Parking: return RaceType::Free;
    }
    return RaceType::Free;
}

void LevelScenes::BuildRaceLevel(Engine::Scene& scene, const Level& level, const Extras& extras) {
    Engine::World& world = scene.GetWorld();
    ActiveSceneScope active(scene);
    Engine::World::CreationBatch batch(world);

    Client::TestTracks::SetUpRaceLayers(world);
    const Client::TestTrack track = BuildTrack(world, level.LevelId);
    LevelScenes::BuildLapLine(scene, track, "FinishLine");
    ModeRules rules = RulesFor(level.Mode);
    if (level.Opponents >= 0) rules.opponents = level.Opponents;
    GridPositions& grid = Grid(scene, track, std::max(kGridSlots, rules.opponents + 1));
    LevelScenes::BuildAutopilotLayout(scene, track);
    Respawns(scene, track);

    // The race manager and its sequences.
    SceneObject& managerObject = CreateInScene(scene, "RaceManager");
    auto& manager = managerObject.AddComponent<RaceManager>();
    manager.raceType = level.Race ? *level.Race : RaceTypeFor(level.Mode);
    manager.lapCount = rules.laps;
    manager.opponentCount = rules.opponents;
    manager.standingStartGrid = &grid;
    manager.playerStartingPosition = StartingPosition::Last;
    // The pre-race window starts the countdown once the world is streamed in.
    manager.autoStartCountdownSequence = false;
    manager.aiCompetitors = &Identities();
    manager.aiDifficulty = &Difficulty();
    manager.aiDifficultyLevel = AIDifficultyLevel::Medium;
    manager.playerInformation.name = "Player";
    manager.timeAttackTargets = {60.0f, 75.0f, 90.0f};
    manager.driftTargets = {20000.0f, 10000.0f, 5000.0f};
    manager.random = Engine::RandomSource(static_cast<std::uint32_t>(1000 + level.LevelId));
    manager.finishingSequence =
        &Sequence(scene, "Finishing", Timeline("Finishing", 2.0f, 2.0f, "EnterPostRaceState", managerObject));
    Opponents(scene, track, manager, rules.opponents, level.LevelId);
    MarkerTemplates(scene, manager);
    // The racer profile follows the race's finish events and writes "savefile.dat".
    CreateInScene(scene, "PlayerDataManager").AddComponent<Client::PlayerDataManager>();
    // Its reward table: the currency and experience each of the first four places pays into the profile.
    CreateInScene(scene, "RewardManager").AddComponent<RewardManager>().rewards = {{1000, 100, {}, {}, {}},
                                                                        {600, 60, {}, {}, {}},
                                                                        {300, 30, {}, {}, {}},
                                                                        {100, 10, {}, {}, {}}};
    // Keeps the field together: the leader is slowed as the gap to the last car grows, by up to
    // 1.05 m/s² from a 100 m gap on (a lighter touch than the component's own 1.1: a twelve-car field
    // bunched that hard leaves a car off the road for good).
    CreateInScene(scene, "CatchupManager").AddComponent<CatchupManager>().catchupStrength = 0.05f;

    // Input, pause, audio and the replay.
    if (!InputManager::instance()) {
        // The race input of this scene (a service kept across loads would be the one read instead),
        // with its touch source on the same object.
        SceneObject& inputObject = CreateInScene(scene, "RaceInput");
        inputObject.AddComponent<MobileInputManager>();
        auto& input = inputObject.AddComponent<StandardInputManager>();
        input._dontDestroyOnLoad = false;
    }
    // The touch layout of the steering type the player chose in the settings.
    RaceHudBuilder::BuildTouchControls().steerType = SteerTypeFor(Platform::VehicleKit::KitSettings::ControlMode());
    auto& pause = CreateInScene(scene, "PauseManager").AddComponent<PauseManager>();
    auto& audio = CreateInScene(scene, "AudioManager").AddComponent<AudioManager>();
    audio.builtInMixer = RaceMixer(audio);
    Music(scene);
    auto& replay = CreateInScene(scene, "ReplayManager").AddComponent<ReplayManager>();
    replay.pause = &pause;
    // Beside the replay: in a time trial it drives a see-through copy of the player's car along the
    // best lap so far.
    static const std::shared_ptr<Engine::Material> ghostLook = [] {
        auto material = Engine::Material::Create("Transparent", "Ghost");
        material->SetColor("_Color", Engine::Color(0.6f, 0.8f, 1.0f, 0.25f));
        return material;
    }();
    auto& ghost = CreateInScene(scene, "GhostVehicleManager").AddComponent<GhostVehicleManager>();
    ghost.ghostMaterial = ghostLook;

    // Displays and windows.
    RacePanelManager& panels = RaceHudBuilder::BuildRacePanelManager();
    RacePanel& panel = *panels.racePanel;
    manager.racePanel = &panel;
    // The countdown starts the race and, at the same moment, puts an icon per car on the progress bar.
    {
        auto countdown = Timeline("Countdown", 4.0f, 3.0f, "StartRace", managerObject);
        if (auto* bar = panel.GetComponentInChildren<RaceProgressBar>(true)) {
            Engine::TimelineMarker icons;
            icons.Time = 3.0f;
            icons.Method = "CreateIcons";
            icons.Receiver = Engine::ObjectRef(&bar->GetSceneObject());
            countdown->Markers.push_back(std::move(icons));
        }
        manager.countdownSequence = &Sequence(scene, "Countdown", std::move(countdown));
    }
    // The driving display is part of the race panel: shown with the race, when the player's car is on
    // the grid to be found.
    RaceHudBuilder::BuildVehicleHUD(&panel.GetTransform());
    // The scene's fader: it reveals the view as the scene starts and again when a replay restarts.
    SceneObject& fade = CreateInScene(scene, "ScreenFader");
    fade.AddComponent<Engine::RectTransform>();
    fade.AddComponent<Engine::Image>().SetColor(Engine::Color(0.0f, 0.0f, 0.0f, 1.0f));
    fade.AddComponent<Kolvet::ScreenFader>();
    if (PausePanel* pausePanel = panels.pausePanel.Get()) pausePanel->pauseManager = &pause;
    // A drift race scores the player's drifts, on the race panel's drift panel.
    if (manager.raceType == RaceType::Drift) {
        auto& drift = CreateInScene(scene, "DriftPointManager").AddComponent<DriftPointManager>();
        drift.driftPanel = panel.GetComponentInChildren<DriftPanel>(true);
    }
    SceneObject& flowObject = CreateInScene(scene, "RaceFlowServices");
    auto& flow = flowObject.AddComponent<RaceFlowServices>();
    flow.raceManager = &manager;
    const RaceWindows windows = RaceWindowsBuilder::Build(&flow);
    flow.windowStack = windows.Stack;
    ClickSounds(scene);

    auto& services = CreateInScene(scene, "RaceSceneServices").AddComponent<RaceSceneServices>();
    services.raceManager = &manager;
    services.flow = &flow;
    services.racePanel = &panel;
    services.startingGrid = windows.StartingGrid;
    services.raceResults = windows.RaceResults;
    services.Wire();
    // The replay's mix follows the audio manager in charge, which may be another scene's.
    replay.audio = &services.Audio();
    // The race cameras watch every car put on the grid; the computer cars bring their camera positions.
    RaceCamerasBuilder::Build(track.route, &services.Audio());
    for (const auto& opponent : manager.aiVehicleList)
        if (opponent) RaceCamerasBuilder::AddCameraTargets(opponent->GetSceneObject());

    // The world streaming follows the player's car from its spawn; its readiness step starts the race.
    SceneObject& streaming = CreateInScene(scene, "GrivoConnecter");
    auto& link = streaming.AddComponent<WorldStreamingLink>();
    auto& connecter = streaming.AddComponent<GrivoConnecter>();
    connecter._grivoInitializer = &link;
    connecter._activeGrid = &link.Grid();
    connecter._proxyPlayerTransform = &CreateInScene(scene, "PlayerProxy").GetTransform();

    // The player's side: camera, nitro, level objects, installer.
    CreateInScene(scene, "PlayerCamera").AddComponent<Platform::VehicleKit::KitCamera>();
    auto& nitro = CreateInScene(scene, "NitroSystem").AddComponent<NitroSystem>();
    NitroWidget(scene, nitro, panel.GetSceneObject());
    SceneObject& levels = CreateInScene(scene, "Levels");
    auto& loader = levels.AddComponent<LevelLoader>();
    for (int k = 0; k < level.LevelCount; ++k) {
        SceneObject& dressing = CreateInScene(scene, "Level " + std::to_string(k), &levels);
        dressing.SetActive(false);
        loader.Levels.emplace_back(&dressing);
    }

    SceneObject& spawn = CreateInScene(scene, "PlayerSpawn");
    const auto [spawnPosition, spawnRotation] = Client::TestTracks::GridSlot(track, 0);
    spawn.GetTransform().SetPositionAndRotation(spawnPosition, spawnRotation);
    auto& installer = CreateInScene(scene, "GameInstaller").AddComponent<GameInstaller>();
    installer._spawnPosition = &spawn.GetTransform();
    installer._raceManager = &manager;
    installer._levelLoader = &loader;
    installer._nitroSystem = &nitro;
    if (extras) extras(scene, level, manager, installer);
}

void LevelScenes::BuildParking(Engine::Scene& scene, int levelCount) {
    Engine::World& world = scene.GetWorld();
    ActiveSceneScope active(scene);
    Engine::World::CreationBatch batch(world);
    const Client::TestTrack ground = Client::TestTracks::BuildOval(world);
    CreateInScene(scene, "PlayerCamera").AddComponent<Platform::VehicleKit::KitCamera>();
    auto& installer = CreateInScene(scene, "ParkingGameInstaller").AddComponent<ParkingGameInstaller>();
    SceneObject& spots = CreateInScene(scene, "ParkingSpots");
    // In a row across the infield, between the straights; the cars are parked facing +x.
    for (int k = 0; k < std::max(levelCount, 1); ++k) {
        SceneObject& spot = CreateInScene(scene, "Spot " + std::to_string(k), &spots);
        spot.GetTransform().SetPosition({-20.0f + 20.0f * static_cast<float>(k), 0.6f, 0.0f});
        installer._spawnPositions.emplace_back(&spot.GetTransform());
    }
}

int LevelScenes::Register(Engine::ContentRegistry& registry, const GameSubCategoryData& levels, Extras extras) {
    int registered = 0;
    for (const GameSubCategoryContainer& mode : levels.GameSubCategoryContainer) {
        for (const Client::LevelData& data : mode.LevelDatas) {
            if (!data.GameScene || data.GameScene->empty()) {
                Engine::Debug::LogWarning("[LevelScenes] A level of mode " + std::to_string(static_cast<int>(mode.GameMode)) +
                                          " has no scene key; skipped");
                continue;
            }
            Level level{*data.GameScene, mode.GameMode, data.LevelId, static_cast<int>(mode.LevelDatas.size())};
            if (mode.GameMode == GameMode::Parking) {
                // Every parking level's scene carries the spots of all of them; the installer picks one.
                registry.RegisterScene(level.SceneKey,
                                       [count = level.LevelCount](Engine::Scene& scene) { BuildParking(scene, count); });
                ++registered;
                continue;
            }
            registry.RegisterScene(level.SceneKey,
                                   [level, extras](Engine::Scene& scene) { BuildRaceLevel(scene, level, extras); });
            ++registered;
        }
    }
    registry.RegisterScene(ParkingScene, [](Engine::Scene& scene) { BuildParking(scene); });
    return registered;
}

int LevelScenes::Register(Engine::ContentRegistry& registry, const std::string& contentRoot, Extras extras) {
    std::string relative = "catalog/GameSubCategoryData.json";
    if (const auto* source = registry.FindDataAsset("GameSubCategoryData"); source && !source->RelativePath.empty())
        relative = source->RelativePath;
    std::string error;
    const std::optional<GameSubCategoryData> levels =
        CatalogLoader::LoadFile<GameSubCategoryData>(contentRoot + "/" + relative, &error);
    if (!levels) {
        Engine::Debug::LogError("[LevelScenes] The level catalogue could not be read: " + error);
        return Register(registry, GameSubCategoryData{}, std::move(extras));
    }
    return Register(registry, *levels, std::move(extras));
}
