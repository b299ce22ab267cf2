/*
 * Passes a snapshot's blend request to its weakly held mixer, or logs an error once that mixer is
 * gone.
 */
#include "engine/render/AudioMixerSnapshot.h"

#include "engine/log/Debug.h"
#include "engine/render/AudioMixer.h"

namespace Engine {

void AudioMixerSnapshot::TransitionTo(float seconds) const {
    if (auto mixer = mixer_.lock()) mixer->TransitionTo(*this, seconds);
    else Debug::LogError("[Audio] Snapshot \"" + name_ + "\" has lost its mixer");
}

} // namespace Engine
