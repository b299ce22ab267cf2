#pragma once
// Plays a click through the race audio manager's interface channel when the button on the same
// object is clicked.
#include <memory>

#include "engine/core/Component.h"
#include "ui/ListenerBinding.h"

namespace Engine {
class AudioClip;
}
class IHudAudio;

class ButtonSound : public Engine::Component {
public:
    ButtonSound() = default;
    ButtonSound(const ButtonSound&) = default;

    std::shared_ptr<const Engine::AudioClip> sound;
    IHudAudio* audioManager = nullptr; // the race audio manager; does not own; null = none

protected:
    void Start() override;

private:
    ListenerBinding click_;
};
