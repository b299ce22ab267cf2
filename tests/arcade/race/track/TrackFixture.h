#pragma once
// Small hand-made tracks and a scripted car for the track tests: a path from a list of points
// under a PathRef, and a car that reports the speed and direction it is given.
#include <string>
#include <vector>

#include "arcade/race/track/Path.h"
#include "arcade/race/track/RaceVehicle.h"
#include "arcade/race/track/VehiclePathFollow.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "tests/support/PhysicsTestContext.h"

namespace Arcade::Testing {

class FakeCar : public RaceVehicle {
public:
    Engine::Vector3 velocity;
    CarDirection direction = CarDirection::Forward;
    bool sensorBlocked = false;
    Engine::Vector3 Velocity() const override { return velocity; }
    CarDirection Direction() const override { return direction; }
    bool AltPathSensorBlocked() const override { return sensorBlocked; }
};

// A PathRef object with its Path on a child and the checkpoints below that, as in a track scene.
struct HandTrack {
    Engine::Testing::PhysicsTestContext ctx;
    Engine::SceneObject& refObj = ctx.CreateObject("PathRef");
    PathRef& ref = refObj.AddComponent<PathRef>();
    Engine::SceneObject& trackObj = ctx.CreateObject("Track");
    Path* path = nullptr;
    std::vector<Engine::SceneObject*> cps;

    explicit HandTrack(const std::vector<Engine::Vector3>& points, bool looped = true) {
        trackObj.GetTransform().SetParent(&refObj.GetTransform());
        Path::deferCreation = true;
        path = &trackObj.AddComponent<Path>();
        Path::deferCreation = false;
        path->TrackIsLooped = looped;
        for (std::size_t i = 0; i < points.size(); ++i) {
            auto& cp = ctx.CreateObject("CP" + std::to_string(i));
            cp.GetTransform().SetParent(&trackObj.GetTransform());
            cp.GetTransform().SetPosition(points[i]);
            cps.push_back(&cp);
            path->checkpoints.emplace_back(&cp.GetTransform());
        }
        path->CreationCheck();
        ref.Track = Engine::Ref<Path>(path);
        auto& bonus = ctx.CreateObject("BonusSpot");
        bonus.GetTransform().SetParent(&refObj.GetTransform());
        ref.BonusSpot = Engine::Ref<Engine::Transform>(&bonus.GetTransform());
    }
    Engine::Transform& Cp(int i) { return cps[static_cast<std::size_t>(i)]->GetTransform(); }

    // A car on the track with its path follower; initialised when `init` is set.
    FakeCar& AddCar(int player, Engine::Vector3 at, bool human = false, bool init = true) {
        auto& obj = ctx.CreateObject("Car" + std::to_string(player));
        obj.GetTransform().SetPosition(at);
        auto& car = obj.AddComponent<FakeCar>();
        car.playerNumber = player;
        car.startGridPosition = player;
        car.carPlayerType = human ? 0 : 1;
        car.hasDriver = !human;
        auto& follow = obj.AddComponent<VehiclePathFollow>();
        follow.vehicle = Engine::Ref<RaceVehicle>(&car);
        if (init) follow.bInitVehiclePathFollow();
        return car;
    }
};

inline std::vector<Engine::Vector3> Square(float side = 100.0f) {
    return {{0, 0, 0}, {side, 0, 0}, {side, 0, side}, {0, 0, side}};
}

// A square with a checkpoint every `step` metres: straight sides and tight corners.
inline std::vector<Engine::Vector3> DenseSquare(float side, float step) {
    std::vector<Engine::Vector3> points;
    const int n = static_cast<int>(side / step);
    for (int i = 0; i < n; ++i) points.push_back({step * static_cast<float>(i), 0, 0});
    for (int i = 0; i < n; ++i) points.push_back({side, 0, step * static_cast<float>(i)});
    for (int i = 0; i < n; ++i) points.push_back({side - step * static_cast<float>(i), 0, side});
    for (int i = 0; i < n; ++i) points.push_back({0, 0, side - step * static_cast<float>(i)});
    return points;
}

} // namespace Arcade::Testing
