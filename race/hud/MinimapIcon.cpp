/*
 * Copies the target's position and heading to the marker each frame; without a target it stays
 * put.
 */
#include "race/hud/MinimapIcon.h"

#include "engine/math/Quaternion.h"
#include "race/RaceCompetitor.h"

void MinimapIcon::Update() {
    Engine::Transform* t = target.Get();
    if (!t) return;
    GetTransform().SetPosition(t->Position() + Engine::Vector3(0, heightAboveTarget, 0));
    // Only the yaw is taken, so a car's pitch and roll do not tilt the marker.
    GetTransform().SetRotation(Engine::Quaternion::Euler(xRotation, t->EulerAngles().y, 0.0f));
}

void MinimapIcon::FollowCompetitor(RaceCompetitor& competitor) { target = &competitor.GetTransform(); }
