// The arcade race scene as `vantor arcade --mode ...` loads it (the test car, the race ground and a
// track's description, fitted by the race links) raced from its own initialisation list: the start
// lights, the pause, the computer drivers' eyes and border push, the finished cars handed to their
// drivers, the engines fading on the sprint, and the car on the podium.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/lib/ArcadeRaceScene.h"
#include "arcade/SceneDescription.h"
#include "arcade/menus/core/Boot.h"
#include "arcade/menus/core/Data.h"
#include "arcade/menus/core/GameMode.h"
#include "arcade/menus/core/Pause.h"
#include "arcade/menus/pages/Pages.h"
#include "arcade/menus/pages/TitleAnimations.h"
#include "arcade/menus/results/Leaderboard.h"
#include "arcade/menus/results/RaceEndPages.h"
#include "arcade/menus/select/PreviewTrack.h"
#include "arcade/menus/core/LanguageManager.h"
#include "arcade/menus/results/RewardFeedback.h"
#include "arcade/race/ai/CarAI.h"
#include "arcade/race/ai/PathObstacle.h"
#include "arcade/race/ai/PredictNextPosition.h"
#include "arcade/race/flow/Countdown.h"
#include "arcade/race/flow/RaceEnd.h"
#include "arcade/race/flow/RaceFlowLinks.h"
#include "arcade/race/flow/SceneStepsManager.h"
#include "arcade/race/hud/LapCounter.h"
#include "arcade/race/track/Path.h"
#include "arcade/race/track/TrackMarkers.h"
#include "arcade/race/track/VehiclePathFollow.h"
#include "arcade/race/track/Path.h"
#include "arcade/race/hud/RaceComponents.h"
#include "arcade/race/world/LightOpti.h"
#include "arcade/vehicles/VehiclesSide.h"
#include "arcade/vehicles/audio/MusicPlayers.h"
#include "arcade/vehicles/car/CarController.h"
#include "arcade/vehicles/car/CarRespawn.h"
#include "arcade/vehicles/effects/Dashboard.h"
#include "engine/core/MethodRegistry.h"
#include "engine/ui/CanvasGroup.h"
#include "arcade/vehicles/audio/AudioCarEngine.h"
#include "arcade/vehicles/car/CarBodyEffects.h"
#include "arcade/vehicles/car/CarState.h"
#include "arcade/vehicles/car/RaceLinks.h"
#include "arcade/vehicles/car/VehicleDamage.h"
#include "arcade/vehicles/car/VehicleInfo.h"
#include "arcade/vehicles/input/VehicleSpawning.h"
#include "engine/core/LayerMask.h"
#include "engine/core/MainLoop.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/input/InputSource.h"
#include "engine/math/Random.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsScene.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "arcade/race/hud/RaceInterface.h"
#include "arcade/vehicles/audio/DetectVelocityVariation.h"
#include "arcade/vehicles/camera/CameraEffects.h"
#include "arcade/vehicles/camera/ChaseCamera.h"
#include "engine/render/Camera.h"
#include "arcade/vehicles/effects/VehicleFlags.h"
#include "engine/ui/Image.h"
#include "engine/io/Preferences.h"
#include "engine/render/ReflectionProbe.h"

namespace {

constexpr double kFrame = 1.0 / 60.0;

// The four race tracks of the menu, each a scene description of its own.
constexpr const char* kEveryTrack[] = {"ArcadeCircuit", "ArcadeSprint", "DesertLoop", "HarbourRun"};

class RaceScene {
public:
    explicit RaceScene(const std::string& track, int cars = 8) {
        Arcade::RaceLinks::Reset();
        Arcade::RaceFlowLinks::Reset();
        Engine::Random::InitState(0);
        Engine::LayerMask::ResetLayerNames();
        Engine::PhysicsScene::Install(loop);
        // What the menu's persistent root gives a race: the data, the selection and the menu gate.
        Arcade::BuildSceneFromText(R"({"objects":[{"name":"Data","components":[{"type":"DataRef"},
            {"type":"InfoRememberMainMenuSelection","HowManyPlayer":1,"currentGameMode":0},{"type":"GameModeGlobal"},
            {"type":"InfoPlayerKQ","pageCustomPartInProcess":false}]}]})",
                                   world);
        Arcade::InfoRememberMainMenuSelection::Selection().HowManyPlayer = 1;
        Arcade::InfoRememberMainMenuSelection::Selection().currentGameMode = 0;
        Arcade::DataRef::instance->arcadeModeData.howManyVehicleByRace = cars;
        std::string error;
        built = Vantor::BuildArcadeRaceScene(VANTOR_SOURCE_DIR "/content", track, world.ActiveScene(), error);
        EXPECT_TRUE(built) << error;
        if (!built) return;
        Vantor::WireArcadeRace(world);
        loop.Step(kFrame);
        counter = Arcade::LapCounterAndPosition::instance.Get();
        steps = Arcade::SceneStepsManager::instance.Get();
        auto* init = Arcade::SceneInitList::current.Get();
        EXPECT_TRUE(counter && steps && init);
        if (!counter || !steps || !init) return;
        counter->howManyLapsInTheCurrentRace = 1;
        hands.scriptedPause = false;
        init->StartInitRun(*init);
    }
    ~RaceScene() {
        Engine::Time::SetTimeScale(1.0f);
        Arcade::RaceLinks::Reset();
        Arcade::RaceFlowLinks::Reset();
    }

    void Frame() {
        hands.BeforeFrame(world);
        loop.Step(kFrame);
    }
    // Frames until `done` holds; false when it does not within `seconds` of frames.
    bool RunUntil(const std::function<bool()>& done, double seconds = 240.0) {
        for (long frames = static_cast<long>(seconds / kFrame); frames > 0; --frames) {
            if (done()) return true;
            Frame();
        }
        return done();
    }
    bool Released() const {
        const auto* pause = Arcade::PauseManager::instance.Get();
        return pause && pause->isPauseModeEnable;
    }
    bool PlayerHome() const { return counter && !counter->posList.empty() && counter->posList[0].IsRaceComplete; }
    std::vector<Arcade::VehicleInfo*> Cars() const {
        std::vector<Arcade::VehicleInfo*> cars;
        if (auto* spawner = Arcade::VehiclesRef::instance.Get())
            for (const auto& info : spawner->listVehicles) cars.push_back(info.Get());
        return cars;
    }

    const Arcade::ScopedVehicleSide vehicleSide;
    Engine::MainLoop loop;
    Engine::World& world = loop.GetWorld();
    Engine::InputSource input{loop};
    Vantor::ArcadeRaceHands hands;
    bool built = false;
    Arcade::LapCounterAndPosition* counter = nullptr;
    Arcade::SceneStepsManager* steps = nullptr;
};

