/*
 * Runs a whole race on one track with scripted cars and logs it. RunArcadeTrack builds the scene,
 * prepares the path, sets the ScriptedCar fleet on the grid, drives it through the countdown and
 * races until every car has finished or the time limit is reached. In each race frame the cars are
 * moved first, then the loop steps, and only then are the lap records read. A car's index in the
 * fleet, its playerNumber and its place in the lap counter's list are the same number, on which
 * the lookups rest. Time advances in steps of a sixtieth of a second.
 */
#include "app/lib/ArcadeTrackRun.h"
#include "app/lib/ArcadeWorldWatch.h"

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "arcade/SceneDescription.h"
#include "arcade/menus/core/GameMode.h"
#include "arcade/menus/core/LanguageManager.h"
#include "arcade/race/hud/LapCounter.h"
#include "arcade/race/hud/RaceInterface.h"
#include "arcade/race/track/Path.h"
#include "arcade/race/track/RaceVehicle.h"
#include "arcade/race/track/StartLine.h"
#include "arcade/race/track/VehiclePathFollow.h"
#include "arcade/race/world/OptiGrid.h"
#include "arcade/vehicles/car/CarState.h"
#include "arcade/vehicles/car/VehicleInfo.h"
#include "arcade/vehicles/input/VehicleSpawning.h"
#include "engine/core/MainLoop.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/log/Debug.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsScene.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"

namespace Vantor {

namespace {

using Engine::Vector3;

// A car without physics: it drives toward its path follower's first target at a scripted speed.
class ScriptedCar : public Arcade::RaceVehicle {
public:
    float baseSpeed = 30.0f;
    float speed = 0.0f;
    Vector3 velocity;
    Vector3 Velocity() const override { return velocity; }
    // A penalty sends the car through its respawn on the spot: the lap badge hears both halves.
    void Explode(Vector3 impact) override {
        // The base class acts first; both halves of the respawn then follow at once, so the badge
        // is not left waiting between them. A car without a badge gets the base part alone.
        RaceVehicle::Explode(impact);
        if (auto* badge = GetSceneObject().GetComponentInChildren<Arcade::LapCounterBadge>()) {
            badge->VehicleRespawnPart1();
            badge->VehicleRespawnPart2();
        }
    }

    // Moves the car straight at the target by speed times dt. The swell adds at most 3 either way
    // and repeats after about 42 seconds; playerNumber shifts it, so the cars do not speed up
    // together. Without a follower or a target the car stays put.
    void Drive(float dt, float raceTime) {
        auto* follow = GetSceneObject().GetComponent<Arcade::VehiclePathFollow>();
        if (!follow || !follow->target) return;
        // A slow swell around each car's own pace, so the order changes during the race.
        speed = baseSpeed + 3.0f * std::sin(raceTime * 0.15f + static_cast<float>(playerNumber));
        Engine::Transform& t = GetSceneObject().GetTransform();
        Vector3 to = follow->target->Position() - t.Position();
        // Height is dropped before the length is taken, so a target above or below costs no speed
        // and the car keeps the height it was placed at.
        to.y = 0.0f;
        const float len = to.Magnitude();
        // On the target there is no direction to work out; position and velocity stay as they
        // were.
        if (len < 0.001f) return;
        const Vector3 dir = to / len;
        velocity = dir * speed;
        t.SetPosition(t.Position() + velocity * dt);
        t.SetRotation(Engine::Quaternion::LookRotation(dir));
    }
};

std::string Fixed(float v, int decimals) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.*f", decimals, static_cast<double>(v));
    return buf;
}

std::string Where(Vector3 p) { return std::string("(") + Fixed(p.x, 1) + ", " + Fixed(p.y, 1) + ", " + Fixed(p.z, 1) + ")"; }

void Say(const std::string& line) { Engine::Debug::Log(std::string("[Track] ") + line); }

} // namespace

