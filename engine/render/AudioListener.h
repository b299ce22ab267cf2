#pragma once
// The ear of the scene, and the global volume and pause of all sound.
#include "engine/core/Component.h"

namespace Engine {

class AudioListener : public Component {
public:
    // 0..1.
    static float Volume() { return volume_; }
    static void SetVolume(float volume) { volume_ = volume < 0.0f ? 0.0f : (volume > 1.0f ? 1.0f : volume); }
    // While paused, sources stand still unless they ignore the listener's pause.
    static bool Pause() { return pause_; }
    static void SetPause(bool paused) { pause_ = paused; }
    static void ResetSettings() {
        volume_ = 1.0f;
        pause_ = false;
    }

private:
    static inline float volume_ = 1.0f;
    static inline bool pause_ = false;
};

} // namespace Engine
