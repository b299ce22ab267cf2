/*
 * Runs one whole race in a world of its own and tells it through the log. Car, ground and track
 * files are built first, then the path and the danger map are made ready, the race links are
 * filled, and the cars are spawned, with their race parts fitted as they are placed on the grid.
 * After the lap counter, badges and path followers report ready, the cars are released and fixed
 * frames are stepped until the whole fleet has finished or the time limit is reached. The fleet,
 * the counter's records and the local lap tables share one index per car, so their order has to
 * stay the same throughout.
 */
#include "app/lib/ArcadeRaceRun.h"

#include "app/lib/ArcadeRaceParts.h"
#include "app/lib/ArcadeScriptedDriver.h"
#include "app/lib/ArcadeWorldWatch.h"

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "arcade/SceneDescription.h"
#include "arcade/menus/core/GameMode.h"
#include "arcade/menus/garage/VehicleCustomization.h"
#include "arcade/race/ai/CarAI.h"
#include "arcade/race/ai/CarRaceVehicle.h"
#include "arcade/race/ai/PathObstacle.h"
#include "arcade/race/ai/PredictNextPosition.h"
#include "arcade/race/track/TrackMarkers.h"
#include "arcade/race/hud/LapCounter.h"
#include "arcade/race/track/Path.h"
#include "arcade/race/track/StartLine.h"
#include "arcade/race/track/VehiclePathFollow.h"
#include "arcade/vehicles/car/CarController.h"
#include "arcade/vehicles/car/CarState.h"
#include "arcade/vehicles/car/RaceLinks.h"
#include "arcade/vehicles/car/VehicleInfo.h"
#include "arcade/vehicles/input/CarInputs.h"
#include "arcade/vehicles/input/InfoInputs.h"
#include "arcade/vehicles/input/VehicleSpawning.h"
#include "arcade/vehicles/effects/CarVisuals.h"
#include "engine/core/MainLoop.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/log/Debug.h"
#include "engine/math/ColorText.h"
#include "engine/math/Math.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsScene.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ReflectionProbe.h"
#include "engine/render/Texture.h"