std::string Lamps() {
    std::string shown;
    for (Arcade::StartLight* light : Engine::Object::FindAllInScene<Arcade::StartLight>())
        for (int c = 0; c < light->GetTransform().ChildCount(); ++c) {
            auto* renderer = light->GetTransform().GetChild(c)->GetSceneObject().GetComponent<Engine::MeshRenderer>();
            auto material = renderer ? renderer->GetMaterial() : nullptr;
            const Engine::Color e = material && material->HasProperty("_EmissionColor") ? material->GetColor("_EmissionColor") : Engine::Color();
            shown += std::string(shown.empty() ? "" : " ") + (e.r > 0.3f ? "red" : e.g > 0.15f ? "green" : "off");
        }
    return shown;
}

TEST(ArcadeRaceScene, TheStartLightsTurnRedOneByOneWithTheCountdownAndGreenAtGo) {
    RaceScene race("ArcadeCircuit");
    ASSERT_TRUE(race.built);
    std::vector<std::string> seen;
    ASSERT_TRUE(race.RunUntil([&] {
        const std::string now = Lamps();
        if (!now.empty() && (seen.empty() || seen.back() != now)) seen.push_back(now);
        return race.Released();
    }));
    EXPECT_EQ(seen, (std::vector<std::string>{"off off off", "red off off", "red red off", "red red red", "green green green"}));
}

TEST(ArcadeRaceScene, ThePauseButtonAndEscapePauseAndResumeTheRaceOnItsPausePageOnlyOnceReleased) {
    RaceScene race("ArcadeCircuit");
    ASSERT_TRUE(race.built);
    auto* pause = Arcade::PauseManager::instance.Get();
    ASSERT_TRUE(pause);
    // During the countdown the gate is closed: a press changes nothing.
    ASSERT_TRUE(race.RunUntil([&] { return Arcade::Countdown::instance && !Arcade::Countdown::instance->b_IsCountdownEnded; }));
    race.input.PressKey(Engine::KeyCode::P);
    race.Frame();
    race.input.ReleaseKey(Engine::KeyCode::P);
    race.Frame();
    EXPECT_FALSE(pause->Bool_IsGamePaused);
    // Released, the pause button pauses: time stands still on the pause page.
    ASSERT_TRUE(race.RunUntil([&] { return race.Released(); }));
    race.RunUntil([] { return false; }, 3.0);
    race.input.PressKey(Engine::KeyCode::P);
    race.Frame();
    race.input.ReleaseKey(Engine::KeyCode::P);
    race.RunUntil([] { return false; }, 0.5);
    auto* pages = Arcade::CanvasMainMenuManager::instance.Get();
    ASSERT_TRUE(pages);
    EXPECT_TRUE(pause->Bool_IsGamePaused);
    EXPECT_EQ(Engine::Time::timeScale(), 0.0f);
    EXPECT_EQ(pages->currentSelectedPage, pages->menuPageInGameplayScene);
    const float clock = race.counter->posList[0].globalTime;
    race.RunUntil([] { return false; }, 1.0);
    EXPECT_EQ(race.counter->posList[0].globalTime, clock);
    // Escape resumes it, on the race page.
    race.input.PressKey(Engine::KeyCode::Escape);
    race.Frame();
    race.input.ReleaseKey(Engine::KeyCode::Escape);
    race.RunUntil([] { return false; }, 0.5);
    EXPECT_FALSE(pause->Bool_IsGamePaused);
    EXPECT_EQ(Engine::Time::timeScale(), 1.0f);
    EXPECT_EQ(pages->currentSelectedPage, pages->gamePageInGameplayScene);
    EXPECT_GT(race.counter->posList[0].globalTime, clock);
}

TEST(ArcadeRaceScene, EveryComputerCarSeesTheCarsAheadAndOneBrakesHardBehindAnother) {
    RaceScene race("ArcadeCircuit");
    ASSERT_TRUE(race.built);
    ASSERT_TRUE(race.RunUntil([&] { return race.Released(); }));
    const auto cars = race.Cars();
    ASSERT_EQ(cars.size(), 8u);
    for (Arcade::VehicleInfo* car : cars) {
        ASSERT_TRUE(car);
        const auto* ai = car->GetComponent<Arcade::CarAI>();
        ASSERT_TRUE(ai);
        ASSERT_TRUE(ai->detectCarAhead && ai->detectCarAltPath) << car->GetSceneObject().Name();
        EXPECT_EQ(ai->detectCarAhead->cases, 1);
        EXPECT_EQ(ai->detectCarAltPath->cases, 0);
        // The push away from a border, one per front corner, on every car.
        EXPECT_EQ(car->GetSceneObject().GetComponentsInChildren<Arcade::AutoTurn>(true).size(), 2u);
    }
    // The overtaking manager of the track takes the race's drivers once the vehicles stand.
    race.Frame();
    auto* overtaking = Arcade::AIsOvertakeManager::instance.Get();
    ASSERT_TRUE(overtaking);
    EXPECT_TRUE(overtaking->isInitDone);
    EXPECT_EQ(overtaking->carAIList.size(), 8u);
    bool braked = false;
    race.RunUntil([&] {
        for (std::size_t i = 1; i < cars.size() && !braked; ++i) {
            const auto* ai = cars[i]->GetComponent<Arcade::CarAI>();
            braked = ai->detectCarAhead->isCarAhead && ai->acceleration <= -2.0f;
        }
        return braked || race.PlayerHome();
    });
    EXPECT_TRUE(braked);
}

