#include "app/lib/ArcadeDrive.h"

#include "app/lib/ArcadeCarWatch.h"

#include <cmath>
#include <map>
#include <cstdio>
#include <vector>

#include "arcade/SceneDescription.h"
#include "arcade/vehicles/VehiclesSide.h"
#include "arcade/menus/core/GameMode.h"
#include "arcade/menus/core/Pause.h"
#include "arcade/vehicles/audio/AudioCarEngine.h"
#include "arcade/vehicles/camera/ChaseCamera.h"
#include "arcade/vehicles/car/CarController.h"
#include "arcade/vehicles/car/CarRaceEndedAssistant.h"
#include "arcade/vehicles/car/VehicleDamage.h"
#include "arcade/vehicles/effects/Dashboard.h"
#include "arcade/vehicles/car/CarState.h"
#include "arcade/vehicles/car/RaceLinks.h"
#include "arcade/vehicles/car/VehicleInfo.h"
#include "arcade/vehicles/input/CarInputs.h"
#include "arcade/vehicles/input/InfoInputs.h"
#include "arcade/vehicles/input/VehicleSpawning.h"
#include "engine/core/MainLoop.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/input/InputSource.h"
#include "engine/io/Preferences.h"
#include "engine/log/Debug.h"
#include "engine/math/Math.h"
#include "engine/physics/PhysicsScene.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/AudioSource.h"

