#pragma once
// Keeping cars off walls: a box moved to where the car will be a few physics steps ahead brakes the
// car and raises a flag when it touches a wall, and border rays at the car's corners push it away
// from a border they see, harder when the box touches a wall too. Human and computer cars alike.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace Engine {
class BoxCollider;
class Collider;
class Transform;
} // namespace Engine

namespace Arcade {

class CarController;

class PredictNextPosition : public Engine::Component {
public:
    Engine::Ref<CarController> controller;
    std::vector<Engine::Ref<Engine::Transform>> predictionList; // entry 0 is the predicted pose; its first child has the box
    int howManyFramePrediction = 2;
    Engine::Ref<Engine::BoxCollider> m_Collider;
    bool collisionDetected = false;
    int layerMaskRef = 14;
    std::vector<int> layerList{14, 16};
    int layerCollision = 0;
    Engine::Ref<Engine::Collider> refBodyCollider;

    void Start() override;
    void PhysicsStep() override;
    void PredictPosition();
    void DetectCollision();
};

class AutoTurn : public Engine::Component {
public:
    bool isInitDone = false;
    Engine::Ref<CarController> CarControl;
    std::vector<int> layerMaskList;
    int borderLayer = 0;
    float RayDistance = 5.0f;
    Engine::Ref<Engine::Transform> ForcePos;
    int ForceApply = 100000;
    Engine::Ref<PredictNextPosition> predictNextPosition;
    bool hitDectected = false;

    void Start() override;
    void PhysicsStep() override;
    void CalculateSpring();
};

} // namespace Arcade