TEST(ArcadeRaceScene, AFinishedCarIsDrivenOnAroundTheCircuitAndItsEngineKeepsSounding) {
    RaceScene race("ArcadeCircuit");
    ASSERT_TRUE(race.built);
    ASSERT_TRUE(race.RunUntil([&] { return race.PlayerHome(); }));
    Arcade::VehicleInfo* player = race.Cars()[0];
    const auto* state = player->GetComponent<Arcade::CarState>();
    ASSERT_TRUE(race.RunUntil([&] { return state->carPlayerType == Arcade::CarState::CarPlayerType::AI; }, 1.0));
    race.RunUntil([] { return false; }, 1.0);
    // Driven on, not held still.
    EXPECT_GT(player->GetComponent<Engine::Rigidbody>()->Velocity().Magnitude(), 5.0f);
    EXPECT_GT(player->GetTransform().Position().y, -500.0f);
    EXPECT_EQ(player->GetComponent<Arcade::AudioCarEngine>()->audioFadeOffset, 1.0f);
}

TEST(ArcadeRaceScene, OnTheSprintAFinishedCarIsParkedOffTheTrackAndTheEnginesFade) {
    RaceScene race("ArcadeSprint");
    ASSERT_TRUE(race.built);
    ASSERT_TRUE(race.RunUntil([&] { return race.PlayerHome(); }));
    const auto cars = race.Cars();
    bool parked = false;
    race.RunUntil([&] {
        for (Arcade::VehicleInfo* car : cars) parked = parked || car->GetTransform().Position().y < -500.0f;
        return parked;
    }, 20.0);
    EXPECT_TRUE(parked);
    EXPECT_EQ(cars[0]->GetComponent<Arcade::AudioCarEngine>()->audioFadeOffset, 0.0f);
}

TEST(ArcadeRaceScene, ThePlayersCarGoesOnThePodiumWithItsSkidMarksStoppedBeforeTheResultPage) {
    RaceScene race("ArcadeCircuit");
    ASSERT_TRUE(race.built);
    ASSERT_TRUE(race.RunUntil([&] { return race.PlayerHome(); }));
    Arcade::GrpPodiumTag* podium = nullptr;
    for (Arcade::GrpPodiumTag* tag : Engine::Object::FindAllInScene<Arcade::GrpPodiumTag>(true))
        if (tag->id == 0) podium = tag;
    ASSERT_TRUE(podium && podium->playerOne);
    Arcade::VehicleInfo* player = race.Cars()[0];
    auto* pages = Arcade::CanvasMainMenuManager::instance.Get();
    ASSERT_TRUE(race.RunUntil([&] { return pages->currentSelectedPage == 14; }, 20.0));
    Engine::Vector3 gap = player->GetTransform().Position() - podium->playerOne->GetTransform().Position();
    gap.y = 0.0f;
    EXPECT_LT(gap.Magnitude(), 0.25f); // standing on its spot, settled on its springs
    EXPECT_FALSE(player->GetComponent<Arcade::CarSkidmark>()->isSkidmarkAllowed);
    EXPECT_EQ(player->GetComponent<Arcade::CarState>()->carPlayerType, Arcade::CarState::CarPlayerType::Human);
}

} // namespace

namespace {

TEST(ArcadeRaceScene, TheRespawnScreensExhaustSmokeCockpitWheelAmbienceStandsZoneAndWindmillArePlaced) {
    RaceScene race("ArcadeCircuit");
    ASSERT_TRUE(race.built);
    // The stands' zone: a trigger volume that quietens the ambience while a character is inside.
    Engine::SceneObject* zoneObj = Engine::SceneObject::Find("StandsZone");
    ASSERT_TRUE(zoneObj);
    auto* zone = zoneObj->GetComponent<Arcade::KQZoneDetection>();
    ASSERT_TRUE(zone);
    EXPECT_EQ(zone->ActionOnColliderEnter.size(), 1u);
    EXPECT_EQ(zone->ActionOnColliderExit.size(), 1u);
    // One black panel per player's screen, clear until a respawn.
    int screens = 0;
    for (Arcade::RespawnScreen* screen : Engine::Object::FindAllInScene<Arcade::RespawnScreen>(true)) {
        ++screens;
        ASSERT_TRUE(screen->canvasGroup);
        EXPECT_EQ(screen->canvasGroup->Alpha(), 0.0f);
    }
    EXPECT_EQ(screens, 2);
    EXPECT_TRUE(Arcade::AmbianceManager::instance);
    Engine::SceneObject* blades = Engine::SceneObject::Find("WindmillBlades");
    ASSERT_TRUE(blades && blades->GetComponent<Arcade::ObjectRotation>());
    const Engine::Quaternion before = blades->GetTransform().LocalRotation();
    ASSERT_TRUE(race.RunUntil([&] { return race.Released(); }));
    EXPECT_LT(Engine::Quaternion::Dot(before, blades->GetTransform().LocalRotation()), 0.9999f);
    Arcade::VehicleInfo* player = race.Cars()[0];
    for (Arcade::VehicleInfo* car : race.Cars()) {
        auto* smoke = car->GetSceneObject().GetComponentInChildren<Arcade::Smoke>(true);
        ASSERT_TRUE(smoke);
        EXPECT_TRUE(smoke->ps);
        ASSERT_TRUE(smoke->carController);
        EXPECT_EQ(smoke->carController.Get(), car->GetComponent<Arcade::CarController>());
    }
    // The player's cockpit wheel turns with the steering.
    auto* wheel = player->GetSceneObject().GetComponentInChildren<Arcade::SteeringWheel>(true);
    ASSERT_TRUE(wheel && wheel->carState && wheel->steeringWheel);
    bool turned = false;
    race.RunUntil([&] {
        turned = Engine::Quaternion::Dot(wheel->steeringWheel->Rotation(), wheel->steeringWheelRef01->Rotation()) < 0.99f;
        return turned;
    }, 60.0);
    EXPECT_TRUE(turned);
}

} // namespace