namespace Vantor {
namespace {

// Each step of the loop in this run advances by this much. Drive time is the frame count times
// this value and does not depend on the wall clock.
constexpr double kFrame = 1.0 / 60.0;

// The test grid: lines of two, 8 m apart, slot 0 on the line furthest back, facing +z.
struct TestGrid {
    int vehicles = 1;
    // With four vehicles there are two lines: slot 0 has side 2.5 and behind 8 * (2 - 1 - 0) = 8,
    // so it stands at x -2.5, z -8, while slot 3 stands at x 2.5, z 0. With an odd count the front
    // line holds one car. A slot whose car controller is not found also returns true.
    bool Place(int slot, Engine::Transform& root) const {
        auto* init = root.GetSceneObject().GetComponent<Arcade::VehiclePrefabInit>();
        Arcade::VehicleInfo* info = init ? init->vehicleInfo.Get() : nullptr;
        auto* car = info ? info->GetComponent<Arcade::CarController>() : nullptr;
        if (!car) return true;
        const int lines = (vehicles + 1) / 2;
        const float side = slot % 2 == 0 ? 2.5f : -2.5f; // positive to the left of the travel direction
        const float behind = 8.0f * static_cast<float>(lines - 1 - slot / 2);
        // Facing +z, left is -x, which is why the side changes sign here.
        car->InitVehiclePosition({-side, 0.25f, -behind});
        car->InitVehicleGyroPosition(Engine::Quaternion::identity);
        car->InitVehicleOffsetPosition({-side, 0.0f, 0.0f});
        return true;
    }
};

// What each player holds, second by second after the release.
struct ScriptStep {
    // End of the step in seconds since the release, not included in it; the step begins where the
    // one before it ends.
    double until;
    const char* what;
    bool accelerate, brake, left, right, drift;
};
// The times must rise, because the loop takes the first step whose end lies ahead, and the last
// one sets the length of the drive. The names "paused" and "coast" are compared in RunArcadeDrive,
// and the pause's end of 18.0 s is written there a second time, so changing them here means
// changing them there.
const std::vector<ScriptStep>& Script() {
    static const std::vector<ScriptStep> steps = {
        {3.0, "accelerate", true, false, false, false, false},
        {5.0, "steer left", true, false, true, false, false},
        {7.0, "drift right", true, false, false, true, true},
        {9.0, "brake", false, true, false, false, false},
        // Reversing is held at the car's backward maximum, so it takes till 16 s to back into the west wall.
        {16.0, "reverse", false, true, false, false, false},
        {18.0, "paused", false, false, false, false, false},
        {19.0, "coast", false, false, false, false, false},
        {20.38, "turn south", true, false, false, true, true},
        {28.2, "into a wall", true, false, false, false, false},
        {29.8, "turn north", true, false, false, true, true},
        {38.5, "over the limit", true, false, false, false, false},
    };
    return steps;
}

// One row per player, with the columns in the order accelerate, brake, left, right, drift; the
// loop builds its array of held keys in the same order. There are two rows, so further players get
// no keys.
const char* const kKeys[2][5] = {{"UpArrow", "DownArrow", "LeftArrow", "RightArrow", "Space"},
                                 {"W", "S", "A", "D", "LeftShift"}};

std::string Fixed(float v, int decimals = 1) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.*f", decimals, static_cast<double>(v));
    return buf;
}

// One line on the car's motion and state. A missing rigidbody is shown as speed 0, and without a
// car state the part on direction, force, surface contact, drift and skid is left out.
std::string Describe(const Arcade::CarController& car) {
    const Arcade::CarState* s = car.carState.Get();
    const Engine::Rigidbody* rb = car.rb.Get();
    const Engine::Vector3 p = car.GetTransform().Position();
    const float speed = rb ? rb->Velocity().Magnitude() : 0.0f;
    // These names are picked by the numeric value of the enums, so their order has to follow the
    // enums' order.
    static const char* const force[] = {"Accelerate", "Brake", "Nothing"};
    static const char* const touched[] = {"IsGround", "InAir", "OnBack"};
    std::string line = car.GetTransform().Parent() ? car.GetTransform().Parent()->GetSceneObject().Name() : "car";
    line += ": " + Fixed(speed) + " m/s";
    if (s) {
        line += ", " + std::string(Arcade::CarDirectionName(s->carDirection)) + ", " +
                force[static_cast<int>(s->carForceApply)] + ", " + touched[static_cast<int>(s->carTouchedSurface)] +
                (s->carDrift == Arcade::CarState::CarDrift::Drift ? ", Drift" : ", NoDrift") +
                (s->carSkid == Arcade::CarState::CarSkid::Skid ? ", Skid" : ", NoSkid");
    }
    line += ", surface " + std::string(Arcade::RoadTypeName(static_cast<Arcade::RoadType>(car.mostUseSurface)));
    line += ", at (" + Fixed(p.x, 2) + ", " + Fixed(p.y, 2) + ", " + Fixed(p.z, 2) + ")";
    return line;
}

// The test ground's stand-in for a track: a looped circle of 60 m around the middle, and one lap
// entry per car whose distance is the car's angle around it.
struct TestPath {
    static constexpr float kRadius = 60.0f;
    // Keyed by the car's scene object. Reading a car that has no entry yet creates one at 0.
    std::map<const Engine::SceneObject*, float> progress;
    static float Length() { return 2.0f * Engine::Math::PI * kRadius; }
    // Distance 0 is (0, 0.3, 60), and a quarter of the length, about 94.2, is (60, 0.3, 0).
    // Distances beyond one lap simply wrap round.
    static Engine::Vector3 At(float d) {
        const float a = d / kRadius;
        return {kRadius * std::sin(a), 0.3f, kRadius * std::cos(a)};
    }
    // The inverse of At, which is why x comes before z in atan2. A point at x -60, z 0 gives -PI /
    // 2, raised by a full turn to 3 * PI / 2, so about 282.7 m. How far the car is from the middle
    // does not matter, so a car off the circle still has a place on the lap.
    static float DistanceOf(Engine::Vector3 p) {
        float a = std::atan2(p.x, p.z);
        if (a < 0.0f) a += 2.0f * Engine::Math::PI;
        return a * kRadius;
    }
};

// The car must have a parent, as the name is taken from it without a check. The dashboard and
// engine parts are each left out when their component is missing.
std::string Dashboard(const Arcade::CarController& car) {
    const auto* dash = car.GetComponent<Arcade::DisplayGearRPMAndSpeed>();
    const auto* engine = car.GetComponent<Arcade::AudioCarEngine>();
    std::string line = car.GetTransform().Parent()->GetSceneObject().Name() + " dashboard";
    if (dash) {
        line += ' ';
        line += dash->GearText();
        line += ", ";
        line += dash->SpeedText();
    }
    if (engine) {
        // The first source in the list gives the pitch shown; an empty list shows 0.
        const Engine::AudioSource* layer = engine->aSourceList.empty() ? nullptr : engine->aSourceList[0].Get();
        line += "; engine gear " + std::to_string(engine->GetGear()) + ", pitch " + Fixed(layer ? layer->Pitch() : 0.0f, 2);
    }
    return line;
}

// Puts the view in use next to the stored preference, so the log shows whether a choice was saved;
// -1 means the key has no value. The preset is checked against the list before it is used as an
// index.
std::string CameraView(const Arcade::CarController& car) {
    const auto* selector = car.GetComponent<Arcade::CameraSelector>();
    if (!selector || selector->selectedPreset < 0 || selector->selectedPreset >= static_cast<int>(selector->CamList.size()))
        return car.GetTransform().Parent()->GetSceneObject().Name() + " has no camera view";
    const std::string key = selector->PreferenceKey();
    return car.GetTransform().Parent()->GetSceneObject().Name() + " camera view " + std::to_string(selector->selectedPreset) + " (" +
           selector->CamList[static_cast<std::size_t>(selector->selectedPreset)]._Name + "), " + key + " " +
           std::to_string(Engine::Preferences::GetInt(key, -1));
}

} // namespace

