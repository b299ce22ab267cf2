/*
 * Builds the race scene for play, connects the race links to its objects, and then drives the
 * players' cars by script while logging what the race shows. Building and wiring are separate
 * steps: the link functions look up the scene's objects when they are called, at spawning time or
 * later. Once the race runs, BeforeFrame is the entry for each frame: it watches first, then works
 * the scripted pause, then sets the cars' controls. The links are shared state, so a
 * ScopedArcadeLinks has to be made before the wiring and live as long as the race uses them.
 */
#include "app/lib/ArcadeRaceScene.h"

#include "app/lib/ArcadeRaceParts.h"
#include "arcade/RaceFlowWiring.h"

#include <cmath>

#include "arcade/SceneDescription.h"
#include "engine/core/Time.h"
#include "arcade/menus/core/Data.h"
#include "arcade/menus/core/GameMode.h"
#include "arcade/race/ai/CarAI.h"
#include "arcade/race/ai/CarRaceVehicle.h"
#include "arcade/race/ai/PathObstacle.h"
#include "arcade/race/ai/PredictNextPosition.h"
#include "arcade/menus/core/Pause.h"
#include "arcade/menus/pages/Pages.h"
#include "arcade/menus/core/LanguageManager.h"
#include "arcade/menus/results/RewardFeedback.h"
#include "arcade/menus/select/PreviewTrack.h"
#include "arcade/race/flow/Countdown.h"
#include "arcade/race/flow/RaceEnd.h"
#include "arcade/vehicles/audio/AudioCarEngine.h"
#include "arcade/vehicles/camera/ChaseCamera.h"
#include "arcade/vehicles/effects/Dashboard.h"
#include "arcade/vehicles/effects/VehicleFlags.h"
#include "arcade/vehicles/car/CarBodyEffects.h"
#include "engine/input/InputSource.h"
#include "engine/log/Debug.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "arcade/race/hud/LapCounter.h"
#include "arcade/race/hud/RaceInterface.h"
#include "engine/render/Camera.h"
#include "arcade/race/track/Path.h"
#include "arcade/race/track/StartLine.h"
#include "arcade/race/track/VehiclePathFollow.h"
#include "arcade/vehicles/car/CarController.h"
#include "arcade/vehicles/car/CarState.h"
#include "arcade/race/flow/RaceFlowLinks.h"
#include "arcade/vehicles/car/RaceLinks.h"
#include "arcade/vehicles/input/CarInputs.h"
#include "arcade/vehicles/input/VehicleSpawning.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/math/Math.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"