namespace {

TEST(ArcadeRaceScene, TheResultPagesCarryTheCelebrationsTheTimeTrialOpeningAndTheWaitForTheNextRace) {
    RaceScene race("ArcadeSprint");
    ASSERT_TRUE(race.built);
    // One celebration per player, raised by the car's finish.
    std::vector<int> players;
    for (Arcade::Congratulation* cheer : Engine::Object::FindAllInScene<Arcade::Congratulation>(true)) {
        players.push_back(cheer->playerID);
        EXPECT_FALSE(cheer->CongratulationEvents.empty());
    }
    std::sort(players.begin(), players.end());
    EXPECT_EQ(players, (std::vector<int>{0, 1}));
    EXPECT_TRUE(Arcade::RaceLinks::Current().congratulate);
    // The time-trial panel opens in stages; the name entry hands over to its second stage.
    auto* entry = Engine::Object::FindInScene<Arcade::LeaderboardSaveName>(true);
    ASSERT_TRUE(entry);
    ASSERT_TRUE(entry->tOpening);
    EXPECT_TRUE(entry->tOpening->rectGrp && entry->tOpening->btnPlayAgain);
    // Before the championship's next race any key starts it, from a wait that shows with the page.
    auto* wait = Engine::Object::FindInScene<Arcade::PressAnyKey>(true);
    ASSERT_TRUE(wait);
    EXPECT_FALSE(wait->GetSceneObject().ActiveInHierarchy());
    EXPECT_EQ(wait->loadNextTrack.size(), 1u);
}

} // namespace

namespace {

// Mode five's sequence: the scene's mode-five objects come on and the countdown's squares go.
TEST(ArcadeRaceScene, ModeFiveShowsItsObjectsAndHidesTheCountdown) {
    RaceScene race("ArcadeCircuit");
    ASSERT_TRUE(race.built);
    Engine::SceneObject* objects = nullptr;
    for (Arcade::ModeFiveTag* tag : Engine::Object::FindAllInScene<Arcade::ModeFiveTag>(true)) objects = &tag->GetSceneObject();
    ASSERT_TRUE(objects);
    EXPECT_FALSE(objects->ActiveSelf());
    race.steps->NextStep(5, 0);
    race.Frame();
    EXPECT_TRUE(objects->ActiveSelf());
    Engine::SceneObject* square = Engine::SceneObject::Find("P1_Countdown");
    ASSERT_TRUE(square == nullptr || !square->ActiveInHierarchy());
}

// The result step fades every car's own sources as the mixer's engine level falls.
TEST(ArcadeRaceScene, TheRaceCompleteStepsFadeTheCarsSourcesAndTheEngineLevel) {
    RaceScene race("ArcadeCircuit");
    ASSERT_TRUE(race.built);
    for (const auto& seq : race.steps->SceneStepsList) {
        if (seq.SceneStepsMultiList.empty() || seq.sName == "Mode five") continue;
        std::vector<std::string> ops;
        for (const auto& e : seq.SceneStepsMultiList.back().methodsList) ops.push_back(e.methodInfoName);
        EXPECT_NE(std::find(ops.begin(), ops.end(), "FadeOutVehiclesAudioSources"), ops.end()) << seq.sName;
        EXPECT_NE(std::find(ops.begin(), ops.end(), "FadeOutAudioMixerCarEngine"), ops.end()) << seq.sName;
    }
}

} // namespace

namespace {

// Every car's path follower reads the turn profile of the ground its car is on: the car counts its
// wheels by road type, the profiles follow the entries of the surface table, so the follower takes
// the entry of that road type (on the race's asphalt floor the table's first, not its second; on the
// circuit's dirt alternative the dirt's).
TEST(ArcadeRaceScene, ACarOffTheAsphaltTakesThatSurfacesProfile) {
    RaceScene race("ArcadeCircuit");
    ASSERT_TRUE(race.built);
    ASSERT_TRUE(race.RunUntil([&] { return race.Released(); }));
    race.RunUntil([] { return false; }, 1.0);
    const Arcade::Path* path = Arcade::PathRef::instance ? Arcade::PathRef::instance->Track.Get() : nullptr;
    ASSERT_TRUE(path && path->surfaceData);
    const auto& table = path->surfaceData->surfaceList;
    ASSERT_GT(table.size(), 1u);
    ASSERT_EQ(table[0].roadType, Arcade::RoadType::Asphalt);
    int checked = 0;
    for (Arcade::VehicleInfo* car : race.Cars()) {
        auto* controller = car->GetComponent<Arcade::CarController>();
        const auto* follow = car->GetComponent<Arcade::VehiclePathFollow>();
        ASSERT_TRUE(controller && follow);
        ASSERT_EQ(controller->surfaceData.Get(), path->surfaceData.Get()) << "one table for the cars and the path";
        ASSERT_EQ(controller->mostUseSurface, static_cast<int>(Arcade::RoadType::Asphalt)) << "the race's floor is asphalt";
        ASSERT_GE(follow->mostUseSurface, 0);
        ASSERT_LT(follow->mostUseSurface, static_cast<int>(table.size()));
        EXPECT_EQ(table[static_cast<std::size_t>(follow->mostUseSurface)].roadType, Arcade::RoadType::Asphalt)
            << "car " << checked << " reads the profile of " << Arcade::RoadTypeName(table[static_cast<std::size_t>(follow->mostUseSurface)].roadType);
        EXPECT_FLOAT_EQ(follow->gripAmountDependingSurface, controller->gripAmountDependingSurface);
        // The driver's speed limit and surface boost read the same entry: full grip, no boost.
        if (const auto* driver = car->GetComponent<Arcade::CarAI>(); driver && driver->carListID >= driver->howManyPlayerInTheRace) {
            EXPECT_FLOAT_EQ(driver->Grip(), table[0].gripAmount) << "car " << checked;
            EXPECT_FLOAT_EQ(driver->extraBoostDependingSurface, 0.0f) << "car " << checked;
        }
        ++checked;
    }
    EXPECT_EQ(checked, 8);
    // The circuit's dirt alternative is dirt under the wheels: a car there reads the dirt's profile.
    Arcade::CarController* offRoad = nullptr;
    ASSERT_TRUE(race.RunUntil([&] {
        for (Arcade::VehicleInfo* car : race.Cars())
            if (auto* c = car->GetComponent<Arcade::CarController>(); c && c->mostUseSurface == static_cast<int>(Arcade::RoadType::Dirt)) offRoad = c;
        return offRoad != nullptr;
    }, 60.0)) << "no car drove the dirt road";
    race.RunUntil([] { return false; }, 5.0 / 60.0);
    ASSERT_EQ(offRoad->mostUseSurface, static_cast<int>(Arcade::RoadType::Dirt));
    const auto* follow = offRoad->GetComponent<Arcade::VehiclePathFollow>();
    ASSERT_TRUE(follow);
    EXPECT_EQ(table[static_cast<std::size_t>(follow->mostUseSurface)].roadType, Arcade::RoadType::Dirt);
    // The car's grip eases toward the ground's every frame; the follower reads it one frame in four.
    EXPECT_NEAR(follow->gripAmountDependingSurface, offRoad->gripAmountDependingSurface, 0.05f);
    EXPECT_LT(follow->gripAmountDependingSurface, 0.9f);
    if (const auto* driver = offRoad->GetComponent<Arcade::CarAI>()) {
        EXPECT_FLOAT_EQ(driver->Grip(), table[1].gripAmount);
    }
}

} // namespace