namespace Vantor {
namespace {

// Race time is summed from this step and not read from a clock, so results do not depend on how
// fast frames are computed. Frame counts below turn into simulated seconds at 60 to the second.
constexpr double kFrame = 1.0 / 60.0;
// The badges are told their layer by table choice and not by this number, so the two have to name
// the same layer or no lap line is noticed.
constexpr int kLapLineLayer = 12;
using Engine::Vector3;

// The value is rounded to the asked decimals: 12.34 gives "12.3", and with 0 decimals "12". A text
// longer than the buffer is cut, not written past its end.
std::string Fixed(float v, int decimals = 1) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.*f", decimals, static_cast<double>(v));
    return buf;
}
std::string Where(Vector3 p) { return std::string("(") + Fixed(p.x) + ", " + Fixed(p.y) + ", " + Fixed(p.z) + ")"; }
void Say(const std::string& line) { Engine::Debug::Log("[Race] " + line); }

// The race-side parts a spawned car gets before the grid places it: the track's view of the car,
// its path follower, its computer driver with rays at the body's corners, and the lap badge.
void FitRaceParts(Engine::World& world, Engine::SceneObject& body, int slot) {
    // FitDriverParts brings the CarAI that the grid link below looks for, so it also marks a body
    // as already fitted.
    FitDriverParts(world, body, slot);
    FitPredictedPose(world, body, nullptr);
    FitBorderPush(world, body);
    Engine::SceneObject& badgeObj = world.CreateSceneObject("LapBadge");
    badgeObj.GetTransform().SetParent(&body.GetTransform(), false);
    auto& badge = badgeObj.AddComponent<Arcade::LapCounterBadge>();
    // The lap lines' layer comes from the scene's layer table (choice 4, "LapLine").
    badge.layerMaskLapCounter = 0;
    badge.listLayersUsedBylayerMask = {4};
    FitImpactProbes(world, body, badge);
}

// A car's looks, section by section: colours and liveries as its materials show them, models by
// what its pivots hold.
std::string Looks(Engine::SceneObject& root) {
    // Two early answers keep different states apart in the log: "none" is a car without
    // customization, "not applied" one whose customization has not finished its set-up.
    auto* custom = root.GetComponentInChildren<Arcade::VehicleCustomization>(true);
    if (!custom) return "none";
    if (!custom->b_InitDone) return "not applied";
    // Follows a part to its object, renderer and material slot, and gives null as soon as one link
    // is absent. With two materials in the list, matID 0 and 1 are accepted, while -1 or 2 give
    // null, which the callers print as "none". The pointer is borrowed from the renderer's list.
    const auto material = [](const Arcade::CustomizationPart& part) -> Engine::Material* {
        auto* renderer = part.obj ? part.obj->GetComponent<Engine::MeshRenderer>() : nullptr;
        if (!renderer) return nullptr;
        const auto& list = renderer->GetMaterials();
        return part.matID >= 0 && part.matID < static_cast<int>(list.size()) ? list[static_cast<std::size_t>(part.matID)].get() : nullptr;
    };
    std::string line;
    for (auto& section : custom->CustomSectionList) {
        // The section's concrete type decides how its look is read: a colour as a hex text, a
        // livery as its texture's name, models as the names under their pivots.
        Arcade::IVehicleCustomization* kind = Arcade::VehicleCustomization::Resolve(section.ObjSection.Get());
        std::string look;
        if (auto* paint = dynamic_cast<Arcade::VehicleCustomColor*>(kind)) {
            // The first part's material stands for the whole section; the other parts are not
            // compared with it.
            Engine::Material* m = paint->ObjList.empty() ? nullptr : material(paint->ObjList[0]);
            look = m ? Engine::ColorText::ToHtmlStringRGB(m->GetMainColor()) : "none";
        } else if (auto* livery = dynamic_cast<Arcade::VehicleCustomLivery*>(kind)) {
            Engine::Material* m = livery->ObjList.empty() ? nullptr : material(livery->ObjList[0]);
            look = m && m->MainTexture() ? m->MainTexture()->Name() : std::string("none");
        } else if (auto* models = dynamic_cast<Arcade::VehicleCustomModels*>(kind)) {
            for (const auto& pivot : models->PivotsList)
                for (int c = 0; pivot && c < pivot->GetTransform().ChildCount(); ++c) {
                    std::string model = pivot->GetTransform().GetChild(c)->GetSceneObject().Name();
                    // Spawned copies carry the template's name with a suffix, which is cut so the
                    // log shows the model itself. Two pivots holding "Wing(Clone)" and
                    // "Lip(Clone)" read "Wing+Lip".
                    if (const auto clone = model.find("(Clone)"); clone != std::string::npos) model.erase(clone);
                    if (!look.empty()) look.push_back('+');
                    look.append(model);
                }
            if (look.empty()) look = "none";
        } else {
            // An unknown kind is passed over before the comma is added, so it leaves no gap in the
            // line.
            continue;
        }
        if (!line.empty()) line.append(", ");
        line.append(section.Name).append(" ").append(look);
    }
    return line;
}

} // namespace

