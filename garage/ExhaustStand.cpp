/*
 * Keeps the exhaust pipes lined up with the rear bumper. Bumper points arrive through the car
 * stand's two events or straight from FollowBumper, and both ways end in OnRearBumperChanged. That
 * method moves the shown exhaust to the first point and rebuilds the second pipe, a copy of the
 * first, when there is a second point.
 */
#include "garage/ExhaustStand.h"

#include "engine/core/Transform.h"
#include "garage/CarStand.h"
#include "garage/ExhaustFlameEffect.h"
#include "garage/PlayerBehaviour.h"
#include "garage/RearBumperStand.h"

namespace Client {

// A copy listens to nothing yet: its own enable subscribes it.
ExhaustStand::ExhaustStand(const ExhaustStand& other)
    : BodyPartStand(other), _secondExhaust(other._secondExhaust), _exhaustFlameEffects(other._exhaustFlameEffects) {}

// A nonzero listener id means already subscribed, so enabling twice adds no second handler. The
// handler captures `this`, so OnDisable has to remove it.
void ExhaustStand::OnEnable() {
    CarStand* stand = GetCarStand();
    if (!stand || _bumperListener) return;
    auto handler = [this](const std::vector<Engine::Transform*>& points) { OnRearBumperChanged(points); };
    _bumperListener = stand->RearBumperChanged.AddListener(handler);
    _exhaustListener = stand->ExhaustChanged.AddListener(handler);
}

void ExhaustStand::OnDisable() {
    CarStand* stand = GetCarStand();
    if (!stand) return;
    stand->RearBumperChanged.RemoveListener(_bumperListener);
    stand->ExhaustChanged.RemoveListener(_exhaustListener);
    _bumperListener = _exhaustListener = 0;
}

// SetExhaust raises ExhaustChanged, which reaches this stand only while it is subscribed; the
// direct call below places the pipes in the other case too.
void ExhaustStand::FollowBumper() {
    CarStand* stand = GetCarStand();
    if (!stand) return;
    stand->SetExhaust(CurrentPart());
    PlayerBehaviour* car = stand->CurrentCar();
    RearBumperStand* bumper = car ? car->RearBumperStand.Get() : nullptr;
    if (bumper) OnRearBumperChanged(bumper->GetExhaustPoint());
}

void ExhaustStand::OnVariantAppended() { FollowBumper(); }
void ExhaustStand::OnVariantShown() { FollowBumper(); }

void ExhaustStand::OnStarted() {
    // Cleared first because a copied stand starts with its source's list.
    _exhaustFlameEffects.clear();
    for (ExhaustFlameEffect* flame : GetComponentsInChildren<ExhaustFlameEffect>()) {
        _exhaustFlameEffects.emplace_back(flame);
        flame->Hide();
    }
}

// An empty list, or a null first point, leaves both pipes as they are. Otherwise the old second
// pipe always goes: a change from two points to one leaves a single pipe.
void ExhaustStand::OnRearBumperChanged(const std::vector<Engine::Transform*>& points) {
    Engine::SceneObject* exhaust = CurrentPart();
    if (!exhaust || points.empty() || !points[0]) return;
    exhaust->GetTransform().SetPosition(points[0]->Position());
    if (Engine::SceneObject* second = _secondExhaust.Get()) {
        // Switched off first, so it is out of sight even if the destruction takes effect later.
        second->SetActive(false);
        Engine::Object::Destroy(second);
    }
    _secondExhaust = nullptr;
    if (points.size() > 1 && points[1]) SpawnSecondExhaust(points[1]);
}

void ExhaustStand::SpawnSecondExhaust(Engine::Transform* point) {
    Engine::SceneObject* exhaust = CurrentPart();
    if (!exhaust || !point) return;
    // The copy shares the spawn mount, or this stand's own transform if none is set, and is then
    // moved to the point in world space.
    Engine::Transform* mount = _spawnPositions.Get();
    Engine::SceneObject& copy = Engine::Object::Instantiate(*exhaust, mount ? mount : &GetTransform());
    copy.GetTransform().SetPosition(point->Position());
    _secondExhaust = &copy;
}

} // namespace Client