namespace {

// The track preview plays between the engines and the countdown.
TEST(ArcadeRaceScene, TheTrackPreviewShowsTheTracksNameBeforeTheCountdown) {
    RaceScene race("ArcadeCircuit");
    ASSERT_TRUE(race.built);
    ASSERT_EQ(Engine::Object::FindAllInScene<Arcade::PreviewTrackSystem>().size(), 1u);
    const auto& steps = race.steps->SceneStepsList[0].b_StepName;
    const auto preview = std::find(steps.begin(), steps.end(), "Track preview");
    ASSERT_NE(preview, steps.end());
    const int previewStep = static_cast<int>(preview - steps.begin());
    EXPECT_EQ(steps[static_cast<std::size_t>(previewStep + 1)], "Countdown");
    ASSERT_TRUE(race.RunUntil([&] { return Arcade::Countdown::instance && !Arcade::Countdown::instance->b_IsCountdownEnded; }, 30.0));
    EXPECT_GT(race.steps->currentStep, previewStep);
    Engine::SceneObject* title = Engine::SceneObject::Find("PreviewTitle");
    ASSERT_TRUE(title);
    const auto* global = Arcade::GameModeGlobal::instance.Get();
    ASSERT_TRUE(global);
    EXPECT_EQ(title->GetComponent<Arcade::CurrentText>()->Shown(), const_cast<Arcade::GameModeGlobal*>(global)->NameOfTheTrackDependingGameMode());
}

} // namespace

namespace {

// The lamps by the track start once the cars stand on the grid, see every car, and light up as a
// car comes near: in the race itself, not only where a run's script starts them.
TEST(ArcadeRaceScene, TheTracksLampsStartWithTheCarsOnTheGridAndLightUpAsACarPasses) {
    for (const auto& [track, lamps] : std::vector<std::pair<std::string, int>>{{"ArcadeCircuit", 3}, {"ArcadeSprint", 2}, {"DesertLoop", 4}, {"HarbourRun", 3}}) {
        RaceScene race(track);
        ASSERT_TRUE(race.built) << track;
        auto* init = Engine::Object::FindInScene<Arcade::KQLightOptiInit>();
        ASSERT_TRUE(init) << track;
        ASSERT_TRUE(race.RunUntil([&] { return race.Released(); })) << track;
        race.RunUntil([] { return false; }, 0.5);
        EXPECT_EQ(init->lampsStarted, lamps) << track;
        bool lit = false;
        for (Arcade::KQLightOpti* lamp : Engine::Object::FindAllInScene<Arcade::KQLightOpti>())
            EXPECT_EQ(lamp->targetsList.size(), race.Cars().size()) << track << " " << lamp->GetSceneObject().Name();
        race.RunUntil([&] {
            for (Arcade::KQLightOpti* lamp : Engine::Object::FindAllInScene<Arcade::KQLightOpti>()) lit = lit || lamp->isLightEnable;
            return lit || race.PlayerHome();
        });
        EXPECT_TRUE(lit) << track;
    }
}

} // namespace

namespace {

// The danger map round the obstacle markers is part of the race scene as built: there before the
// cars take it at their start, over every route of the track, the circuit's rock marked on it.
TEST(ArcadeRaceScene, TheDangerMapIsBuiltWithTheSceneAndEveryComputerDriverReadsIt) {
    RaceScene race("ArcadeCircuit");
    ASSERT_TRUE(race.built);
    Arcade::PathObstacle* map = Arcade::PathObstacle::instance.Get();
    ASSERT_TRUE(map);
    ASSERT_TRUE(race.RunUntil([&] { return race.Released(); }));
    EXPECT_TRUE(map->IsInitDone);
    EXPECT_TRUE(map->isProcessDone);
    const auto* ref = Arcade::PathRef::instance.Get();
    ASSERT_TRUE(ref && ref->Track);
    EXPECT_EQ(map->dangerListByPath.size(), ref->Track->allPathList.size());
    ASSERT_EQ(map->ObstacleList.size(), 1u);
    EXPECT_EQ(map->ObstacleList[0].obstaclePos->GetSceneObject().Name(), "Rock");
    for (Arcade::VehicleInfo* car : race.Cars()) EXPECT_EQ(car->GetComponent<Arcade::CarAI>()->PathObs.Get(), map) << car->GetSceneObject().Name();
    EXPECT_EQ(Engine::Object::FindAllInScene<Arcade::PathObstacle>().size(), 1u);
}

} // namespace