int RunArcadeTrack(const std::string& contentRoot, const std::string& track, double timeLimitSeconds) {
    Engine::MainLoop loop;
    Engine::World& world = loop.GetWorld();
    Engine::PhysicsScene::Install(loop);
    const Arcade::SceneBuildResult built = Arcade::BuildSceneFromFile(contentRoot + "/arcade/" + track + ".json", world);
    if (!built.ok) {
        Engine::Debug::LogError(std::string("[Track] ") + built.error);
        return 1;
    }
    loop.Step(1.0 / 60.0);
    Arcade::PathRef* ref = Arcade::PathRef::instance.Get();
    Arcade::StartLine* line = Arcade::StartLine::instance.Get();
    Arcade::LapCounterAndPosition* counter = Arcade::LapCounterAndPosition::instance.Get();
    if (!ref || !ref->Track || !line || !counter) {
        Engine::Debug::LogError(std::string("[Track] ") + track + " has no path, start line or lap counter");
        return 1;
    }
    Arcade::Path& path = *ref->Track;
    Say(track + ": " + std::to_string(path.checkpoints.size()) + " checkpoints, " + Fixed(path.pathLength, 1) + " m, " +
        (path.TrackIsLooped ? std::string("a circuit of ") + std::to_string(counter->howManyLapsInTheCurrentRace) + " laps" : "point to point"));

    // The track's start: route variants and their profiles, then the triggers gathered in their group.
    path.StartInit();
    while (!path.IsInitDone) loop.Step(1.0 / 60.0);
    for (std::size_t v = 0; v < path.allPathList.size(); ++v) {
        const auto& variant = path.allPathList[v];
        std::string line2 = std::string("Route ") + std::to_string(v) + ": " + Fixed(variant.pathLength, 1) + " m";
        if (v > 0) line2 += std::string(", alternative ") + std::to_string(variant.altPathId) + " at checkpoint " + std::to_string(variant.checkpointId);
        if (v < path.speedRatioDependingGripList.size())
            for (std::size_t s = 0; s < path.speedRatioDependingGripList[v].speedGridList.size(); ++s) {
                // Starts at zero, so a surface without values prints 0.00; the index s means the
                // same surface in the profile list and in surfaceList.
                float hardest = 0.0f;
                for (float d : path.speedRatioDependingGripList[v].speedGridList[s].speedRatio) hardest = std::max(hardest, d);
                line2 += std::string(", ") + Arcade::RoadTypeName(path.surfaceData->surfaceList[s].roadType) + " hardest turn " + Fixed(hardest, 2);
            }
        Say(line2);
    }
    ref->GatherTriggers();

    const int cars = path.TrackIsLooped ? 8 : 4;
    line->spawnedVehicles = cars;
    std::vector<ScriptedCar*> fleet;
    for (int i = 0; i < cars; ++i) {
        Engine::SceneObject& obj = world.CreateSceneObject(std::string("Car") + std::to_string(i));
        auto& car = obj.AddComponent<ScriptedCar>();
        car.playerNumber = i;
        car.startGridPosition = i;
        car.carPlayerType = i == 0 ? 0 : 1;
        car.hasDriver = true;
        // Spreads the paces from 28 to 34 so that the grid order is not the speed order: cars 0 to
        // 7 get 28, 33, 31, 29, 34, 32, 30 and 28.
        car.baseSpeed = 28.0f + static_cast<float>((i * 5) % 7);
        // Known to the world as the race's cars are: a vehicle record and the target tag.
        obj.AddComponent<Arcade::VehicleInfo>().playerNumber = i;
        obj.AddComponent<Arcade::KQCharacterTag>();
        auto& body = obj.AddComponent<Engine::Rigidbody>();
        // Drive sets the position itself, so the body must not be moved by forces as well.
        body.SetIsKinematic(true);
        obj.AddComponent<Engine::BoxCollider>().SetSize({2.0f, 1.5f, 4.0f});
        auto& follow = obj.AddComponent<Arcade::VehiclePathFollow>();
        follow.vehicle = Engine::Ref<Arcade::RaceVehicle>(&car);
        Engine::SceneObject& badgeObj = world.CreateSceneObject("LapBadge");
        badgeObj.GetTransform().SetParent(&obj.GetTransform(), false);
        auto& badge = badgeObj.AddComponent<Arcade::LapCounterBadge>();
        // A mask with bit 8 alone, so the badge looks at layer 8 and no other.
        badge.layerMaskLapCounter = 1 << 8;
        for (float z : {2.0f, -2.0f}) {
            Engine::SceneObject& probe = world.CreateSceneObject(z > 0 ? "ProbeFront" : "ProbeRear");
            probe.GetTransform().SetParent(&obj.GetTransform(), false);
            probe.GetTransform().SetLocalPosition({0.0f, 1.0f, z});
            badge.impactPosList.emplace_back(&probe.GetTransform());
        }
        line->ReturnGridPosition(i, obj);
        // Appended in the same order as the fleet, which is what lets posList be read with
        // playerNumber or with the fleet's index.
        counter->vehicles.emplace_back(&obj);
        fleet.push_back(&car);
    }
    // The run-up is duration times distance per second: 4 seconds at 20 would print 80 m.
    Say(std::string("Grid (") + std::string(line->LineType == Arcade::StartLineType::FollowPath ? "along the path" : "straight") + ", " +
        std::to_string(line->HowManyVehicleByGridLine) + " a line, run-up " +
        Fixed(line->countdownDuration * line->vehicleDistanceEachSecond, 0) + " m):");
    for (ScriptedCar* car : fleet) {
        Engine::Transform& t = car->GetSceneObject().GetTransform();
        Say(std::string("  slot ") + std::to_string(car->startGridPosition) + " " + car->GetSceneObject().Name() +
            (car->carPlayerType == 0 ? " (player)" : "") + " at " + Where(t.Position()) + " facing " + Where(t.Forward()));
    }

    // Race modules: the lap counter, the lap badges, the path followers, the screen layout.
    while (!counter->bInitLapCounter()) loop.Step(1.0 / 60.0);
    // The lap counter is ready before the badges and followers are set up. Each wait steps the
    // whole loop, yet the cars stay on the grid, as they move only when Drive is called.
    for (ScriptedCar* car : fleet) {
        auto* badge = car->GetSceneObject().GetComponentInChildren<Arcade::LapCounterBadge>();
        auto* follow = car->GetSceneObject().GetComponent<Arcade::VehiclePathFollow>();
        while (!badge->bInitLapCounterBadge()) loop.Step(1.0 / 60.0);
        while (!follow->bInitVehiclePathFollow()) loop.Step(1.0 / 60.0);
        const int id = car->playerNumber;
        // The id is captured by value because the callback runs long after this pass of the loop;
        // the time is looked up when the line is crossed.
        badge->DoSomethingAfterALap.push_back([id] {
            Say(std::string("Car") + std::to_string(id) + " crosses the line at " + Arcade::LapCounterAndPosition::FormatTimer(
                Arcade::LapCounterAndPosition::instance->posList[static_cast<std::size_t>(id)].globalTime));
        });
    }
    if (auto* layout = Arcade::InitUIDependingGameMode::instance.Get()) {
        layout->bInitSpliScreenUI();
        std::string screen = std::string("Screen (") + std::to_string(Arcade::InfoRememberMainMenuSelection::Selection().HowManyPlayer) + " player):";
        if (auto* cams = Arcade::CamRef::instance.Get())
            for (const auto& cam : cams->listCameras)
                if (cam && cam->GetSceneObject().ActiveSelf()) {
                    const auto r = cam->ViewportRect();
                    screen += std::string(" ") + cam->GetSceneObject().Name() + " " + Fixed(r.x, 1) + "," + Fixed(r.y, 1) + "," + Fixed(r.width, 1) + "," +
                              Fixed(r.height, 1);
                }
        Say(screen);
    }
    // The track's world: the cars stand in the vehicle registry as the spawning leaves them.
    auto& registry = world.CreateSceneObject("Vehicles").AddComponent<Arcade::VehiclesRef>();
    for (ScriptedCar* car : fleet) registry.listVehicles.emplace_back(car->GetComponent<Arcade::VehicleInfo>());
    // The watch logs through Say, so its lines carry the same prefix. Start comes before the
    // countdown, Frame after each step of the race and Finish once it is over.
    ArcadeWorldWatch watch(Say);
    watch.Start(loop);
    std::vector<int> finishOrder;
    counter->SubscribeFinish([&finishOrder](int id) { finishOrder.push_back(id); });

    // Each list is read at its first entry, the first player's; an empty list gives an empty text.
    const auto texts = [counter] {
        const auto shown = [](const std::vector<Engine::Ref<Arcade::CurrentText>>& list) {
            return !list.empty() && list[0] ? list[0]->Shown() : std::string();
        };
        return std::string("lap ") + shown(counter->txtLapList) + ", position " + shown(counter->txtPositionList) + ", time " +
               shown(counter->txtGlobalTimeList);
    };
    Say(std::string("Player's screen: ") + texts());

    // Rolling start: the grid drives at the run-up speed through the countdown.
    const double dt = 1.0 / 60.0;
    const float runUpSpeed = line->CountdownType == Arcade::CountdownState::CountdownDistance ? line->vehicleDistanceEachSecond : 0.0f;
    for (float t = 0.0f; t < line->countdownDuration; t += static_cast<float>(dt)) {
        for (ScriptedCar* car : fleet) {
            // Drive reads baseSpeed, so the run-up speed is lent to it for one call. The constant
            // time of -1000 freezes the swell: each car holds one speed through the countdown.
            const float keep = car->baseSpeed;
            car->baseSpeed = runUpSpeed;
            car->Drive(static_cast<float>(dt), -1000.0f);
            car->baseSpeed = keep;
        }
        loop.Step(dt);
    }
    counter->bAllowPositionToBeUpdated = true;
    Say("Go");

    // The last values reported for each car; a line is logged only when a record differs. Laps
    // start at 1, variants at 0, the main route.
    std::vector<int> laps(fleet.size(), 1);
    std::vector<int> variants(fleet.size(), 0);
    float raceTime = 0.0f;
    float nextStandings = 15.0f;
    // The limit is in race seconds, counted from the steps and not from a clock.
    while (finishOrder.size() < fleet.size() && raceTime < timeLimitSeconds) {
        // A finished car is no longer moved and stands where it finished while the rest race on.
        for (ScriptedCar* car : fleet)
            if (!counter->posList[static_cast<std::size_t>(car->playerNumber)].IsRaceComplete)
                car->Drive(static_cast<float>(dt), raceTime);
        loop.Step(dt);
        watch.Frame();
        raceTime += static_cast<float>(dt);
        for (std::size_t i = 0; i < fleet.size(); ++i) {
            const auto& rec = counter->posList[i];
            auto* follow = fleet[i]->GetSceneObject().GetComponent<Arcade::VehiclePathFollow>();
            if (follow && follow->Track && follow->Track->selectedId != variants[i]) {
                variants[i] = follow->Track->selectedId;
                Say(std::string("Car") + std::to_string(i) + (variants[i] == 0 ? " is back on the main route" : std::string(" takes route ") + std::to_string(variants[i])));
            }
            if (rec.howLapDone == laps[i]) continue;
            laps[i] = rec.howLapDone;
            std::string lapLine = std::string("Car") + std::to_string(i) + " ";
            // The counter stands one ahead of the lap being driven: with 3 laps, a change to 2
            // logs lap 1/3 and a change to 4 logs lap 3/3.
            if (rec.IsRaceComplete)
                lapLine += std::string("finishes in ") + Arcade::LapCounterAndPosition::FormatTimer(rec.globalTime);
            else
                lapLine += std::string("starts lap ") + std::to_string(rec.howLapDone - 1) + "/" + std::to_string(counter->howManyLapsInTheCurrentRace);
            if (!rec.lapsTime.empty()) lapLine += std::string(", lap time ") + Arcade::LapCounterAndPosition::FormatTimer(rec.lapsTime.back());
            Say(lapLine);
            if (i == 0) Say(std::string("Player's screen: ") + texts());
        }
        if (raceTime >= nextStandings) {
            // Added to the old mark and not to the race time, so the marks stay at 15, 30, 45
            // without drifting.
            nextStandings += 15.0f;
            std::vector<int> order(fleet.size());
            // Turns place by car into car by place: places 2, 0, 1 for cars 0, 1, 2 give the order
            // 1, 2, 0. It needs every place from 0 up to be taken exactly once.
            for (std::size_t i = 0; i < fleet.size(); ++i) order[static_cast<std::size_t>(counter->posList[i].RacePos)] = static_cast<int>(i);
            std::string s = std::string("Standings at ") + Arcade::LapCounterAndPosition::FormatTimer(raceTime) + ":";
            for (std::size_t k = 0; k < order.size(); ++k) {
                const auto& rec = counter->posList[static_cast<std::size_t>(order[k])];
                // The lap is held between 1 and the race's count: with 3 laps, howLapDone 1 gives
                // 0 and prints 1, and 5 gives 4 and prints 3.
                s += std::string(" ") + std::to_string(k + 1) + ". Car" + std::to_string(order[k]) + " (lap " +
                     std::to_string(std::max(1, std::min(rec.howLapDone - 1, counter->howManyLapsInTheCurrentRace))) + ", " +
                     Fixed(rec.lastPathDistance, 0) + " m)";
            }
            Say(s);
        }
    }
    Say("Finish order:");
    for (std::size_t k = 0; k < finishOrder.size(); ++k) {
        const auto& rec = counter->posList[static_cast<std::size_t>(finishOrder[k])];
        std::string s = std::string("  ") + std::to_string(k + 1) + ". Car" + std::to_string(finishOrder[k]) + " " +
                        Arcade::LapCounterAndPosition::FormatTimer(rec.globalTime);
        if (!rec.lapsTime.empty()) {
            s += " (laps";
            for (float lap : rec.lapsTime) s += std::string(" ") + Arcade::LapCounterAndPosition::FormatTimer(lap);
            s += ")";
        }
        Say(s);
    }
    watch.Finish();
    for (ScriptedCar* car : fleet)
        if (car->explosions > 0) Say(std::string("Car") + std::to_string(car->playerNumber) + " was penalised " + std::to_string(car->explosions) + " times");
    // The check comes last, so a race cut short still logs its finishers and penalties before it
    // fails.
    if (finishOrder.size() < fleet.size()) {
        Engine::Debug::LogError(std::string("[Track] The race did not end within ") + Fixed(static_cast<float>(timeLimitSeconds), 0) + " s");
        return 1;
    }
    return 0;
}

} // namespace Vantor