// Returns 0 when all cars finish. A file that does not load, a missing race object, a car that is
// not spawned, a driver with an incomplete car list and a race over its time limit each log an
// error and return 1.
int RunArcadeRace(const std::string& contentRoot, const std::string& track, int computerDrivers, int laps, double timeLimitSeconds,
                  int players) {
    Engine::MainLoop loop;
    Engine::PhysicsScene::Install(loop);
    Engine::World& world = loop.GetWorld();
    Arcade::RaceLinks::Reset();
    // The links are shared state and will hold functions that refer to this world, path and start
    // line. Being declared after the loop, this guard is destroyed before it on every return, so
    // those functions are gone before the world they refer to.
    struct ResetLinks {
        ~ResetLinks() { Arcade::RaceLinks::Reset(); }
    } resetLinks;
    // The test ground gives the car template, the framework's data and a floor; its walls and
    // strips stand where the track runs, so they go, and the floor is widened under the whole track.
    const Arcade::SceneBuildResult car = Arcade::BuildSceneFromFile(contentRoot + "/arcade/ArcadeTestCar.json", world);
    const Arcade::SceneBuildResult ground = Arcade::BuildSceneFromFile(contentRoot + "/arcade/ArcadeTestGround.json", world);
    const Arcade::SceneBuildResult built = Arcade::BuildSceneFromFile(contentRoot + "/arcade/" + track + ".json", world);
    if (!car.ok || !ground.ok || !built.ok) {
        Engine::Debug::LogError("[Race] The test track does not load: " + (!car.ok ? car.error : !ground.ok ? ground.error : built.error));
        return 1;
    }
    // Names the ground does not hold are passed over, so the list may be longer than what a given
    // ground file contains.
    for (const char* name : {"WallNorth", "WallSouth", "WallEast", "WallWest", "Ramp", "Terrain", "Curb", "Strip_Dust", "Strip_Dirt", "Strip_Ice",
                             "Strip_Mud", "Strip_Sand", "Strip_Gravel", "Strip_Rock", "Strip_Grass", "Strip_RT10"})
        if (Engine::SceneObject* o = Engine::SceneObject::Find(name)) o->SetActive(false);
    if (Engine::SceneObject* floor = Engine::SceneObject::Find("Floor")) {
        // With an unscaled object, half the box's height of 1 lies above the centre at -0.5, which
        // puts the road surface at height 0. The box then reaches from -650 to 950 on both ground
        // axes.
        floor->GetTransform().SetPosition({150.0f, -0.5f, 150.0f});
        if (auto* box = floor->GetComponent<Engine::BoxCollider>()) box->SetSize({1600.0f, 1.0f, 1600.0f});
    }
    // The lap lines are sensors on a layer of their own: the cars' wheels take the ground layer for road.
    for (Arcade::LapCounterStartLine* lapLine : world.FindAllInScene<Arcade::LapCounterStartLine>(true)) {
        lapLine->GetSceneObject().SetLayer(kLapLineLayer);
        if (auto* box = lapLine->GetComponent<Engine::BoxCollider>()) box->SetIsTrigger(true);
    }
    // One frame runs on the built scene before the shared instances are read from it.
    loop.Step(kFrame);
    Arcade::PathRef* ref = Arcade::PathRef::instance.Get();
    Arcade::StartLine* line = Arcade::StartLine::instance.Get();
    Arcade::LapCounterAndPosition* counter = Arcade::LapCounterAndPosition::instance.Get();
    Arcade::VehiclesRef* spawner = Arcade::VehiclesRef::instance.Get();
    if (!ref || !ref->Track || !line || !counter || !spawner) {
        Engine::Debug::LogError("[Race] " + track + " has no path, start line, lap counter or vehicle spawner");
        return 1;
    }
    Arcade::Path& path = *ref->Track;
    // The checkpoints, the path length and the triggers gathered below are used after the path
    // reports itself done; the danger map needs the finished path too.
    path.StartInit();
    while (!path.IsInitDone) loop.Step(kFrame);
    ref->GatherTriggers();
    counter->howManyLapsInTheCurrentRace = laps;
    Say(track + ": " + std::to_string(path.checkpoints.size()) + std::string(" checkpoints, ") + Fixed(path.pathLength) + " m, " +
        (path.TrackIsLooped ? std::to_string(laps) + " laps" : std::string("point to point")));
    world.CreateSceneObject("DiffManager").AddComponent<Arcade::DiffManager>();
    // The danger map round the track's obstacle markers, ready before any car is computer-driven.
    auto& danger = world.CreateSceneObject("PathObstacle").AddComponent<Arcade::PathObstacle>();
    danger.path = Engine::Ref<Arcade::Path>(&path);
    // The wait ends after 600 frames, ten simulated seconds, and the race then goes on with the
    // obstacles found so far.
    for (int frames = 0; !danger.isProcessDone && frames < 600; ++frames) loop.Step(kFrame);
    for (const auto& o : danger.ObstacleList)
        Say(std::string("Obstacle ") + (o.obstaclePos ? o.obstaclePos->GetSceneObject().Name() : std::string("?")) + " at danger sample " +
            std::to_string(o.closestCheckPoint) + (o.dir > 0 ? ", left of the path, " : o.dir < 0 ? ", right of the path, " : ", on the path, ") +
            Fixed(o.distToPath) + " m off");

    const int cars = computerDrivers + players;
    // The player count and the grid's car count are set before spawning starts, because cars are
    // named and placed by them.
    Arcade::InfoRememberMainMenuSelection::Selection().HowManyPlayer = players;
    line->spawnedVehicles = cars;
    Arcade::RaceLinks& links = Arcade::RaceLinks::Current();
    // A car without a predictor answers false, the same as one with a free way ahead.
    links.collisionPredicted = [](const Engine::SceneObject& car) {
        const auto* predict = car.GetComponent<Arcade::PredictNextPosition>();
        return predict && predict->collisionDetected;
    };
    LinkComputerDrivers(links);
    links.trackCheckpointCount = [&path] { return static_cast<int>(path.checkpoints.size()); };
    // Called while a car is being placed. The car's body is the root's first child, and the parts
    // go on it before the start line is asked for a place. The test for CarAI keeps a second call
    // for the same car from fitting everything twice. The start line's own answer is passed back
    // unchanged.
    links.returnGridPosition = [&world, line](int slot, Engine::Transform& root) {
        Engine::Transform* body = root.GetChild(0);
        if (body && !body->GetSceneObject().GetComponent<Arcade::CarAI>()) FitRaceParts(world, body->GetSceneObject(), slot);
        return line->ReturnGridPosition(slot, root.GetSceneObject());
    };
    if (Arcade::InfoInputs* inputs = Arcade::InfoInputs::instance.Get()) inputs->Bool_LoadAllInputs();
    // One entry per car, so three cars give {0, 0, 0}; the length sets how many are spawned.
    const std::vector<int> ids(static_cast<std::size_t>(cars), 0);
    // Spawning spreads over several frames: the same request is repeated, with a frame stepped in
    // between, until it answers true. The limit of 3600 frames is one simulated minute.
    for (int frames = 0; !spawner->bInstantiateVehicle(ids); ++frames) {
        loop.Step(kFrame);
        if (frames > 60 * 60) {
            Engine::Debug::LogError("[Race] The cars were not spawned");
            return 1;
        }
    }
    std::vector<Arcade::CarController*> fleet;
    for (const auto& info : spawner->listVehicles) {
        // A car counts when it has both a controller and the driver that the grid link fitted.
        // Entries are taken in the spawner's order, so players come first and fleet index i is
        // also the car's id.
        auto* c = info ? info->GetComponent<Arcade::CarController>() : nullptr;
        if (!c || !c->GetComponent<Arcade::CarAI>()) continue;
        fleet.push_back(c);
        // The counter gets the car's root object, while the fleet keeps the controller on the body
        // below it. Both lists grow together, which is what lets posList[i] be read for fleet[i].
        counter->vehicles.emplace_back(&c->GetTransform().Parent()->GetSceneObject());
    }
    // A skipped car would shift the indexes of those after it and mix up names and records, so a
    // short fleet ends the run here.
    if (static_cast<int>(fleet.size()) != cars) {
        Engine::Debug::LogError("[Race] " + std::to_string(fleet.size()) + std::string(" of ") + std::to_string(cars) + " cars were spawned");
        return 1;
    }
    const auto human = static_cast<std::size_t>(players);
    // Indexes below the player count are players, the rest computer cars counted from 1. With two
    // players, 0, 1 and 2 become "Player", "Player2" and "AI1".
    const auto name = [human](std::size_t i) {
        if (i < human) return std::string("Player") + (i > 0 ? std::to_string(i + 1) : std::string());
        return std::string("AI") + std::to_string(i - human + 1);
    };
    Say("Grid:");
    for (std::size_t i = 0; i < fleet.size(); ++i) {
        auto* vehicle = fleet[i]->GetComponent<Arcade::CarRaceVehicle>();
        Say(std::string("  slot ") + std::to_string(vehicle->startGridPosition) + std::string(" ") + name(i) + std::string(" at ") + Where(fleet[i]->GetTransform().Position()));
    }
    // What each car wears: the players' cars their own choices, the others their computer-car looks.
    Say("Looks:");
    for (std::size_t i = 0; i < fleet.size(); ++i) Say(std::string("  ") + name(i) + ": " + Looks(fleet[i]->GetTransform().Parent()->GetSceneObject()));
    while (!counter->bInitLapCounter()) loop.Step(kFrame);
    for (std::size_t i = 0; i < fleet.size(); ++i) {
        Arcade::CarController* c = fleet[i];
        // Badges and path followers are set up car by car once the lap counter is ready, with
        // frames stepped until each answers true.
        auto* badge = c->GetSceneObject().GetComponentInChildren<Arcade::LapCounterBadge>();
        auto* follow = c->GetComponent<Arcade::VehiclePathFollow>();
        while (!badge->bInitLapCounterBadge()) loop.Step(kFrame);
        while (!follow->bInitVehiclePathFollow()) loop.Step(kFrame);
    }
    // A driver's list has to hold as many cars as the fleet, its own included, or it would race
    // without knowing about some of them.
    for (Arcade::CarController* c : fleet)
        if (c->GetComponent<Arcade::CarAI>()->carList.size() != fleet.size()) {
            Engine::Debug::LogError("[Race] " + c->GetTransform().Parent()->GetSceneObject().Name() + "'s driver does not know the race's cars");
            return 1;
        }
    // The watch starts before the release so that the start itself is within what it sees.
    ArcadeWorldWatch watch(Say);
    watch.Start(loop);
    std::vector<int> finishOrder;
    // Ids arrive in the order cars finish and serve as indexes into the records. The vector's size
    // is also what ends the race loop.
    counter->SubscribeFinish([&finishOrder](int id) { finishOrder.push_back(id); });
    // Release: the player's car is held by the script, the others by their drivers.
    for (std::size_t i = 0; i < fleet.size(); ++i) {
        // Until here the bodies are held on the grid by their constraints. The type is set first,
        // so a car that is free to move already has its kind of driver.
        fleet[i]->carState->carPlayerType = i < human ? Arcade::CarState::CarPlayerType::Human : Arcade::CarState::CarPlayerType::AI;
        fleet[i]->RibodyResetConstraint();
    }
    counter->bAllowPositionToBeUpdated = true;
    Say("Go");

    // A record still at 1 means the line has not been crossed, so nothing is told. With three
    // laps, a count of 2 reads "starts lap 1/3" and a count of 3 "starts lap 2/3".
    std::vector<int> lapsSeen(fleet.size(), 1);
    std::vector<bool> finished(fleet.size(), false);
    std::vector<std::vector<float>> lapTimes(fleet.size());
    // Below zero means no crossing yet. A first crossing at 4 s just sets the start; the next one
    // at 64 s gives a lap of 60 s.
    std::vector<float> lapStart(fleet.size(), -1.0f);
    float raceTime = 0.0f, nextStandings = 15.0f;
    std::vector<ArcadeScriptedDriver> scripts(human);
    const auto* probes = Engine::Object::FindInScene<Arcade::CarReflectionProbeManager>();
    std::string probesOn;
    while (finishOrder.size() < fleet.size() && raceTime < static_cast<float>(timeLimitSeconds)) {
        // A finished player's car is handed to its computer driver, which drives it on.
        for (std::size_t i = 0; i < human; ++i)
            if (!counter->posList[i].IsRaceComplete) scripts[i].Drive(*fleet[i], static_cast<float>(kFrame));
        // The scripts set the controls before the step, so this frame's physics uses them. The
        // watch and the lap checks come after it and read its result.
        loop.Step(kFrame);
        watch.Frame();
        raceTime += static_cast<float>(kFrame);
        for (std::size_t i = 0; i < fleet.size(); ++i) {
            const auto& rec = counter->posList[i];
            // The laps a car drives on after its finish are not its race.
            if (rec.howLapDone == lapsSeen[i] || finished[i]) continue;
            // Set after the skip above, so the crossing that ends the race is still told and later
            // ones are not.
            finished[i] = rec.IsRaceComplete;
            lapsSeen[i] = rec.howLapDone;
            // A lap is timed from one crossing of the line to the next.
            if (lapStart[i] >= 0.0f) lapTimes[i].push_back(raceTime - lapStart[i]);
            lapStart[i] = raceTime;
            std::string s = name(i);
            s += rec.IsRaceComplete ? std::string(" finishes in ") + Arcade::LapCounterAndPosition::FormatTimer(rec.globalTime)
                                    : std::string(" starts lap ") + std::to_string(rec.howLapDone - 1) + "/" + std::to_string(laps);
            if (!lapTimes[i].empty()) s += std::string(", lap time ") + Arcade::LapCounterAndPosition::FormatTimer(lapTimes[i].back());
            Say(s);
        }
        if (raceTime >= nextStandings) {
            nextStandings += 15.0f;
            // Turns each car's position into a list of cars by position: cars 0, 1 and 2 at
            // positions 2, 0 and 1 give {1, 2, 0}. Positions outside the grid are left out instead
            // of indexing past the end.
            std::vector<int> order(fleet.size(), 0);
            for (std::size_t i = 0; i < fleet.size(); ++i) {
                const int pos = counter->posList[i].RacePos;
                if (pos >= 0 && pos < static_cast<int>(order.size())) order[static_cast<std::size_t>(pos)] = static_cast<int>(i);
            }
            std::string s = "Standings at " + Arcade::LapCounterAndPosition::FormatTimer(raceTime) + ":";
            for (std::size_t k = 0; k < order.size(); ++k) {
                const auto& rec = counter->posList[static_cast<std::size_t>(order[k])];
                // The lap shown is held between 1 and the race's laps: a car yet to cross the line
                // would show 0, and one past its finish a lap too many.
                s += std::string(" ") + std::to_string(k + 1) + ". " + name(static_cast<std::size_t>(order[k])) + " (lap " +
                     std::to_string(std::max(1, std::min(rec.howLapDone - 1, laps))) + ", " + Fixed(rec.lastPathDistance, 0) + " m)";
            }
            Say(s);
        }
        // The computer cars' reflection probes are on only near the players' cars: told as they change.
        if (probes && probes->isInitDone) {
            std::string on;
            for (std::size_t i = static_cast<std::size_t>(probes->firstVehicleCheck); i < probes->vehicleList.size(); ++i)
                if (probes->vehicleList[i] && probes->vehicleList[i]->GetSceneObject().ActiveSelf()) on += " " + name(i);
            if (on.empty()) on = " none";
            // The first state is told too, since " none" differs from the empty text the variable
            // starts with.
            if (on != probesOn) Say("Reflection probes on:" + on);
            probesOn = on;
        }
    }
    Say("Finish order:");
    // The places come from the order of the finish calls, not from the standings, so cars still
    // driving at the time limit are missing here.
    for (std::size_t k = 0; k < finishOrder.size(); ++k) {
        const auto& rec = counter->posList[static_cast<std::size_t>(finishOrder[k])];
        std::string s = std::string("  ") + std::to_string(k + 1) + ". " + name(static_cast<std::size_t>(finishOrder[k])) + " " +
                        Arcade::LapCounterAndPosition::FormatTimer(rec.globalTime);
        const auto& times = lapTimes[static_cast<std::size_t>(finishOrder[k])];
        if (!times.empty()) {
            s += " (laps";
            for (float lap : times) s += std::string(" ") + Arcade::LapCounterAndPosition::FormatTimer(lap);
            s += ")";
        }
        Say(s);
    }
    watch.Finish();
    for (std::size_t i = 0; i < fleet.size(); ++i)
        Say(name(i) + std::string(" respawned ") + std::to_string(fleet[i]->GetComponent<Arcade::CarRaceVehicle>()->respawns) + " times");
    // Checked last, so a race that runs out of time still logs its finishers, the watch's findings
    // and the respawns before it fails.
    if (finishOrder.size() < fleet.size()) {
        Engine::Debug::LogError("[Race] The race did not end within " + Fixed(static_cast<float>(timeLimitSeconds), 0) + " s");
        return 1;
    }
    return 0;
}

} // namespace Vantor
