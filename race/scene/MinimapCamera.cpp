/*
 * Keeps a camera above the player's car. The spawn event supplies the target through
 * SetCameraTarget, which also sets the height, and LateUpdate then copies the car's position and
 * heading. The subscription lasts only while the component is enabled.
 */
#include "race/scene/MinimapCamera.h"

#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "race/RaceCompetitor.h"
#include "race/RaceManager.h"

void MinimapCamera::OnEnable() {
    spawnListener_ = RaceManager::PlayerSpawned.Subscribe([this](RaceCompetitor& c) { SetCameraTarget(c); });
}

void MinimapCamera::OnDisable() { RaceManager::PlayerSpawned.Unsubscribe(spawnListener_); }

void MinimapCamera::SetCameraTarget(RaceCompetitor& playerCompetitor) {
    target = &playerCompetitor.GetTransform();
    // A far clip distance of 200 gives a height of 100; without a camera component the field's own
    // value stays.
    if (Engine::Camera* camera = GetComponent<Engine::Camera>()) height = camera->FarClipPlane() * 0.5f;
    Engine::Transform& self = GetTransform();
    Engine::Vector3 p = self.Position();
    p.y = height;
    self.SetPosition(p);
}

void MinimapCamera::LateUpdate() {
    Engine::Transform* car = target.Get();
    if (!car) return;
    Engine::Transform& self = GetTransform();
    if (followPosition) {
        const Engine::Vector3 p = car->Position();
        self.SetPosition(Engine::Vector3(p.x, height, p.z));
    }
    if (followRotation) {
        const Engine::Vector3 own = self.EulerAngles();
        // Only the y angle comes from the car, so its pitch and roll never tilt the map.
        self.SetEulerAngles(Engine::Vector3(own.x, car->EulerAngles().y, own.z));
    }
}