namespace {

// A computer car passing another pulls out by twice its own width inside the circuit's overtaking
// zone (a zone to the right), instead of running on along the line into the car it passes.
TEST(ArcadeRaceScene, AnOvertakingComputerCarPullsOutByTwiceItsWidthInTheZone) {
    RaceScene race("ArcadeCircuit");
    ASSERT_TRUE(race.built);
    ASSERT_TRUE(race.RunUntil([&] { return race.Released(); }));
    const auto cars = race.Cars();
    for (Arcade::VehicleInfo* car : cars) {
        const auto* ai = car->GetComponent<Arcade::CarAI>();
        const Engine::BoxCollider* hull = nullptr;
        for (const auto* box : car->GetComponentsInChildren<Engine::BoxCollider>(true))
            if (!hull && !box->IsTrigger()) hull = box;
        ASSERT_TRUE(ai && hull);
        EXPECT_FLOAT_EQ(ai->overtakeOffsetPath, 2.0f * hull->Size().x) << car->GetSceneObject().Name();
    }
    bool pulledOut = false;
    race.RunUntil([&] {
        for (std::size_t i = 1; i < cars.size() && !pulledOut; ++i) {
            const auto* ai = cars[i]->GetComponent<Arcade::CarAI>();
            const auto* follow = cars[i]->GetComponent<Arcade::VehiclePathFollow>();
            pulledOut = ai->overtakeOffsetPath > 0.0f && ai->IsStartPhaseDone && ai->aiState == Arcade::CarAI::CarAiState::Overtake &&
                        ai->overtakeZone == static_cast<int>(Arcade::Overtake::Right) &&
                        follow->offsetAIPos.x - follow->randomize == ai->overtakeOffsetPath;
        }
        return pulledOut || race.PlayerHome();
    });
    EXPECT_TRUE(pulledOut);
}

// The player's respawn key in a race: the screen fades, the car is put back on the path where the
// lap counter last had it, facing along it, and drives on as a ghost.
TEST(ArcadeRaceScene, ThePlayersRespawnKeyPutsTheCarBackOnThePathAsAGhost) {
    RaceScene race("ArcadeCircuit");
    ASSERT_TRUE(race.built);
    ASSERT_TRUE(race.RunUntil([&] { return race.Released(); }));
    Arcade::VehicleInfo* player = race.Cars()[0];
    auto* car = player->GetComponent<Arcade::CarController>();
    auto* respawn = player->GetComponent<Arcade::CarRespawnV>();
    auto* damage = player->GetComponent<Arcade::VehicleDamage>();
    const auto* follow = player->GetComponent<Arcade::VehiclePathFollow>();
    ASSERT_TRUE(car && respawn && damage && follow && follow->Track);
    int explosions = 0;
    damage->VehicleExplosionAction.Add([&explosions] { ++explosions; });
    // Crossing the start line is no limit zone.
    ASSERT_TRUE(race.RunUntil([&] { return race.counter->posList[0].globalTime > 6.0f; }));
    EXPECT_GE(race.counter->posList[0].howLapDone, 1);
    EXPECT_EQ(explosions, 0);
    EXPECT_TRUE(respawn->isManualRespawnAllowed);
    race.input.PressKey(Engine::KeyCode::R);
    race.Frame();
    race.input.ReleaseKey(Engine::KeyCode::R);
    ASSERT_TRUE(race.RunUntil([&] { return player->b_IsRespawn; }, 0.5));
    Arcade::RespawnScreen* screen = nullptr;
    for (Arcade::RespawnScreen* s : Engine::Object::FindAllInScene<Arcade::RespawnScreen>(true))
        if (s->PlayerID == 0) screen = s;
    ASSERT_TRUE(screen && screen->canvasGroup);
    float darkest = 0.0f;
    ASSERT_TRUE(race.RunUntil([&] {
        darkest = std::max(darkest, screen->canvasGroup->Alpha());
        return !player->b_IsRespawn;
    }, 5.0));
    EXPECT_EQ(darkest, 1.0f);
    EXPECT_EQ(explosions, 1);
    // Placed on the path at the distance the respawn chose, a ghost, and free to drive again.
    const Engine::Vector3 onPath = follow->Track->PositionOnPath(car->respawnProgressDistance);
    Engine::Vector3 off = car->GetTransform().Position() - onPath;
    off.y = 0.0f;
    EXPECT_LT(off.Magnitude(), 2.0f);
    EXPECT_TRUE(damage->b_Invincibility);
    EXPECT_FALSE(car->rb->IsKinematic());
    EXPECT_FALSE(respawn->isManualRespawnAllowed);
    // The ghost: the car's body collider goes to a layer the other cars pass through, while its own
    // wheels still find the road.
    auto* ghost = player->GetComponent<Arcade::CarInvisibility>();
    ASSERT_TRUE(ghost);
    ASSERT_FALSE(ghost->colliderList.empty());
    Engine::Collider* bodyBox = nullptr;
    for (const auto& o : ghost->colliderList) {
        ASSERT_TRUE(o);
        EXPECT_EQ(o->Layer(), ghost->GhostLayer());
        if (auto* c = o->GetComponent<Engine::Collider>(); c && !c->IsTrigger()) bodyBox = c;
    }
    ASSERT_TRUE(bodyBox);
    EXPECT_TRUE(Engine::Physics::GetIgnoreLayerCollision(ghost->GhostLayer(), ghost->VehicleLayer()));
    race.RunUntil([] { return false; }, 0.5);
    EXPECT_TRUE(car->IsCarOnTheGround(2));
    ASSERT_TRUE(race.RunUntil([&] { return !damage->b_Invincibility; }, 10.0));
    EXPECT_EQ(bodyBox->GetSceneObject().Layer(), ghost->VehicleLayer());
    EXPECT_TRUE(race.RunUntil([&] { return respawn->isManualRespawnAllowed; }, 3.0));
}

} // namespace

