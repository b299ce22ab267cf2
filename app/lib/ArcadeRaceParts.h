#pragma once
// The race parts the arcade runs fit on a spawned car before the grid places it, where the car
// template does not carry them: the track's view of the car, its path follower and its computer
// driver with rays at the body's corners, the predicted pose, and the lap badge's impact probes.

namespace Engine {
class SceneObject;
class Transform;
class World;
} // namespace Engine

namespace Arcade {
class LapCounterBadge;
}

namespace Vantor {

void FitDriverParts(Engine::World& world, Engine::SceneObject& body, int slot);
// The predicted pose: a box where the car will be two steps ahead, tested against walls; under
// `parent` when given, else at the scene's root.
void FitPredictedPose(Engine::World& world, Engine::SceneObject& body, Engine::Transform* parent);
void FitImpactProbes(Engine::World& world, Engine::SceneObject& body, Arcade::LapCounterBadge& badge);

} // namespace Vantor
