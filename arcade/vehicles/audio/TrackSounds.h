#pragma once
// Sounds by the track: a pass-by whoosh for the first player's fast car, and trackside speakers
// that start with the countdown.
#include <memory>

#include "arcade/menus/core/CallMethods_Pc.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace Engine {
class AudioClip;
class AudioSource;
class Collider;
} // namespace Engine

namespace Arcade {

class AudioWhoosh : public Engine::Component {
public:
    std::shared_ptr<const Engine::AudioClip> acWhoosh;
    float volume = 1.0f;
    float minSpeed = 40.0f; // m/s
    MethodList OnTriggerEnterDoSomething;
    Engine::Ref<Engine::Collider> col;

    void OnCreate() override;
    void OnEnterTrigger(Engine::Collider& other) override;
    void PlayWhoosh();
};

class SpeakerCommentary : public Engine::Component {
public:
    bool OnEnabledPlayAudio = true;
    bool randomStartPosition = false;
    Engine::Ref<Engine::AudioSource> aSource;

    void OnCreate() override;
    void OnEnable() override;
    void Start() override;
    void Update() override;
    void InitSPeakerCommentary();

private:
    bool listening_ = false, countdownWasRunning_ = false;
};

} // namespace Arcade
