#pragma once
// The state a computer car's driver sets on one of its engine or skid sounds. The audio layer plays
// whatever these say; the driver only mutes and pitches them.
namespace Dorvex {

struct AiEngineVoice {
    bool mute = false;
    float pitch = 1.0f;
};

} // namespace Dorvex