namespace {

// A computer car that stands still, reverses and stands still again is sent through its own
// respawn: the damage's explosion, back on the path as a ghost, the same way as the player's key.
TEST(ArcadeRaceScene, AStuckComputerCarIsRespawnedOnThePathThroughItsOwnRespawn) {
    RaceScene race("ArcadeCircuit");
    ASSERT_TRUE(race.built);
    ASSERT_TRUE(race.RunUntil([&] { return race.Released(); }));
    race.RunUntil([] { return false; }, 3.0);
    Arcade::VehicleInfo* stuck = race.Cars()[4];
    auto* car = stuck->GetComponent<Arcade::CarController>();
    auto* damage = stuck->GetComponent<Arcade::VehicleDamage>();
    auto* driver = stuck->GetComponent<Arcade::CarAI>();
    const auto* follow = stuck->GetComponent<Arcade::VehiclePathFollow>();
    ASSERT_TRUE(car && car->rb && damage && driver && follow && follow->Track);
    int explosions = 0;
    damage->VehicleExplosionAction.Add([&explosions] { ++explosions; });
    // Held where it stands, frame after frame: it can neither drive on nor back out.
    const Engine::Vector3 heldAt = car->GetTransform().Position();
    ASSERT_TRUE(race.RunUntil([&] {
        if (explosions > 0) return true;
        car->rb->SetVelocity(Engine::Vector3::zero);
        car->rb->SetPosition(heldAt);
        return false;
    }, 10.0)) << "the stuck car was never respawned";
    EXPECT_EQ(driver->respawnsRequested, 1);
    ASSERT_TRUE(race.RunUntil([&] { return !stuck->b_IsRespawn; }, 5.0));
    EXPECT_EQ(explosions, 1);
    const Engine::Vector3 onPath = follow->Track->PositionOnPath(car->respawnProgressDistance);
    Engine::Vector3 off = car->GetTransform().Position() - onPath;
    off.y = 0.0f;
    EXPECT_LT(off.Magnitude(), 2.0f);
    EXPECT_GT((car->GetTransform().Position() - heldAt).Magnitude(), 2.0f) << "moved off the spot it stood on";
    EXPECT_TRUE(damage->b_Invincibility) << "a ghost for a while after the respawn";
    EXPECT_FALSE(car->rb->IsKinematic());
}

// Each track's race cameras ride on the chase rigs of their player slots: the player's car binds the
// rig of its slot, which follows it round the track, and the car's speed-loss shake finds the
// camera's carrier.
TEST(ArcadeRaceScene, ThePlayersRaceCameraChasesThePlayersCarOnEveryTrack) {
    for (const char* track : kEveryTrack) {
        SCOPED_TRACE(track);
        RaceScene race(track);
        ASSERT_TRUE(race.built);
        const Arcade::CamRef* cams = Arcade::CamRef::instance.Get();
        ASSERT_TRUE(cams && !cams->listCameras.empty() && cams->listCameras[0]);
        Engine::Camera* camera = cams->listCameras[0].Get();
        ASSERT_TRUE(race.RunUntil([&] { return race.Released(); }));
        race.RunUntil([] { return false; }, 8.0);
        Arcade::VehicleInfo* player = race.Cars()[0];
        auto* rig = camera->GetSceneObject().GetComponentInParent<Arcade::CarF>();
        ASSERT_TRUE(rig);
        EXPECT_TRUE(rig->IsInitDone);
        EXPECT_EQ(rig->rb.Get(), player->GetComponent<Engine::Rigidbody>());
        const Engine::Vector3 toCar = player->GetTransform().Position() - camera->GetTransform().Position();
        EXPECT_LT(toCar.Magnitude(), 15.0f);
        // Looking at the car, not past it.
        EXPECT_GT(Engine::Vector3::Dot(camera->GetTransform().Forward(), toCar.Normalized()), 0.8f);
        auto* detector = player->GetComponent<Arcade::DetectVelocityVariation>();
        ASSERT_TRUE(detector);
        EXPECT_TRUE(detector->boostShake);
        EXPECT_EQ(detector->boostShake.Get(), camera->GetTransform().Parent()->GetSceneObject().GetComponent<Arcade::BoostShakeCam>());
    }
}

} // namespace

namespace {

// The flags over the other cars: one per car under the player's flag rectangle, allowed once the
// players are released and faded in, shown over the cars ahead and never over the player's own.
TEST(ArcadeRaceScene, ThePlayerSeesAFlagOverEachCarAheadOnEveryTrack) {
    for (const char* track : kEveryTrack) {
        SCOPED_TRACE(track);
        RaceScene race(track);
        ASSERT_TRUE(race.built);
        Arcade::VehicleFlagManager* flags = Arcade::VehicleFlagManager::instance.Get();
        ASSERT_TRUE(flags);
        ASSERT_TRUE(race.RunUntil([&] { return race.Released(); }));
        race.RunUntil([] { return false; }, 2.0);
        EXPECT_TRUE(flags->bFlagAllowed);
        ASSERT_EQ(flags->listPlayerFlagsInfo.size(), 1u);
        const auto& mine = flags->listPlayerFlagsInfo[0].listPlaneFlags;
        ASSERT_EQ(mine.size(), race.Cars().size());
        Engine::SceneObject* rect = Engine::SceneObject::Find("P1_Flags");
        ASSERT_TRUE(rect);
        EXPECT_EQ(mine[7]->Name(), "Flag_07");
        int shown = 0;
        race.RunUntil([&] {
            for (const auto& flag : mine) shown += flag->ActiveSelf() ? 1 : 0;
            return shown > 0;
        }, 10.0);
        EXPECT_GT(shown, 0);
        for (const auto& flag : mine) {
            EXPECT_EQ(flag->GetTransform().Parent(), &rect->GetTransform());
            EXPECT_FLOAT_EQ(flag->GetComponent<Engine::Image>()->GetColor().a, 0.7f);
        }
        EXPECT_FALSE(mine[0]->ActiveSelf());
    }
}

} // namespace

namespace {

// The player's half of the race screen carries the car's dashboard: neutral and 0 km/h on the grid,
// the gear and speed once driving; the other player's dashboard is not the first car's.
TEST(ArcadeRaceScene, ThePlayersDashboardShowsTheGearAndSpeedOnEveryTrack) {
    for (const char* track : kEveryTrack) {
        SCOPED_TRACE(track);
        RaceScene race(track);
        ASSERT_TRUE(race.built);
        Engine::SceneObject* gearObj = Engine::SceneObject::Find("P1_DashGear");
        Engine::SceneObject* speedObj = Engine::SceneObject::Find("P1_DashSpeed");
        ASSERT_TRUE(gearObj && speedObj);
        auto* gear = gearObj->GetComponent<Arcade::CurrentText>();
        auto* speed = speedObj->GetComponent<Arcade::CurrentText>();
        ASSERT_TRUE(gear && speed);
        ASSERT_TRUE(race.RunUntil([&] { return Arcade::Countdown::instance && !Arcade::Countdown::instance->b_IsCountdownEnded && !speed->Shown().empty(); }));
        EXPECT_EQ(gear->Shown(), "N");
        EXPECT_EQ(speed->Shown(), "0 km/h");
        ASSERT_TRUE(race.RunUntil([&] { return race.Released(); }));
        race.RunUntil([] { return false; }, 6.0);
        EXPECT_NE(speed->Shown(), "0 km/h");
        EXPECT_NE(speed->Shown().find(" km/h"), std::string::npos);
        EXPECT_NE(gear->Shown(), "N");
        auto* dash = race.Cars()[0]->GetComponent<Arcade::DisplayGearRPMAndSpeed>();
        ASSERT_TRUE(dash);
        EXPECT_EQ(dash->TxtSpeedList.size(), 1u);
        EXPECT_EQ(dash->CanvasRpmModuleList.size(), 1u);
        EXPECT_EQ(dash->NeedleList.size(), 1u);
    }
}

} // namespace

