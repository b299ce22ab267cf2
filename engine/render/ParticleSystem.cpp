/*
 * Runs each effect as a small state machine over playing, emitting and paused, with a list of
 * remaining lifetimes as its particles. Update feeds the frame time to Simulate, which ages
 * particles, removes dead ones, emits new ones and finally ends play once nothing emits or lives.
 * Play, Stop, Pause and Clear only change that state, on this system or across its children
 * through ForEach.
 */
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"

namespace Engine {

template <typename F>
void ParticleSystem::ForEach(bool withChildren, F&& f) {
    if (!withChildren) {
        f(*this);
        return;
    }
    for (ParticleSystem* p : GetComponentsInChildren<ParticleSystem>(true)) f(*p);
}

void ParticleSystem::Play(bool withChildren) {
    ForEach(withChildren, [](ParticleSystem& p) {
        // Resuming keeps the time, the emission debt and the living particles.
        if (p.paused_) {
            p.paused_ = false;
            return;
        }
        // A system that has stopped emitting but still has living particles passes this test, so
        // it starts a new cycle and keeps them.
        if (p.playing_ && p.emitting_) return;
        p.playing_ = true;
        p.emitting_ = true;
        p.time_ = 0.0f;
        p.emitDebt_ = 0.0f;
    });
}

void ParticleSystem::Stop(bool withChildren, StopBehavior behavior) {
    ForEach(withChildren, [behavior](ParticleSystem& p) {
        p.emitting_ = false;
        p.paused_ = false;
        if (behavior == StopBehavior::StopEmittingAndClear) p.particles_.clear();
        if (p.particles_.empty()) p.playing_ = false;
    });
}

void ParticleSystem::Pause(bool withChildren) {
    ForEach(withChildren, [](ParticleSystem& p) {
        if (p.playing_) p.paused_ = true;
    });
}

void ParticleSystem::Clear(bool withChildren) {
    ForEach(withChildren, [](ParticleSystem& p) {
        p.particles_.clear();
        if (!p.emitting_) p.playing_ = false;
    });
}

void ParticleSystem::Emit(int count) {
    for (int i = 0; i < count && static_cast<int>(particles_.size()) < main_.maxParticles; ++i)
        particles_.push_back(main_.startLifetime);
}

void ParticleSystem::Simulate(float seconds) {
    // Written as a negated comparison so that NaN is turned away as well.
    if (!playing_ || paused_ || !(seconds > 0.0f)) return;
    const float dt = seconds * main_.simulationSpeed;
    // Ageing comes before emission, so particles born in this step keep their full lifetime.
    for (float& life : particles_) life -= dt;
    particles_.erase(std::remove_if(particles_.begin(), particles_.end(), [](float l) { return l <= 0.0f; }),
                     particles_.end());
    if (emitting_) {
        float emitTime = dt;
        if (!main_.loop && time_ + dt >= main_.duration) {
            // Only the part of the step inside the cycle emits: with duration 5, time 4.8 and dt
            // 0.5, that is about 0.2 seconds.
            emitTime = std::max(0.0f, main_.duration - time_);
            emitting_ = false;
        }
        time_ += dt;
        if (main_.loop && main_.duration > 0.0f) time_ = std::fmod(time_, main_.duration);
        if (emission_.enabled) {
            // Carries fractions between steps: at 10 per second, steps of 0.016 add 0.16 each, so
            // the seventh reaches 1.12, emits one and keeps 0.12. Particles refused by
            // maxParticles are not owed later.
            emitDebt_ += emission_.rateOverTime * emitTime;
            const int n = static_cast<int>(emitDebt_);
            emitDebt_ -= static_cast<float>(n);
            Emit(n);
        }
    }
    if (!emitting_ && particles_.empty()) playing_ = false;
}

void ParticleSystem::Simulate(float seconds, bool withChildren, bool restart) {
    ForEach(withChildren, [seconds, restart](ParticleSystem& p) {
        if (restart) {
            p.particles_.clear();
            p.time_ = 0.0f;
            p.emitDebt_ = 0.0f;
            p.playing_ = true;
            p.emitting_ = true;
        }
        // The one-argument Simulate returns early while paused, so the flag is lifted for the step
        // and set again after it, which keeps Update from moving the system on.
        p.paused_ = false;
        p.Simulate(seconds);
        if (p.playing_) p.paused_ = true;
    });
}

void ParticleSystem::OnEnable() {
    if (main_.playOnAwake && !playing_) Play(false);
}

void ParticleSystem::Update() { Simulate(main_.useUnscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime()); }

} // namespace Engine
