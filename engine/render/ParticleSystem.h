#pragma once
// A particle effect's play state and particle count, simulated as counts only: particles are
// emitted at the emission rate (or by Emit) and each lives the start lifetime.
//
// Play and Stop reach the particle systems of child objects too unless told otherwise. After Stop
// the system stops emitting and stays "playing" until its last particle has died (or at once with
// StopEmittingAndClear).
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Color.h"

namespace Engine {

class ParticleSystem : public Component {
public:
    enum class StopBehavior { StopEmitting, StopEmittingAndClear };

    struct MainModule {
        float duration = 5.0f; // seconds of one cycle
        bool loop = true;
        float startLifetime = 5.0f;
        float startSpeed = 5.0f;
        float startSize = 1.0f;
        Color startColor = Color::white;
        int maxParticles = 1000;
        bool playOnAwake = true;
        float simulationSpeed = 1.0f;
        bool useUnscaledTime = false;
        float gravityModifierMultiplier = 1.0f; // kept for the effect's look; counts ignore it
    };
    struct EmissionModule {
        bool enabled = true;
        float rateOverTime = 10.0f; // particles per second
    };

    MainModule& Main() { return main_; }
    const MainModule& Main() const { return main_; }
    EmissionModule& Emission() { return emission_; }
    const EmissionModule& Emission() const { return emission_; }

    void Play(bool withChildren = true);
    void Stop(bool withChildren = true, StopBehavior behavior = StopBehavior::StopEmitting);
    void Pause(bool withChildren = true);
    void Clear(bool withChildren = true);
    // Adds particles at once, even while stopped (up to maxParticles).
    void Emit(int count);

    bool IsPlaying() const { return playing_ && !paused_; }
    bool IsPaused() const { return paused_; }
    bool IsStopped() const { return !playing_ && !paused_; }
    bool IsEmitting() const { return playing_ && emitting_ && !paused_; }
    bool IsAlive() const { return playing_ || !particles_.empty(); }
    int ParticleCount() const { return static_cast<int>(particles_.size()); }
    // Seconds into the current cycle.
    float GetTime() const { return time_; }

    // Moves the simulation on by `seconds` (the frames call this with the frame time).
    void Simulate(float seconds);
    // Moves the simulation on by `seconds` from where it is, or from an empty start with `restart`,
    // and leaves it paused (Play resumes it).
    void Simulate(float seconds, bool withChildren, bool restart);

    void OnEnable() override;
    void Update() override;

private:
    template <typename F>
    void ForEach(bool withChildren, F&& f);

    MainModule main_;
    EmissionModule emission_;
    std::vector<float> particles_; // remaining lifetime of each particle, seconds
    float time_ = 0.0f;
    float emitDebt_ = 0.0f;
    bool playing_ = false;
    bool paused_ = false;
    bool emitting_ = false;
};

} // namespace Engine