namespace {

// The cars' damage reads the race's lap counter: the player's car is tested while it races, a
// limit zone across its way explodes it, and the lap lines, which it crosses every lap, are no
// limit zone.
TEST(ArcadeRaceScene, ThePlayersCarIsTestedForLimitZonesWhileItRacesAndTheLapLinesAreNone) {
    for (const char* track : kEveryTrack) {
        SCOPED_TRACE(track);
        {
            RaceScene race(track);
            ASSERT_TRUE(race.built);
            ASSERT_TRUE(race.RunUntil([&] { return race.Released(); }));
            Arcade::VehicleInfo* player = race.Cars()[0];
            auto* damage = player->GetComponent<Arcade::VehicleDamage>();
            ASSERT_TRUE(damage);
            int explosions = 0;
            damage->VehicleExplosionAction.Add([&explosions] { ++explosions; });
            bool tested = false;
            ASSERT_TRUE(race.RunUntil([&] {
                tested = tested || damage->IsTested();
                return race.PlayerHome();
            }));
            EXPECT_TRUE(tested);
            EXPECT_EQ(explosions, 0);
            EXPECT_FALSE(damage->IsTested());
        }
        // A limit zone on the car's limit layer, laid across the way of a car still racing.
        RaceScene again(track);
        ASSERT_TRUE(again.built);
        ASSERT_TRUE(again.RunUntil([&] { return again.Released(); }));
        Arcade::VehicleInfo* car = again.Cars()[0];
        auto* carDamage = car->GetComponent<Arcade::VehicleDamage>();
        ASSERT_TRUE(carDamage && carDamage->layerMask != 0);
        int layer = 0;
        while (!(carDamage->layerMask & (1 << layer))) ++layer;
        again.RunUntil([] { return false; }, 3.0);
        int hits = 0;
        carDamage->VehicleExplosionAction.Add([&hits] { ++hits; });
        Engine::SceneObject& zone = again.world.CreateSceneObject("LimitZone");
        zone.SetLayer(layer);
        const Engine::Transform& body = car->GetTransform();
        zone.GetTransform().SetPosition(body.Position() + body.Forward() * 12.0f);
        zone.GetTransform().SetRotation(body.Rotation());
        auto& box = zone.AddComponent<Engine::BoxCollider>();
        box.SetSize({40.0f, 10.0f, 1.0f});
        box.SetIsTrigger(true);
        again.RunUntil([&] { return hits > 0; }, 5.0);
        EXPECT_EQ(hits, 1);
    }
}

} // namespace

namespace {

// The computer cars' reflection probes are on only near the player's car; the player's own stays on.
TEST(ArcadeRaceScene, AComputerCarsReflectionProbeIsOnOnlyNearThePlayersCar) {
    for (const char* track : kEveryTrack) {
        SCOPED_TRACE(track);
        RaceScene race(track);
        ASSERT_TRUE(race.built);
        ASSERT_TRUE(race.RunUntil([&] { return race.Released(); }));
        const auto cars = race.Cars();
        const auto probeOf = [](Arcade::VehicleInfo* car) { return car->GetSceneObject().GetComponentInChildren<Engine::ReflectionProbe>(true); };
        bool sawOff = false, checked = false;
        race.RunUntil([&] {
            const Engine::Vector3 mine = probeOf(cars[0])->GetTransform().Position();
            EXPECT_TRUE(probeOf(cars[0])->GetSceneObject().ActiveSelf());
            for (std::size_t i = 1; i < cars.size(); ++i) {
                Engine::ReflectionProbe* probe = probeOf(cars[i]);
                const float d = (probe->GetTransform().Position() - mine).Magnitude();
                // Away from the threshold, where a frame's movement could flip it.
                if (d < 25.0f) {
                    EXPECT_TRUE(probe->GetSceneObject().ActiveSelf()) << "car " << i << " at " << d;
                }
                if (d > 35.0f) {
                    EXPECT_FALSE(probe->GetSceneObject().ActiveSelf()) << "car " << i << " at " << d;
                    sawOff = true;
                }
                checked = true;
            }
            return false;
        }, 20.0);
        EXPECT_TRUE(checked);
        EXPECT_TRUE(sawOff);
    }
}

} // namespace

namespace {

// The camera-view key cycles the player's race camera through its views, skipping the bypassed
// one, and the view is kept for the next race.
TEST(ArcadeRaceScene, TheCameraViewKeyCyclesThePlayersRaceCameraAndTheViewIsKept) {
    Engine::Preferences::DeleteKey("CamP1");
    {
        RaceScene race("ArcadeCircuit");
        ASSERT_TRUE(race.built);
        ASSERT_TRUE(race.RunUntil([&] { return race.Released(); }));
        auto* selector = race.Cars()[0]->GetComponent<Arcade::CameraSelector>();
        ASSERT_TRUE(selector);
        EXPECT_EQ(selector->selectedPreset, 1);
        EXPECT_EQ(Engine::Preferences::GetInt("CamP1", -1), 1);
        const auto press = [&] {
            race.input.PressKey(Engine::KeyCode::N);
            race.Frame();
            race.input.ReleaseKey(Engine::KeyCode::N);
            race.RunUntil([] { return false; }, 0.2);
        };
        press();
        EXPECT_EQ(selector->selectedPreset, 2);
        // The bumper view rides on the car.
        const Arcade::CamRef* cams = Arcade::CamRef::instance.Get();
        auto* rig = cams->listCameras[0]->GetSceneObject().GetComponentInParent<Arcade::CarF>();
        ASSERT_TRUE(rig);
        EXPECT_TRUE(rig->IsCamFixed);
        EXPECT_TRUE(rig->GetTransform().IsChildOf(race.Cars()[0]->GetTransform()));
        press();
        EXPECT_EQ(selector->selectedPreset, 0);
        EXPECT_EQ(Engine::Preferences::GetInt("CamP1", -1), 0);
    }
    RaceScene next("ArcadeCircuit");
    ASSERT_TRUE(next.built);
    ASSERT_TRUE(next.RunUntil([&] { return next.Released(); }));
    EXPECT_EQ(next.Cars()[0]->GetComponent<Arcade::CameraSelector>()->selectedPreset, 0);
    Engine::Preferences::DeleteKey("CamP1");
}

} // namespace
