#pragma once
// The race parts the arcade runs fit on a spawned car before the grid places it, where the car
// template does not carry them: the track's view of the car, its path follower and its computer
// driver with rays at the body's corners and its boxes that see cars ahead, the predicted pose, the
// push away from borders, and the lap badge's impact probes.

namespace Engine {
class SceneObject;
class Transform;
class World;
} // namespace Engine

namespace Arcade {
class LapCounterBadge;
struct RaceLinks;
} // namespace Arcade

namespace Vantor {

void FitDriverParts(Engine::World& world, Engine::SceneObject& body, int slot);
// The predicted pose: a box where the car will be two steps ahead, tested against walls; under
// `parent` when given, else at the scene's root.
void FitPredictedPose(Engine::World& world, Engine::SceneObject& body, Engine::Transform* parent);
// The push away from a border ahead of either front corner (after the predicted pose).
void FitBorderPush(Engine::World& world, Engine::SceneObject& body);
void FitImpactProbes(Engine::World& world, Engine::SceneObject& body, Arcade::LapCounterBadge& badge);
// A finished car is handed to its own computer driver, which parks it off a point-to-point track;
// the race's track is looped or not as the first car's path follower runs on it.
void LinkComputerDrivers(Arcade::RaceLinks& links);
// The respawn reads the car's lap-counter entry and its lap badge, and puts the car back on its
// path follower's track.
void LinkRespawn(Arcade::RaceLinks& links);

} // namespace Vantor