// Returns 1 when the scenes do not load, the spawner is missing, the cars do not all appear, or a
// check around the pause fails. Otherwise it returns 0.
int RunArcadeDrive(const std::string& contentRoot, int players) {
    // The kernel asks the framework's own vehicles side for sound, buttons and vehicles.
    const Arcade::ScopedVehicleSide vehicleSide;
    Engine::MainLoop loop;
    Engine::PhysicsScene::Install(loop);
    Engine::InputSource input(loop);
    Engine::World& world = loop.GetWorld();
    // Drops whatever an earlier run in this process left in the links before new ones are set.
    Arcade::RaceLinks::Reset();
    // The links below point into this run: none outlives it, whichever way it ends.
    struct ResetLinks {
        ~ResetLinks() {
            // Locals are destroyed in reverse order, so this runs while the loop and its world
            // still exist, and on the early returns too.
            Arcade::RaceLinks::Reset();
            // The chosen camera views are there for the next run.
            Engine::Preferences::Save();
        }
    } resetLinks;
    const Arcade::SceneBuildResult car = Arcade::BuildSceneFromFile(contentRoot + "/arcade/ArcadeTestCar.json", world);
    const Arcade::SceneBuildResult ground = Arcade::BuildSceneFromFile(contentRoot + "/arcade/ArcadeTestGround.json", world);
    // Both scenes are built into the same world before either result is looked at. If both fail,
    // the car's error is the one logged.
    if (!car.ok || !ground.ok) {
        Engine::Debug::LogError("[Drive] The test ground does not load: " + (car.ok ? ground.error : car.error));
        return 1;
    }
    Arcade::InfoRememberMainMenuSelection::Selection().HowManyPlayer = players;
    TestGrid grid{players};
    Arcade::RaceLinks& links = Arcade::RaceLinks::Current();
    links.trackCheckpointCount = [] { return 3; };
    // Holds `grid` by reference, so the grid has to stay in place while the spawner can ask for
    // positions.
    links.returnGridPosition = [&grid](int slot, Engine::Transform& root) { return grid.Place(slot, root); };
    links.setPathFollowOffset = [](Engine::SceneObject& obj, Engine::Vector2 offset) {
        Engine::Debug::Log("[Drive] " + obj.GetTransform().Root().GetSceneObject().Name() + " driving offset (" +
                           Fixed(offset.x) + ", " + Fixed(offset.y) + ")");
    };
    ArcadeCarWatch::LinkGround(world);
    if (Arcade::InfoInputs* inputs = Arcade::InfoInputs::instance.Get()) inputs->Bool_LoadAllInputs();
    // The path, the clock and the list of racing cars are declared ahead of the links because the
    // lambdas below refer to them directly and see later changes.
    TestPath path;
    double raceClock = 0.0;
    std::vector<Arcade::CarController*> racing;
    // Answers false for every player until `racing` is filled after the spawning. From then on the
    // player number is an index into it, and the lap distance is worked out afresh from the car's
    // position.
    links.lapEntry = [&racing, &raceClock](int player, Arcade::LapEntry& entry) {
        if (player < 0 || player >= static_cast<int>(racing.size())) return false;
        entry.globalTime = static_cast<float>(raceClock);
        entry.lastPathDistance = TestPath::DistanceOf(racing[static_cast<std::size_t>(player)]->GetTransform().Position());
        return true;
    };
    links.respawnTrack = [&path](const Engine::SceneObject& car, Arcade::RespawnTrack& track) {
        track.looped = true;
        track.length = TestPath::Length();
        // Five marks for four quarters: 0, about 94.2, 188.5, 282.7 and 377.0. The last is the
        // same point as the first, since the track is a loop.
        for (int i = 0; i <= 4; ++i) track.checkpointDistances.push_back(TestPath::Length() * static_cast<float>(i) / 4.0f);
        track.positionAt = [](float d) { return TestPath::At(d); };
        // The lambdas are kept after this call, so they hold the car's address by value and share
        // the one progress map.
        const Engine::SceneObject* key = &car;
        track.progress = [&path, key] { return path.progress[key]; };
        track.setProgress = [&path, key](float d) { path.progress[key] = d; };
        return true;
    };
    // Until the tracks come: a computer driver that takes over at the car's speed.
    std::map<const Engine::SceneObject*, float> obstacleSpeeds;
    // Just remembers the obstacle speed per car and hands it back; a car for which none was set
    // reads 0.
    links.computerDriver = [&obstacleSpeeds](Engine::SceneObject& car, Arcade::ComputerDriver& driver) {
        const Engine::SceneObject* key = &car;
        driver.setObstacleSpeed = [&obstacleSpeeds, key](float v) { obstacleSpeeds[key] = v; };
        driver.obstacleSpeed = [&obstacleSpeeds, key] { return obstacleSpeeds[key]; };
        driver.stopAIIfTrackNotLooped = [key] {
            Engine::Debug::Log("[Drive] " + key->GetTransform().Parent()->GetSceneObject().Name() +
                               " is driven by the computer on a looped track");
        };
        return true;
    };

    Arcade::VehiclesRef* spawner = Arcade::VehiclesRef::instance.Get();
    if (!spawner) {
        Engine::Debug::LogError("[Drive] The test ground has no vehicle spawner");
        return 1;
    }
    const std::vector<int> ids(static_cast<std::size_t>(players), 0);
    int frames = 0;
    // The spawner works in stages and returns false until it is done, so frames have to run
    // between the calls. The loop gives up after 60 * 30 = 1800 frames, which is 30 s of game
    // time.
    while (!spawner->bInstantiateVehicle(ids)) {
        loop.Step(kFrame);
        if (++frames > 60 * 30) {
            Engine::Debug::LogError("[Drive] The cars were not spawned");
            return 1;
        }
    }
    std::vector<Arcade::CarController*> cars;
    // Entries without a car controller are skipped here, and the count below then ends the run, so
    // later code can rely on one car per player.
    for (const auto& info : spawner->listVehicles) {
        Arcade::VehicleInfo* v = info.Get();
        auto* c = v ? v->GetComponent<Arcade::CarController>() : nullptr;
        if (!c) continue;
        cars.push_back(c);
        Engine::Debug::Log("[Drive] Spawned " + c->GetTransform().Parent()->GetSceneObject().Name() + " as vehicle " +
                           std::to_string(v->playerNumber) + ", grid slot " +
                           std::to_string(c->GetTransform().Parent()->GetSceneObject().GetComponent<Arcade::VehiclePrefabInit>()->startGridPosition) +
                           (c->rb && c->rb->IsKinematic() ? ", kinematic" : ", dynamic"));
    }
    if (static_cast<int>(cars.size()) != players) return 1;
    // From here the lap link answers for these cars.
    racing = cars;
    ArcadeCarWatch watch;
    bool flagsReady = false;
    // Logged before the drive as a starting point for the camera changes that follow.
    for (Arcade::CarController* c : cars) Engine::Debug::Log("[Drive] " + CameraView(*c));
    for (Arcade::CarController* c : cars) {
        auto* damage = c->GetComponent<Arcade::VehicleDamage>();
        if (!damage) continue;
        const std::string name = c->GetTransform().Parent()->GetSceneObject().Name();
        // Raised inside the respawn, after the explosion: the impact point is still the crossing.
        damage->VehicleRespawnPart1.Add([damage, name] {
            const Engine::Vector3 p = damage->ImpactPosition;
            Engine::Debug::Log("[Drive] " + name + " exploded over the limit at (" + Fixed(p.x, 1) + ", " + Fixed(p.z, 1) + ")");
        });
        // Reports the car's own position, where it has been put back, whereas the first handler
        // reports the impact point. The car and its name are captured by value because the handler
        // runs long after this loop.
        damage->VehicleRespawnPart2.Add([c, name, &path] {
            const Engine::Vector3 p = c->GetTransform().Position();
            Engine::Debug::Log("[Drive] " + name + " respawned on the path at distance " + Fixed(c->respawnProgressDistance, 1) +
                               ", (" + Fixed(p.x, 1) + ", " + Fixed(p.z, 1) + ")" +
                               (c->vehicleDamage && c->vehicleDamage->b_Invincibility ? " as a ghost" : ""));
        });
    }
    // The race lets the players move.
    for (Arcade::CarController* c : cars) {
        // Done after the handlers are added, so nothing that happens once the cars can move goes
        // unlogged.
        c->carState->carPlayerType = Arcade::CarState::CarPlayerType::Human;
        c->GetComponent<Arcade::CarPlayerInputs>()->isInputEnabled = true;
        c->RibodyResetConstraint();
    }
    Engine::Debug::Log("[Drive] Go");
    // May be null. The "paused" step then only releases the keys, yet the checks below still
    // expect the cars to stand still.
    Arcade::PauseManager* pause = Arcade::PauseManager::instance.Get();
    std::vector<float> speedBeforePause(cars.size(), 0.0f);
    // Starts true and can only turn false; it becomes the return value.
    bool resumedWithMotion = true;
    // Null before the first frame, so the first step differs from it and gets its keys pressed at
    // once.
    const ScriptStep* held = nullptr;
    const double end = Script().back().until;
    long frame = 0;
    int nextSecond = 1;
    while (true) {
        // Computed from the frame number rather than added up, so rounding errors do not gather
        // over the roughly 2310 frames of 38.5 s.
        const double t = static_cast<double>(frame) * kFrame;
        raceClock = t;
        if (t >= end) break;
        const ScriptStep* step = &Script().back();
        for (const ScriptStep& s : Script())
            if (t < s.until) {
                step = &s;
                break;
            }
        // Keys are touched only when the step changes and stay held in between. The steps live in
        // a static list, so comparing addresses is enough.
        if (step != held) {
            Engine::Debug::Log("[Drive] " + Fixed(static_cast<float>(t)) + " s: " + step->what);
            if (std::string(step->what) == "paused" && pause) {
                // Has to be read before the pause, which is expected to bring the cars to speed 0;
                // the values are compared in the log after the resume.
                for (std::size_t i = 0; i < cars.size(); ++i) speedBeforePause[i] = cars[i]->rb->Velocity().Magnitude();
                pause->bPauseGame_Bool_IsGamePaused();
                pause->PauseGame(0);
            }
            if (held && std::string(held->what) == "paused" && pause) {
                // Undoes the pause in the opposite order of the two calls that made it.
                pause->UnpauseGame(0);
                pause->UnpauseGame_Bool_IsGamePaused();
            }
            // Both players get the same script, each on their own keys. A third player's car is
            // spawned and logged but not steered.
            for (int p = 0; p < players && p < 2; ++p) {
                const bool keys[5] = {step->accelerate, step->brake, step->left, step->right, step->drift};
                for (int k = 0; k < 5; ++k) {
                    if (keys[k]) input.PressKey(kKeys[p][k]);
                    else input.ReleaseKey(kKeys[p][k]);
                }
            }
            held = step;
        }
        // Player one cycles the camera view every two seconds of the first eight.
        const bool cameraKey = frame > 0 && frame <= 8 * 60 && frame % 120 == 0;
        // Falls on frames 120, 240, 360 and 480, at 2, 4, 6 and 8 s. The key is held for a single
        // step and released below, so each press counts as a new one.
        if (cameraKey) input.PressKey("N");
        loop.Step(kFrame);
        ++frame;
        // The flags are set up as the race's modules are, polled frame by frame.
        if (!flagsReady) flagsReady = ArcadeCarWatch::InitFlags();
        // The frame count has already gone up, so the watcher gets the time at the end of the
        // step, one frame later than `t`.
        watch.Frame(cars, static_cast<double>(frame) * kFrame);
        if (cameraKey) {
            input.ReleaseKey("N");
            Engine::Debug::Log("[Drive] " + Fixed(static_cast<float>(t)) + " s: " + CameraView(*cars[0]));
        }
        // The small margin catches a product that rounds to just under a whole second, so the line
        // for second 1 comes at frame 60 and not at 61.
        if (static_cast<double>(frame) * kFrame >= nextSecond - 1e-9) {
            for (Arcade::CarController* c : cars) {
                Engine::Debug::Log("[Drive] " + std::to_string(nextSecond) + " s " + Describe(*c) +
                                   (c->vehicleDamage && c->vehicleDamage->b_Invincibility ? ", ghost" : ""));
                Engine::Debug::Log("[Drive] " + std::to_string(nextSecond) + " s " + Dashboard(*c));
            }
            watch.Second(cars, nextSecond);
            // The pause lasts from 16 to 18 s, so this looks at seconds 17 and 18: every car must
            // be kinematic with a speed of exactly 0. At second 18 the step held is still
            // "paused", as the change comes with the next frame.
            if (std::string(held->what) == "paused")
                for (Arcade::CarController* c : cars)
                    if (!c->rb->IsKinematic() || c->rb->Velocity().Magnitude() != 0.0f) resumedWithMotion = false;
            ++nextSecond;
        }
        // The frame after the resume: each car carries on as fast as it went into the pause.
        if (held && std::string(held->what) == "coast" && std::fabs(static_cast<double>(frame) * kFrame - 18.0 - kFrame) < kFrame / 2)
            for (std::size_t i = 0; i < cars.size(); ++i) {
                // The half-frame tolerance lets exactly one frame through, number 1081, the first
                // one after 18 s.
                const float now = cars[i]->rb->Velocity().Magnitude();
                Engine::Debug::Log("[Drive] Resumed " + cars[i]->GetTransform().Parent()->GetSceneObject().Name() + " at " +
                                   Fixed(now) + " m/s (paused at " + Fixed(speedBeforePause[i]) + " m/s)");
                // The two speeds are only logged for comparison. What fails the run is a car that
                // is still kinematic after the resume.
                if (cars[i]->rb->IsKinematic()) resumedWithMotion = false;
            }
    }
    // Sums up whether each car recorded an impact during the drive; it has no effect on the
    // result.
    for (Arcade::CarController* c : cars)
        Engine::Debug::Log("[Drive] " + c->GetTransform().Parent()->GetSceneObject().Name() +
                           (c->isImpactDetected ? " hit something at " + Fixed(c->impactMagnitude) + " m/s" : " hit nothing"));
    // The race ends: each car is handed to the computer driver and drives on.
    for (Arcade::CarController* c : cars)
        if (auto* end = c->GetComponent<Arcade::CarRaceEndedAssistant>()) end->DrivedByAI();
    // Ten frames under the computer driver before the report, so the speeds below are those after
    // the handover. The script's clock no longer advances here.
    for (int i = 0; i < 10; ++i) loop.Step(kFrame);
    for (Arcade::CarController* c : cars)
        Engine::Debug::Log("[Drive] " + c->GetTransform().Parent()->GetSceneObject().Name() + " is " +
                           (c->carState->carPlayerType == Arcade::CarState::CarPlayerType::AI ? "computer" : "player") +
                           "-driven at " + Fixed(c->rb->Velocity().Magnitude()) + " m/s");
    // Crashes, respawns and the handover to the computer are there to be read in the log and do
    // not change this value.
    return resumedWithMotion ? 0 : 1;
}

} // namespace Vantor
