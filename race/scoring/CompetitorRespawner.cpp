/*
 * Turns a flipped car, or one reset on request, into a ghost and back. Start adds a sensor around
 * the car; Update times how long the car lies over and calls ResetAt, which moves it to a node,
 * puts its colliders on "IgnoreCollision" and sets respawningNow. From then on Update adds up the
 * time in which the sensor sees no other car, and EndGhost closes the phase.
 */
#include "race/scoring/CompetitorRespawner.h"

#include "engine/core/LayerMask.h"
#include "engine/core/MethodRegistry.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "race/Helper.h"
#include "race/RaceCompetitor.h"
#include "race/RaceManager.h"
#include "race/scene/Sensor.h"
#include "race/vehicle/SceneObjectExtensions.h"

namespace {
// A car without mesh renderers still gets a sensor of a typical car's size.
const Engine::Vector3 kDefaultCarSize{2.0f, 1.5f, 4.5f};
} // namespace

void CompetitorRespawner::Start() {
    rigid = GetComponent<Engine::Rigidbody>();
    competitor = GetComponent<RaceCompetitor>();
    renderers.clear();
    for (Engine::Renderer* r : GetComponentsInChildren<Engine::Renderer>(true)) renderers.emplace_back(r);
    CreateSensor();
    // Read once here; without a race manager the defaults in the header stay.
    if (RaceManager* race = RaceManager::instance) {
        resetDuration = race->resetDuration;
        flipResetTimer = race->flipResetTimer;
        flicker = race->flickerMesh;
    }
}

void CompetitorRespawner::CreateSensor() {
    Engine::BoxCollider& box = Helper::CreateBoundingBox(GetTransform(), "RespawnSensor", true);
    if (box.Size() == Engine::Vector3::zero) box.SetSize(kDefaultCarSize);
    auto& sensor = box.GetSceneObject().AddComponent<Sensor>();
    // Ghosts sit on "IgnoreCollision", so watching "Vehicle" alone would miss them. A layer name
    // that is not found gives a negative index and is skipped.
    for (const char* layer : {"Vehicle", "IgnoreCollision"})
        if (const int index = Engine::LayerMask::NameToLayer(layer); index >= 0) sensor.AddLayer(index);
    respawnSensor = &sensor;
}

void CompetitorRespawner::Update() {
    // Angles are taken to run from 0 to 360, so a car leaning 30 degrees the other way reads 330
    // and counts as upright, while 270 is on its side.
    const float roll = GetTransform().LocalEulerAngles().z;
    if (roll > 80.0f && roll < 280.0f) {
        flippedOver = true;
        resetTimer += Engine::Time::deltaTime();
        RaceCompetitor* me = competitor.Get();
        // With no node found the timer keeps running, so the reset is tried again on the next
        // frame.
        if (resetTimer > flipResetTimer && me)
            if (Engine::Transform* node = me->GetNearestNode()) ResetAt(*node);
    } else {
        flippedOver = false;
        resetTimer = 0.0f;
    }

    if (!respawningNow) return;
    safe = ClearOfOthers();
    // Only time spent clear of everyone counts, so a car reset into traffic stays a ghost.
    if (safe) ghostTimer_ += Engine::Time::deltaTime();
    if (flicker) Blink();
    if (ghostTimer_ >= resetDuration) EndGhost();
}

bool CompetitorRespawner::ClearOfOthers() {
    Sensor* sensor = respawnSensor.Get();
    // Without a sensor the car counts as clear; otherwise the ghost phase could not end.
    if (!sensor) return true;
    // The physics pairs the sensor with the car it is fixed to as well; only other cars count.
    Engine::Transform& car = GetTransform();
    for (const auto& ref : sensor->collidersInRange)
        if (Engine::Collider* c = ref.Get(); c && !c->GetTransform().IsChildOf(car)) return false;
    return true;
}

void CompetitorRespawner::ResetAt(const Engine::Transform& resetPosition) {
    if (respawningNow) return;
    if (Engine::Rigidbody* body = rigid.Get()) {
        body->SetVelocity(Engine::Vector3::zero);
        body->SetAngularVelocity(Engine::Vector3::zero);
    }
    GetTransform().SetPositionAndRotation(resetPosition.Position(), resetPosition.Rotation());
    GetSceneObject().SendMessage("OnVehicleReset", Engine::MethodValue{}, Engine::SendMessageOptions::DontRequireReceiver);
    flippedOver = false;
    resetTimer = 0.0f;
    respawningNow = true;
    Client::SceneObjectExtensions::ChangeColliderLayer(GetSceneObject(), "IgnoreCollision");
    ghostTimer_ = 0.0f;
}

void CompetitorRespawner::Blink() {
    // One cycle lasts half a second, shown for the first quarter second and hidden for the next:
    // at 1.3 s, 5.2 modulo 2 is 1.2, so hidden.
    flickerRate = static_cast<float>(std::fmod(Engine::Time::time() * 4.0, 2.0));
    const bool show = flickerRate < 1.0f;
    for (const auto& ref : renderers) {
        Engine::Renderer* r = ref.Get();
        if (!r || r->GetComponent<Engine::ParticleSystem>()) continue;
        r->SetEnabled(show);
    }
}

void CompetitorRespawner::EndGhost() {
    RaceManager* race = RaceManager::instance;
    // In other collision modes the car stays on "IgnoreCollision" after the ghost phase.
    if (race && race->raceCollisionMode == RaceCollisionMode::Collision)
        Client::SceneObjectExtensions::ChangeColliderLayer(GetSceneObject(), "Vehicle");
    // The last Blink may have left the renderers off.
    if (flicker)
        for (const auto& ref : renderers)
            if (Engine::Renderer* r = ref.Get(); r && !r->GetComponent<Engine::ParticleSystem>()) r->SetEnabled(true);
    respawningNow = false;
}