namespace Vantor {
namespace {

// Not 12: the cars' damage takes that layer for its limit zones, and a car would be sent back at
// every line it crosses.
constexpr int kLapLineLayer = 14;

// Every catalogue car races as the test car: the scene's spawner reads a copy of the catalogue
// that names the test car's template for each.
class RaceCatalogue : public Engine::Component {
public:
    // The spawner is given a pointer to this copy, so the component has to live as long as the
    // spawner reads it. Changing the copy leaves the original catalogue as it was.
    Arcade::VehicleGlobalData data;
    void OnCreate() override {
        Arcade::VehiclesRef* spawner = Arcade::VehiclesRef::instance.Get();
        if (!spawner) return;
        // The spawner's own catalogue comes first, then the shared data. With neither, or with an
        // empty one, a single default entry is added below so there is a car to spawn.
        if (spawner->vehicleGlobalData) data = *spawner->vehicleGlobalData;
        else if (Arcade::DataRef::instance) data = Arcade::DataRef::instance->vehicleGlobalData;
        if (data.carParametersList.empty()) data.carParametersList.emplace_back();
        // Just the template's name is replaced; the other values of each entry stay those of the
        // chosen car.
        for (auto& car : data.carParametersList) car.Prefab = "ArcadeTestCar";
        spawner->vehicleGlobalData = &data;
    }
};
constexpr int kLapSound = 3;
using Engine::Vector3;

// Describes a set-up call by object, type name and operation name. The names are plain text, so a
// renamed class or method has to be changed here as well; the compiler will not notice.
Arcade::MethodsList Entry(Engine::SceneObject& obj, const char* type, const char* op) {
    Arcade::MethodsList m;
    m.obj = Engine::Ref<Engine::SceneObject>(&obj);
    m.scriptRef = type;
    m.methodInfoName = op;
    return m;
}

// What a race car carries beside the car itself: the track's view of it, its path follower, its
// computer driver with rays at the body's corners, the predicted pose, the lap badge with its lap
// sound; their set-up steps join the vehicle's race list.
void FitRaceParts(Engine::World& world, Engine::SceneObject& root, Engine::SceneObject& body, int slot) {
    // The body is the root's child. Driver parts and badge go on the body, while the predicted
    // pose hangs under the root, beside the body, so it is not carried along by the body's own
    // movement.
    FitDriverParts(world, body, slot);
    FitPredictedPose(world, body, &root.GetTransform());
    FitBorderPush(world, body);
    Engine::SceneObject& badgeObj = world.CreateSceneObject("LapBadge");
    badgeObj.GetTransform().SetParent(&body.GetTransform(), false);
    auto& badge = badgeObj.AddComponent<Arcade::LapCounterBadge>();
    // A mask has one bit per layer: 1 shifted by 14 is 16384, which lets the badge notice lap
    // lines and nothing on other layers.
    badge.layerMaskLapCounter = 1 << kLapLineLayer;
    FitImpactProbes(world, body, badge);
    auto& lapSound = badgeObj.AddComponent<Arcade::PlayAudioAfterLap>();
    // The sound is held by reference and tested at each lap, so a lap without it passes silently.
    badge.DoSomethingAfterALap.push_back([sound = Engine::Ref<Arcade::PlayAudioAfterLap>(&lapSound)] {
        if (sound) sound->PlayAudio(kLapSound);
    });
    // The new steps join the first set-up list, badge before path follower. A vehicle without such
    // a list still gets the parts, but nothing is queued to set them up.
    if (auto* init = root.GetComponent<Arcade::VehiclePrefabInit>(); init && !init->initVehiclePrefabList.empty()) {
        Arcade::MethodList& race = init->initVehiclePrefabList[0].methodsList;
        race.push_back(Entry(badgeObj, "LapCounterBadge", "bInitLapCounterBadge"));
        race.push_back(Entry(body, "VehiclePathFollow", "bInitVehiclePathFollow"));
    }
}


} // namespace

// Stops at the first file that does not build and puts its name before the reason, such as
// "ArcadeRaceGround: ...". Whatever earlier files added stays in the scene, so after false the
// caller has a partly built one.
bool BuildArcadeRaceScene(const std::string& contentRoot, const std::string& track, Engine::Scene& scene, std::string& error) {
    for (const std::string& file : {std::string("ArcadeTestCar"), std::string("ArcadeRaceGround"), track}) {
        const Arcade::SceneBuildResult built = Arcade::BuildSceneFromFile(contentRoot + "/arcade/" + file + ".json", scene);
        if (!built.ok) {
            error = file + ": " + built.error;
            return false;
        }
    }
    // The lap lines are sensors on a layer of their own: the cars' wheels take the ground layer for road.
    for (Arcade::LapCounterStartLine* line : Engine::Object::FindAllInScene<Arcade::LapCounterStartLine>(true)) {
        line->GetSceneObject().SetLayer(kLapLineLayer);
        if (auto* box = line->GetComponent<Engine::BoxCollider>()) box->SetIsTrigger(true);
    }
    Engine::World& world = scene.GetWorld();
    world.CreateSceneObject("DiffManager", &scene).AddComponent<Arcade::DiffManager>();
    // The danger map round the obstacle markers: the computer drivers take it when they start.
    world.CreateSceneObject("PathObstacle", &scene).AddComponent<Arcade::PathObstacle>();
    // Added after the files are built, because its creation step looks for the spawner and does
    // nothing when there is none yet.
    world.CreateSceneObject("RaceCatalogue", &scene).AddComponent<RaceCatalogue>();
    return true;
}

// Only fills in functions; no car or scene object is touched yet. The world is captured by
// reference and has to outlive the links.
void WireArcadeRace(Engine::World& world) {
    Arcade::WireRaceFlow();
    Arcade::RaceLinks& links = Arcade::RaceLinks::Current();
    links.collisionPredicted = [](const Engine::SceneObject& car) {
        const auto* predict = car.GetComponent<Arcade::PredictNextPosition>();
        return predict && predict->collisionDetected;
    };
    LinkComputerDrivers(links);
    LinkRespawn(links);
    // A player's camera shake sits on the object that carries the player's race camera.
    links.raceCameraCarrier = [](int slot) -> Engine::Transform* {
        // A slot without a camera gets null. With two cameras, slots 0 and 1 are answered, while
        // -1 and 2 are refused before the list is indexed.
        const Arcade::CamRef* cams = Arcade::CamRef::instance.Get();
        if (!cams || slot < 0 || slot >= static_cast<int>(cams->listCameras.size())) return nullptr;
        const Engine::Camera* camera = cams->listCameras[static_cast<std::size_t>(slot)].Get();
        return camera ? camera->GetTransform().Parent() : nullptr;
    };
    // A player's flags go under rectangle 1 of the player's part of the race screen.
    links.playerFlagRect = [](int player) -> Engine::Transform* {
        // Rectangle 1 is the second in the list, hence the test for more than one entry. A player
        // without a part of the screen gets null.
        const Arcade::CanvasInGameUIRef* ui = Arcade::CanvasInGameUIRef::instance.Get();
        if (!ui || player < 0 || player >= static_cast<int>(ui->listPlayerUIElements.size())) return nullptr;
        const auto& rects = ui->listPlayerUIElements[static_cast<std::size_t>(player)].listRectTransform;
        Engine::SceneObject* rect = rects.size() > 1 ? rects[1].Get() : nullptr;
        return rect ? &rect->GetTransform() : nullptr;
    };
    links.trackCheckpointCount = [] {
        // -1 says there is no track yet, which a caller can tell from a track with 0 checkpoints.
        const Arcade::PathRef* ref = Arcade::PathRef::instance.Get();
        return ref && ref->Track ? static_cast<int>(ref->Track->checkpoints.size()) : -1;
    };
    links.returnGridPosition = [&world](int slot, Engine::Transform& root) {
        // The line is looked up at each call. Without one the answer is true, so spawning is not
        // held up and the car stays where it was put.
        Arcade::StartLine* line = Arcade::StartLine::instance.Get();
        Engine::Transform* body = root.GetChild(0);
        // FitRaceParts brings the CarAI tested here, so a repeated call for the same car does not
        // add a second set of parts.
        if (body && !body->GetSceneObject().GetComponent<Arcade::CarAI>()) FitRaceParts(world, root.GetSceneObject(), body->GetSceneObject(), slot);
        return !line || line->ReturnGridPosition(slot, root.GetSceneObject());
    };
}

// Constructor and destructor are defined where InputSource is a complete type, which destroying
// the owned input_ requires.
ArcadeRaceHands::ArcadeRaceHands() = default;
ArcadeRaceHands::~ArcadeRaceHands() = default;

namespace {

void Say(const std::string& line) { Engine::Debug::Log("[Arcade] " + line); }

// Players are counted from 1, while computer cars keep their id. With two players, ids 0, 1 and 2
// become "Player 1", "Player 2" and "Computer 2".
std::string CarName(int id) {
    const int players = Arcade::InfoRememberMainMenuSelection::Selection().HowManyPlayer;
    return id < players ? "Player " + std::to_string(id + 1) : "Computer " + std::to_string(id);
}

// The first car's time stands for the race clock; before any record exists the text is "--".
std::string RaceClock() {
    const Arcade::LapCounterAndPosition* counter = Arcade::LapCounterAndPosition::instance.Get();
    return counter && !counter->posList.empty() ? Arcade::LapCounterAndPosition::FormatTimer(counter->posList[0].globalTime) : "--";
}

// A lamp as its emission shows it.
const char* LampColour(Engine::SceneObject& lamp) {
    auto* renderer = lamp.GetComponent<Engine::MeshRenderer>();
    auto material = renderer ? renderer->GetMaterial() : nullptr;
    if (!material || !material->HasProperty("_EmissionColor")) return "off";
    const Engine::Color c = material->GetColor("_EmissionColor");
    // Red is tested first, so a lamp bright in both channels counts as red. Red 0.1 with green 0.5
    // reads "green", and 0.1 in both reads "off", which keeps a faint glow from counting as lit.
    return c.r > 0.3f ? "red" : c.g > 0.15f ? "green" : "off";
}

// What the player sees as the car crosses the line: the dashboard, the race camera's place behind
// the car and the flags over the other cars.
void TellAtTheLine(int player, Arcade::VehicleInfo& car) {
    // Up to three parts are joined into one line: dashboard, camera and flags. A part whose object
    // is missing is left out and the rest is still told.
    std::string line = CarName(player) + " at the line:";
    if (const auto* dash = car.GetComponent<Arcade::DisplayGearRPMAndSpeed>(); dash && !dash->TxtSpeedList.empty())
        line += " dashboard gear " + dash->GearText() + ", " + dash->SpeedText() + ";";
    const Arcade::CamRef* cams = Arcade::CamRef::instance.Get();
    const Engine::Camera* camera =
        cams && player < static_cast<int>(cams->listCameras.size()) ? cams->listCameras[static_cast<std::size_t>(player)].Get() : nullptr;
    const auto* rig = camera ? camera->GetSceneObject().GetComponentInParent<Arcade::CarF>() : nullptr;
    // The distance counts only when the camera's rig follows this very car's body; a camera on
    // another car would give a meaningless number.
    if (rig && rig->rb.Get() == car.GetComponent<Engine::Rigidbody>()) {
        // A straight line that includes the camera's height, rounded to whole metres: 6.4 becomes
        // 6.
        const float behind = (car.GetTransform().Position() - camera->GetTransform().Position()).Magnitude();
        line += " the chase camera " + std::to_string(static_cast<int>(std::lround(behind))) + " m from the car;";
    }
    if (const Arcade::VehicleFlagManager* flags = Arcade::VehicleFlagManager::instance.Get();
        flags && player < static_cast<int>(flags->listPlayerFlagsInfo.size())) {
        int shown = 0;
        for (const auto& flag : flags->listPlayerFlagsInfo[static_cast<std::size_t>(player)].listPlaneFlags) shown += flag && flag->ActiveSelf() ? 1 : 0;
        line += " flags over " + std::to_string(shown) + " cars";
    }
    Say(line);
}

} // namespace

// The input source is made at the first press. The key stays down until the next BeforeFrame lets
// it go, so one call is one short press.
void ArcadeRaceHands::PressPause() {
    if (!input_) input_ = std::make_unique<Engine::InputSource>();
    input_->PressKey(Engine::KeyCode::P);
}

// Called each frame by BeforeFrame. It reads the race without steering it, and its flags and
// stored texts keep an event from being logged again on later frames.
void ArcadeRaceHands::Watch() {
    // Until the race scene stands there is nothing to watch.
    Arcade::LapCounterAndPosition* counter = Arcade::LapCounterAndPosition::instance.Get();
    Arcade::VehiclesRef* spawner = Arcade::VehiclesRef::instance.Get();
    if (!lightsDone_ && counter) {
        // The lamps are looked up once: a search of the scene every frame would cost the race.
        if (!lampsFound_) {
            // Set before the search, so a scene without lamps or preview texts is not searched
            // again either.
            lampsFound_ = true;
            // The texts the track preview writes: the objects its event lists hand to their operations.
            for (Arcade::PreviewTrackSystem* preview : Engine::Object::FindAllInScene<Arcade::PreviewTrackSystem>())
                for (const auto& list : preview->eventsList)
                    for (const auto& entry : list)
                        if (auto* text = entry.objValue ? entry.objValue->GetComponent<Arcade::CurrentText>() : nullptr) previewTexts_.emplace_back(text);
            for (Arcade::StartLight* light : Engine::Object::FindAllInScene<Arcade::StartLight>())
                for (int c = 0; c < light->GetTransform().ChildCount(); ++c) lamps_.emplace_back(&light->GetTransform().GetChild(c)->GetSceneObject());
        }
        for (auto& text : previewTexts_)
            if (text && !text->Shown().empty()) {
                // The reference is cleared after telling, so the text is logged once; the empty
                // entry stays in the list and is passed over.
                Say("Track preview: " + text->Shown());
                text = Engine::Ref<Arcade::CurrentText>();
            }
        std::string shown;
        for (const auto& lamp : lamps_)
            if (lamp) shown += std::string(shown.empty() ? "" : " ") + LampColour(*lamp);
        // No lamps means nothing to wait for. Otherwise the colours are joined, as in "red red
        // off", and told when they differ from the last text, until the first green closes this
        // part, preview texts included.
        if (shown.empty()) lightsDone_ = true;
        else if (shown != lights_) {
            Say("Start lights: " + shown);
            lights_ = shown;
            lightsDone_ = shown.find("green") != std::string::npos;
        }
    }
    if (!spawner || !spawner->b_InitDone || !counter) return;
    // The two lists may differ in length while the race is being set up; the shorter one bounds
    // the indexes below.
    const std::size_t cars = std::min(spawner->listVehicles.size(), counter->posList.size());
    // Each car's parts are looked up once.
    while (watched_.size() < cars) {
        // An empty spawner entry still adds a record without parts, so watched_[i] keeps matching
        // car i.
        Arcade::VehicleInfo* info = spawner->listVehicles[watched_.size()].Get();
        WatchedCar car;
        if (info) {
            car.ai = Engine::Ref<Arcade::CarAI>(info->GetComponent<Arcade::CarAI>());
            car.state = Engine::Ref<Arcade::CarState>(info->GetComponent<Arcade::CarState>());
            car.engine = Engine::Ref<Arcade::AudioCarEngine>(info->GetComponent<Arcade::AudioCarEngine>());
        }
        watched_.push_back(car);
    }
    const int players = Arcade::InfoRememberMainMenuSelection::Selection().HowManyPlayer;
    for (std::size_t i = 0; i < cars; ++i) {
        WatchedCar& car = watched_[i];
        const Arcade::CarState* state = car.state.Get();
        // Told once for the whole race, for the first computer-driven car that has a car ahead and
        // an acceleration of -2 or lower. Cars past their finish do not count.
        if (!brakeSeen_ && released_ && !counter->posList[i].IsRaceComplete) {
            const Arcade::CarAI* ai = car.ai.Get();
            if (ai && state && state->carPlayerType == Arcade::CarState::CarPlayerType::AI && ai->detectCarAhead &&
                ai->detectCarAhead->isCarAhead && ai->acceleration <= -2.0f) {
                brakeSeen_ = true;
                Say(CarName(static_cast<int>(i)) + " brakes hard behind a car ahead at " + RaceClock());
            }
        }
        // What follows in this loop concerns cars that have finished and whose state is known.
        if (!counter->posList[i].IsRaceComplete || !state) continue;
        if (!car.lineTold && static_cast<int>(i) < players) {
            car.lineTold = true;
            TellAtTheLine(static_cast<int>(i), *spawner->listVehicles[i]);
        }
        // The stage moves from 0 to 1, driven on by the computer, and to 2, parked, and does not
        // go back. A height under -500 can only be the parking place, far below the road. Stage 1
        // is told for players' cars, since the others were computer-driven all along.
        if (car.told < 2 && state->GetTransform().Root().Position().y < -500.0f) {
            car.told = 2;
            Say(CarName(static_cast<int>(i)) + " parked off the track after the finish");
        } else if (!car.told && state->carPlayerType == Arcade::CarState::CarPlayerType::AI && static_cast<int>(i) < players) {
            car.told = 1;
            Say(CarName(static_cast<int>(i)) + " driven on by the computer after the finish");
        }
        // The offset reaching zero marks the end of the fade; it is read after the finish, so an
        // earlier value is not mistaken for it.
        if (!car.fadeTold && car.engine && car.engine->audioFadeOffset <= 0.0f) {
            car.fadeTold = true;
            Say(CarName(static_cast<int>(i)) + "'s engine sound faded out after the finish");
        }
    }
    // The podium: the car stands on the podium's first place, its skid marks left behind.
    bool humanHome = false;
    // One finished player is enough to start looking for the podium.
    for (int p = 0; p < players && p < static_cast<int>(cars); ++p) humanHome = humanHome || counter->posList[static_cast<std::size_t>(p)].IsRaceComplete;
    if (!podiumSeen_ && humanHome && !podiumsFound_) {
        // The search is made once, in the first frame after a player's finish, and its result is
        // kept.
        podiumsFound_ = true;
        for (Arcade::GrpPodiumTag* tag : Engine::Object::FindAllInScene<Arcade::GrpPodiumTag>(true)) podiums_.emplace_back(tag);
    }
    if (!podiumSeen_ && humanHome)
        for (const auto& found : podiums_) {
            const Arcade::GrpPodiumTag* tag = found.Get();
            const Engine::SceneObject* spot = tag ? tag->playerOne.Get() : nullptr;
            for (std::size_t i = 0; spot && !podiumSeen_ && i < cars && static_cast<int>(i) < players; ++i) {
                Arcade::VehicleInfo* info = spawner->listVehicles[i].Get();
                // The body may settle on its springs: only its place on the ground counts, within a
                // quarter metre.
                Engine::Vector3 gap = info->GetTransform().Position() - spot->GetTransform().Position();
                // With the height taken out, a car 0.2 m and 0.1 m off along the ground gives
                // 0.05, under the limit of 0.0625, which is 0.25 squared.
                gap.y = 0.0f;
                if (!info || gap.SqrMagnitude() > 0.0625f) continue;
                podiumSeen_ = true;
                const auto* skid = info->GetComponent<Arcade::CarSkidmark>();
                Say(CarName(static_cast<int>(i)) + "'s car on the podium " + tag->GetSceneObject().Name() + ", skid marks " +
                    (skid && !skid->isSkidmarkAllowed ? "stopped" : "still drawn"));
            }
        }
}

// The order matters: last frame's key is let go first, so the pause steps below can press it
// afresh, and the controls are set last.
void ArcadeRaceHands::BeforeFrame(Engine::World& /*world*/) {
    if (input_) {
        input_->ReleaseKey(Engine::KeyCode::P);
        input_->BeginFrame();
    }
    Watch();
    // The scripted pause: player one's pause button, and again a second later; a press the race does
    // not allow (a music fade, a page change) is tried again.
    if (scriptedPause && released_ && pauseStage_ < 4) {
        // Counts frames since the release, which the end of this method detects, so the count
        // starts one frame later.
        ++releasedFrames_;
        const Arcade::PauseManager* pause = Arcade::PauseManager::instance.Get();
        const bool paused = pause && pause->Bool_IsGamePaused;
        const auto* pages = Arcade::CanvasMainMenuManager::instance.Get();
        const std::string page = pages ? std::to_string(pages->currentSelectedPage) : std::string("-");
        // Stage 0 waits for the set time, 5 s being 300 frames, and for 30 frames since the last
        // try, so a refused press is not repeated at once.
        if (pauseStage_ == 0 && releasedFrames_ >= static_cast<int>(pauseAfterSeconds * 60.0f) && (releasedFrames_ - pauseFrame_) >= 30) {
            pauseFrame_ = releasedFrames_;
            PressPause();
            // This frame's input was already begun above, before the press; beginning it again
            // takes the new key in now.
            input_->BeginFrame();
            pauseStage_ = 1;
        } else if (pauseStage_ == 1 && releasedFrames_ - pauseFrame_ >= 5) {
            // Five frames leave the game time to react. If it has paused, the stage moves on;
            // otherwise it returns to 0 for another try.
            pauseStage_ = paused ? 2 : 0;
            if (paused) Say("Paused at " + RaceClock() + ": page " + page + ", time scale " + std::to_string(static_cast<int>(Engine::Time::timeScale())));
        } else if (pauseStage_ == 2 && releasedFrames_ - pauseFrame_ >= 60) {
            // The second press comes 60 frames after the first, a second at 60 frames per second.
            pauseFrame_ = releasedFrames_;
            PressPause();
            input_->BeginFrame();
            pauseStage_ = 3;
        } else if (pauseStage_ == 3 && releasedFrames_ - pauseFrame_ >= 5) {
            if (paused) {
                // Still paused: back to waiting, and since pauseFrame_ holds the time of this
                // press, the next try comes 60 frames after it.
                pauseStage_ = 2;
            } else {
                pauseStage_ = 4;
                // Stage 4 ends the script for good. Dropping the input source also stops the key
                // handling at the top of this method.
                input_.reset();
                Say("Resumed at " + RaceClock() + ": page " + page + ", time scale " + std::to_string(static_cast<int>(Engine::Time::timeScale())));
            }
        }
    }
    Arcade::VehiclesRef* spawner = Arcade::VehiclesRef::instance.Get();
    Arcade::LapCounterAndPosition* counter = Arcade::LapCounterAndPosition::instance.Get();
    if (!subscribed_ && counter) {
        subscribed_ = true;
        // The function keeps a pointer to this object, which therefore has to stay alive while the
        // counter can still report a finish.
        counter->SubscribeFinish([this](int id) { finishOrder.push_back(id); });
    }
    if (!spawner || !spawner->b_InitDone) return;
    const int players = Arcade::InfoRememberMainMenuSelection::Selection().HowManyPlayer;
    for (int p = 0; p < players && p < static_cast<int>(spawner->listVehicles.size()); ++p) {
        Arcade::VehicleInfo* info = spawner->listVehicles[static_cast<std::size_t>(p)].Get();
        auto* car = info ? info->GetComponent<Arcade::CarController>() : nullptr;
        auto* inputs = info ? info->GetComponent<Arcade::CarPlayerInputs>() : nullptr;
        // A car handed to its computer driver is no longer Human, so the script lets go of it here
        // without further bookkeeping.
        if (!car || !car->carState || car->carState->carPlayerType != Arcade::CarState::CarPlayerType::Human) continue;
        // Released: the script holds the wheel in place of the player's keys.
        if (inputs && inputs->isInputEnabled) {
            inputs->isInputEnabled = false;
            released_ = true;
        }
        const bool finished = counter && p < static_cast<int>(counter->posList.size()) && counter->posList[static_cast<std::size_t>(p)].IsRaceComplete;
        // Before the release and after the finish both controls are held at zero, so no earlier
        // value keeps acting on the car.
        if (!released_ || finished) car->CarMoveParameters(0.0f, 0.0f);
        else if (static_cast<std::size_t>(p) < hands_.size()) hands_[static_cast<std::size_t>(p)].Drive(*car, Engine::Time::deltaTime());
    }
}

// Clears what an earlier race may have left, so it has to run before WireArcadeRace; afterwards it
// would wipe the new links.
ScopedArcadeLinks::ScopedArcadeLinks() {
    Arcade::RaceLinks::Reset();
    Arcade::RaceFlowLinks::Reset();
}

// The wired functions refer to the race's world, so this object has to be destroyed before that
// world is.
ScopedArcadeLinks::~ScopedArcadeLinks() {
    Arcade::RaceLinks::Reset();
    Arcade::RaceFlowLinks::Reset();
}

} // namespace Vantor
