#include "ui/scene/SkidMarks.h"

#include <cmath>
#include <string>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/log/Debug.h"
#include "engine/physics/WheelCollider.h"
#include "engine/render/AudioSource.h"

namespace {

// Lets the trail go from the wheel and puts it where the wheel is, so it draws on along the ground.
void Release(Engine::SceneObject* trail, const Engine::Transform& wheel) {
    if (!trail) return;
    trail->GetTransform().SetParent(nullptr, true);
    trail->GetTransform().SetPosition(wheel.Position());
}

} // namespace

void SkidMarks::Update() {
    Engine::WheelCollider* wheel = CorrespondingCollider.Get();
    if (!wheel) return;
    Engine::WheelHit hit; // in the air: no slip
    wheel->GetGroundHit(hit);
    UpdateSkid(hit);
}

void SkidMarks::UpdateSkid(const Engine::WheelHit& hit) {
    Engine::WheelCollider* wheel = CorrespondingCollider.Get();
    if (!wheel) return;
    const float slip = std::fabs(hit.sidewaysSlip);
    if (debug) Engine::Debug::Log(std::to_string(hit.sidewaysSlip), this);
    Engine::AudioSource* sound = skidSound.Get();

    if (slip <= onSlip) {
        if (slip <= offSlip) {
            skiding = false;
            if (sound && sound->IsPlaying()) sound->Stop();
        }
        return;
    }
    const Engine::Transform& at = wheel->GetTransform();
    if (skiding) {
        Release(skid.Get(), at);
        Release(road.Get(), at);
        return;
    }
    if (sound && !sound->IsPlaying()) sound->Play();
    // Without a trail template no skid starts; the next frame tries again.
    const Engine::SceneObject* trailTemplate = skidMarkPrefab.Get();
    if (!trailTemplate) return;
    Engine::Transform* parent = &wheel->GetTransform();
    Engine::SceneObject& trail = Engine::Object::Instantiate(*trailTemplate, at.Position(), at.Rotation(), parent);
    trail.SetName("skid");
    skid = &trail;
    road = nullptr;
    if (const Engine::SceneObject* effect = roadFX.Get(); effect && hit.collider && hit.collider->HasTag("Road"))
        road = &Engine::Object::Instantiate(*effect, at.Position(), at.Rotation(), parent);
    skiding = true;
}
