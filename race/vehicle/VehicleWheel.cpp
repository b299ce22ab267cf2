/*
 * Runs one wheel through each physics step: it reads the ground contact, adjusts grip, produces
 * squeal, particles and marks from the slip, and then looks for a new surface. ApplySurface sets
 * the grip, slip limit and surface name that the following steps work with, so effects in a step
 * belong to the surface found earlier. The friction curves kept here mirror what was last written
 * to the physics wheel, and TractionLoss compares against them to avoid needless writes. Start
 * must fill the per-surface tables before particles or marks can appear.
 */
#include "race/vehicle/VehicleWheel.h"

#include "race/Helper.h"
#include "race/vehicle/AudioClips.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/core/MethodRegistry.h"
#include "engine/math/Math.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/TerrainCollider.h"
#include "engine/physics/WheelCollider.h"
#include "race/vehicle/SurfaceManager.h"
#include "race/vehicle/SurfaceTyremarks.h"
#include "race/vehicle/VehicleController.h"

namespace Client {

Engine::WheelCollider* VehicleWheel::WheelCollider() {
    // While nothing is found the lookup is repeated on each call, so a physics wheel added later
    // is still picked up.
    if (!wheelCollider) wheelCollider = GetComponent<Engine::WheelCollider>();
    return wheelCollider.Get();
}

void VehicleWheel::OnCreate() { WheelCollider(); }

void VehicleWheel::Start() {
    surfaceManager = GetSceneObject().GetWorld().FindInScene<SurfaceManager>();
    if (Engine::WheelCollider* wc = WheelCollider()) wc->SetMass(60.0f);
    vehicleController = GetComponentInParent<VehicleController>(true);

    // Already looping but without a clip; ApplySurface supplies one when the first surface is
    // found.
    wheelSlipAudioSource = &Helper::CreateAudioSource(nullptr, 0.0f, true, true, &GetTransform(), AudioGroup::Tyre);

    if (SurfaceManager* manager = surfaceManager.Get()) {
        Engine::World& world = GetSceneObject().GetWorld();
        for (const Surface& s : manager->surfaces()) {
            if (Engine::SceneObject* effect = s.wheelSlipParticleSystem.Get()) {
                // Each wheel gets its own copy of the effect, while the tyre marks below are
                // shared by reference. Both tables are keyed by surface name, the same key that
                // ApplySurface stores in currentSurfaceIndex.
                Engine::SceneObject& copy = world.Instantiate(*effect, &GetTransform());
                copy.GetTransform().SetPositionAndRotation(GetTransform().Position(), Engine::Quaternion::identity);
                particleSystemDictionary[s.surfaceName] = &copy;
            }
            if (s.tyreMarks) tyremarksDictionary[s.surfaceName] = s.tyreMarks;
        }
    }
}

void VehicleWheel::SetupSuspension(float distance, float spring, float damper) {
    Engine::WheelCollider* wc = WheelCollider();
    if (!wc) return;
    wc->SetSuspensionDistance(distance);
    // Read, changed and written back, so that the spring's other settings survive.
    Engine::JointSpring js = wc->SuspensionSpring();
    js.spring = spring;
    js.damper = damper;
    wc->SetSuspensionSpring(js);
}

void VehicleWheel::SetDefaultExtremumSlip(float value) {
    // Kept as the base of the drift blend. OverrideSidewaysExtremumSlip leaves it alone, so
    // blending every step starts from the same value and does not build up.
    defaultExtemumSlip = value;
    OverrideSidewaysExtremumSlip(value);
}

void VehicleWheel::OverrideSidewaysExtremumSlip(float value) {
    Engine::WheelCollider* wc = WheelCollider();
    if (!wc) return;
    Engine::WheelFrictionCurve curve = wc->SidewaysFriction();
    curve.extremumSlip = value;
    wc->SetSidewaysFriction(curve);
    // The mirror is updated only after a write to the physics wheel; with no wheel it keeps its
    // old value.
    sidewaysFrictionCurve = curve;
}

void VehicleWheel::OverrideSidewaysFriction(float stiffness) {
    Engine::WheelCollider* wc = WheelCollider();
    if (!wc) return;
    Engine::WheelFrictionCurve curve = wc->SidewaysFriction();
    curve.stiffness = stiffness;
    wc->SetSidewaysFriction(curve);
    sidewaysFrictionCurve = curve;
}

void VehicleWheel::OverrideForwardFriction(float stiffness) {
    Engine::WheelCollider* wc = WheelCollider();
    if (!wc) return;
    Engine::WheelFrictionCurve curve = wc->ForwardFriction();
    curve.stiffness = stiffness;
    wc->SetForwardFriction(curve);
    forwardFrictionCurve = curve;
}

void VehicleWheel::SetMotorTorque(float torque) {
    if (Engine::WheelCollider* wc = WheelCollider()) wc->SetMotorTorque(torque);
}
void VehicleWheel::SetSteerAngle(float degrees) {
    if (Engine::WheelCollider* wc = WheelCollider()) wc->SetSteerAngle(degrees);
}
void VehicleWheel::SetBrakeTorque(float torque) {
    if (Engine::WheelCollider* wc = WheelCollider()) wc->SetBrakeTorque(torque);
}

void VehicleWheel::PhysicsStep() {
    Engine::WheelCollider* wc = WheelCollider();
    if (!wc) return;
    const float dt = Engine::Time::fixedDeltaTime();
    VehicleController* controller = vehicleController.Get();

    // In the air the contact is cleared: a stale collider view must never be compared or read.
    grounded = wc->GetGroundHit(wheelHit);
    if (!grounded) wheelHit = Engine::WheelHit{};

    if (Engine::Transform* model = wheelTransform.Get()) {
        Engine::Vector3 position;
        Engine::Quaternion rotation;
        wc->GetWorldPose(position, rotation);
        model->SetPositionAndRotation(position, rotation);
    }

    // Runs before UpdateSurface, so it works with the grip of the surface from earlier steps. A
    // newly found surface writes its own full grip at the end of this step.
    if (controller && controller->simulateTractionLoss) TractionLoss();

    const float side = std::fabs(wheelHit.sidewaysSlip);
    const float fwd = std::fabs(wheelHit.forwardSlip);
    const bool slipping = side > slipLimit || fwd > slipLimit;
    // Two thresholds: with the default limit of 0.3, the squeal starts above 0.3, while particles
    // and marks wait until slip passes 0.6.
    const bool skidding = side > 2.0f * slipLimit || fwd > 2.0f * slipLimit;

    if (Engine::AudioSource* squeal = wheelSlipAudioSource.Get()) {
        if (slipping && grounded) {
            squeal->SetVolume(side + fwd + 0.5f);
            // The pitch reaches its ceiling of 1.2 at a sideways slip of 0.4.
            squeal->SetPitch(Engine::Math::Clamp(std::fabs(wheelHit.sidewaysSlip * 0.5f) + 1.0f, 1.0f, 1.2f));
        } else {
            const float volume = squeal->Volume();
            // Fades instead of stopping, and the loop keeps running silently. With a step of 0.02
            // s the volume loses a fifth each time: 1, 0.8, 0.64. The clamp stops a step longer
            // than 0.1 s from overshooting below zero.
            squeal->SetVolume(volume + (0.0f - volume) * Engine::Math::Clamp(10.0f * dt, 0.0f, 1.0f));
        }
    }

    if (skidding && grounded) {
        auto effect = particleSystemDictionary.find(currentSurfaceIndex);
        if (effect != particleSystemDictionary.end() && effect->second) {
            effect->second->SendMessage("Emit", Engine::MethodValue(1), Engine::SendMessageOptions::DontRequireReceiver);
            ++particlesEmitted;
        }
        auto marks = tyremarksDictionary.find(currentSurfaceIndex);
        if (marks != tyremarksDictionary.end() && marks->second) {
            Engine::Vector3 velocity;
            if (Engine::Rigidbody* body = wc->AttachedRigidbody()) velocity = body->Velocity();
            // The mark is placed one step ahead along the car's velocity. lastIndex passes in the
            // previous mark and takes the new one, which links the marks into a trail; -1 starts a
            // fresh trail after the skid ends.
            lastIndex = marks->second->AddMark(wheelHit.point + velocity * dt, wheelHit.normal,
                                               std::fabs(0.5f * wheelHit.sidewaysSlip + 0.5f * wheelHit.forwardSlip),
                                               tyreWidth, lastIndex);
        }
    } else {
        lastIndex = -1;
    }

    UpdateSurface();

    if (controller && controller->handlingMode == HandlingMode::Drift) {
        // Blends in between speeds 5 and 20. At 12.5, t is 0.5, so a default of 0.2 and a target
        // of 0.6 give 0.4.
        const float t = Engine::Math::Clamp((controller->CurrentSpeed() - 5.0f) / 15.0f, 0.0f, 1.0f);
        const float target = isRearAxle ? controller->driftHandlingSettings.rearExtremumSlip
                                        : controller->driftHandlingSettings.frontExtremumSlip;
        OverrideSidewaysExtremumSlip(defaultExtemumSlip + t * (target - defaultExtemumSlip));
    }
}

// Works out the wanted grip afresh from the surface's values, so full grip returns by itself once
// the slip ends. For a surface of 1.5 both ways, a locked wheel (strong negative slip, hardly
// turning) drops to 1.0 in both directions, and a spinning one drops to 1.0 sideways only.
void VehicleWheel::TractionLoss() {
    Engine::WheelCollider* wc = WheelCollider();
    const float rpm = wc ? wc->Rpm() : 0.0f;
    const float x = currentSurfaceGripValues.x;
    const float y = currentSurfaceGripValues.y;
    float sideways = x;
    float forward = y;
    if (wheelHit.forwardSlip < -0.5f && std::fabs(rpm) < 1.0f) {
        sideways = x - 0.5f;
        forward = y - 0.5f;
    } else if (wheelHit.forwardSlip > 0.5f && rpm > 1.0f) {
        sideways = x - 0.5f;
        // Equal to the mirrored value, so the comparison below skips the write.
        forward = forwardFrictionCurve.stiffness; // untouched
    }
    if (sideways != sidewaysFrictionCurve.stiffness) OverrideSidewaysFriction(sideways);
    if (forward != forwardFrictionCurve.stiffness) OverrideForwardFriction(forward);
}

void VehicleWheel::UpdateSurface() {
    Engine::Collider* under = wheelHit.collider;
    // The surface is looked up only when the collider changes. In the air it becomes null, so
    // landing triggers a new lookup, even on the same ground; until then the last surface stays in
    // force.
    if (under == currentCollider.Get()) return;
    currentCollider = under;
    SurfaceManager* manager = surfaceManager.Get();
    if (!manager || !under) return;

    const Surface* found = nullptr;
    Engine::TerrainCollider* terrain = manager->terrain.Get();
    if (terrain && terrain == under)
        found = manager->GetSurfaceData(manager->GetTerrainTexture(wheelHit.point));
    else
        found = manager->GetSurfaceData(under->SharedMaterial());
    // An unknown material or texture leaves the previous surface in place.
    if (found) ApplySurface(*found);
}

void VehicleWheel::ApplySurface(const Surface& surface) {
    Engine::AudioSource* squeal = wheelSlipAudioSource.Get();
    if (squeal) squeal->SetClip(nullptr);
    // The index refers to the old surface's marks and must not be carried over to those of the new
    // one.
    lastIndex = -1;
    slipLimit = surface.minSlip;
    OverrideForwardFriction(surface.forwardGrip);
    OverrideSidewaysFriction(surface.sidewaysGrip);
    if (Engine::WheelCollider* wc = WheelCollider()) wc->SetWheelDampingRate(surface.dampingRate);
    if (squeal) {
        squeal->SetClip(AudioClips::Named(surface.wheelSlipSound));
        squeal->Play();
    }
    // Holds the surface's full grip, separate from the friction curves, because TractionLoss
    // lowers the curves and needs the original values to restore them.
    currentSurfaceGripValues = Engine::Vector2(surface.sidewaysGrip, surface.forwardGrip);
    currentSurfaceIndex = surface.surfaceName;
}

} // namespace Client
