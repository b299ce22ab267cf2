#pragma once
// The sounds of a car's contact with the world: skid, brake, surface, curb, cabin wind, sparks,
// collision impacts and suspension thumps, faded for the race end and around a respawn.
#include <memory>
#include <vector>

#include "arcade/vehicles/car/CarState.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/AnimationCurve.h"
#include "engine/tasks/Routine.h"

namespace Engine {
class AudioClip;
class AudioSource;
class Rigidbody;
struct Collision;
} // namespace Engine

namespace Arcade {

class CarController;
class CarSide;
class OnTriggerFeedback;
class VehicleDamage;
class VehicleInfo;

// The car's impact clips.
class AudioImpactSfx : public Engine::Component {
public:
    std::vector<std::shared_ptr<const Engine::AudioClip>> acImpactList;
};

// Objects carrying it (or with it on a child) never sound an impact.
class TagDontUseCarImpactSfx : public Engine::Component {};

class CarAudio : public Engine::Component {
public:
    Engine::Ref<CarController> carController;
    Engine::Ref<CarSide> carSide;
    Engine::Ref<CarState> carState;
    Engine::Ref<Engine::Rigidbody> rb;
    Engine::Ref<Engine::AudioSource> Skid;
    float defaultSkidVol = 0.15f, maxSkidVolume = 0.7f;
    Engine::Ref<Engine::AudioSource> impact;
    Engine::Ref<AudioImpactSfx> audioImpactSfx;
    float impactVolumeMin = 0.4f, impactVolumeMax = 0.6f, impactPitchRange = 0.1f;
    Engine::Ref<Engine::AudioSource> surface, sparks, brake, Inside;
    float refInsideVolume = 1.0f;
    Engine::Ref<Engine::AudioSource> spring, curb;
    float curbMinVolume = 0.5f;
    std::vector<Engine::Ref<Engine::SceneObject>> sparksParticleList;
    std::vector<bool> sparksParticleStateList;
    bool AutoInit = true;
    bool isInitDone = false;
    std::vector<float> SpatialBend{1.0f, 1.0f, 1.0f};
    Engine::Ref<VehicleInfo> VInfo;
    Engine::AnimationCurve surfaceVolumeCurve = Engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 0.5f);
    Engine::AnimationCurve surfacePitchCurve = Engine::AnimationCurve::Linear(0.0f, 0.8f, 1.0f, 1.2f);
    int howManyWheels = 0;
    float audioFadeOffset = 1.0f;
    bool isFadeProcessDone = true;
    // The spark update is an operation for the car's own wiring: set, the car runs it every frame.
    bool sparksEachFrame = false;
    Engine::Ref<VehicleDamage> vehicleDamage;
    float brakeVol = 0.0f;
    float brakeVolMultiplier = 1.25f;
    RoadType lastAverageSurface = RoadType::Default;
    Engine::Ref<OnTriggerFeedback> carOnTriggerFeedback;

    void Start() override;
    void Update() override;
    void OnDestroy() override;

    bool BVehicleInitAudioCarOther();
    void CarSpring(float volume);
    void CarImpact(float volume);
    bool IsImpactAudioAllowed() const;
    void CarSparks();
    void RaceEndedFadeOutAudioEngine();
    void RaceEndedFadeInAudioEngine();
    void VehicleOutOfLimitZone();
    void VehicleRespawn();
    void CarCollisionEnterAction(const Engine::Collision& collision);
    static bool IsAllowedToPlayImpactSFX(const Engine::SceneObject& obj);

    // The surface table's entry for the ground under the car: looked up by its road type, the
    // table's first entry when it has none of that type, null without a table.
    const SurfaceData::SurfaceParams* CurrentSurface() const;

    void SkidUpdate(bool surfaceChanged);
    void BrakeUpdate(bool surfaceChanged);
    void CabinUpdate();
    void SurfaceUpdate();
    void CurbUpdate();

private:
    Engine::Routine InitRoutine();
    Engine::Routine FadeRoutine(float target);
    bool IsHuman() const;
    float Speed() const;
    int collisionToken_ = 0, part1Token_ = 0, part2Token_ = 0;
};

} // namespace Arcade
