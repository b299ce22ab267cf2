#pragma once
// A car's engine sound: a gear and an engine-speed share from its speed and its gear table drive
// a stack of looping layers by curves, with idle and maximum-revs loops, exhaust pops at gear
// changes, grid revving during the countdown, a low-pass sweep and a fade for the race end.
// VehicleInitAudio fades a car's whole audio group in at the release and out at a scene's end.
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/AnimationCurve.h"
#include "engine/tasks/Routine.h"

namespace Engine {
class AudioClip;
class AudioSource;
class LowPassFilter;
class Rigidbody;
} // namespace Engine

namespace Arcade {

class CarController;
class CarState;
class CarPlayerInputs;
class VehicleInfo;

class AudioCarEngine : public Engine::Component {
public:
    bool AutoInit = true;
    bool IsInitDone = false;
    Engine::Ref<Engine::AudioSource> aSourceIdle, aSourceMaxRpm;
    float refMaxRpmVolume = 1.0f;
    std::vector<Engine::Ref<Engine::AudioSource>> aSourceList;
    std::vector<Engine::AnimationCurve> aSourceCuveList, aSourcePitchCuveList;
    float rpm = 0.0f;
    Engine::Ref<CarController> carController;
    Engine::Ref<CarState> carState;
    Engine::Ref<Engine::Rigidbody> rb;
    int currentGear = 1;
    float lastVelocityMag = 0.0f;
    int dir = 1;
    std::vector<float> gearSpeed; // km/h, ascending
    bool isIdleUsed = true, isMaxRpmUsed = true;
    float engineVolDuringMaxRpm = 0.25f;
    bool isTestModeEnabled = false;
    float SpeedStopState = 1.5f;
    std::vector<float> SpatialBend{1.0f, 1.0f, 1.0f};
    Engine::Ref<VehicleInfo> VInfo;
    float AIOffsetVolume = -0.5f;
    std::vector<Engine::Ref<Engine::LowPassFilter>> LowPassFilterList;
    float CutOffFrequencyMin = 3000.0f, CutOffFrequencyMax = 22000.0f;
    Engine::Ref<Engine::AudioSource> aExhaustPipe;
    std::vector<std::shared_ptr<const Engine::AudioClip>> sExhaustPipeList;
    int lastGear = 1;
    float audioFadeOffset = 1.0f;
    Engine::Ref<CarPlayerInputs> playerInputs;
    bool muteAudio = true;
    bool useExternalAudioEngine = false;
    float randomMin = 1.0f;

    void OnCreate() override;
    void Start() override;
    void Update() override;

    bool BVehicleInitAudioCarEngine();
    float GetRPM() const { return rpm; }
    int GetGear() const { return currentGear; }
    void LowPassFilter(bool isEnable);
    void RaceEndedFadeOutAudioEngine();
    void RaceEndedFadeInAudioEngine();
    void MuteSound() {}

    // The share for the current speed and the gear of the previous update.
    float ComputeShare();
    void UpdateGear();
    void VolumeUpdate();
    void MovingEngineUpdate();

private:
    Engine::Routine InitRoutine();
    Engine::Routine LowPassRoutine(bool enable);
    Engine::Routine FadeRoutine(float target);
    float SpeedKmh() const;
    bool IsPlayerCar() const;
    bool CountdownRunning() const;
};

class VehicleInitAudio : public Engine::Component {
public:
    bool b_InitDone = false;
    bool b_InitInProgress = false;
    Engine::Ref<Engine::SceneObject> Grp_Audio;
    std::vector<Engine::Ref<Engine::AudioSource>> listAudioSources;
    std::vector<float> volumes;
    Engine::Ref<VehicleInfo> vehicleInfo;

    void OnCreate() override;
    // Polled: false while the fade-in runs, then true once.
    bool bInitAudioSource();
    void FadeOut();

    // The fade-in's volume offset of a car by its player number and the local player count.
    static float VolumeOffset(int playerNumber, int players);

private:
    Engine::Routine FadeInRoutine();
    Engine::Routine FadeOutRoutine();
};

} // namespace Arcade
