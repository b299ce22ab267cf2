/*
 * Tracks the play state and position of one clip without producing sound itself. Play, Stop and
 * Pause only set flags and times; Update does the moving, using up any start delay first, then
 * advancing by pitch and finally looping or stopping at the end. A source is paused only while it
 * is playing, and the setters keep NaN out of the numbers Update works with.
 */
#include "engine/render/AudioSource.h"

#include <cmath>

#include "engine/core/Time.h"
#include "engine/core/MethodRegistry.h"
#include "engine/math/Math.h"
#include "engine/render/AudioClip.h"
#include "engine/render/AudioListener.h"
#include "engine/render/AudioMixerGroup.h"

namespace Engine {

namespace {
// Content wires buttons and timeline signals to these by name.
const bool registered = [] {
    MethodRegistry::Register("Play", &AudioSource::Play);
    MethodRegistry::Register("Stop", &AudioSource::Stop);
    MethodRegistry::Register("Pause", &AudioSource::Pause);
    MethodRegistry::Register("UnPause", &AudioSource::UnPause);
    MethodRegistry::Register("PlayDelayed", &AudioSource::PlayDelayed);
    return true;
}();
} // namespace

namespace {
// Only NaN differs from itself; it is turned into the low limit here.
float ClampNumber(float v, float lo, float hi) { return v != v ? lo : Math::Clamp(v, lo, hi); }
} // namespace

void AudioSource::SetClip(std::shared_ptr<const AudioClip> clip) {
    if (clip == clip_) return;
    // Runs before the swap so that the old position and delay do not carry over to the new clip.
    Stop();
    clip_ = std::move(clip);
}

std::string AudioSource::ClipName() const { return clip_ ? clip_->Name() : std::string(); }

void AudioSource::SetVolume(float v) { volume_ = ClampNumber(v, 0.0f, 1.0f); }
// NaN falls back to normal speed, as the low limit would be -3.
void AudioSource::SetPitch(float v) { pitch_ = v != v ? 1.0f : Math::Clamp(v, -3.0f, 3.0f); }
void AudioSource::SetSpatialBlend(float v) { spatialBlend_ = ClampNumber(v, 0.0f, 1.0f); }
void AudioSource::SetDopplerLevel(float v) { dopplerLevel_ = ClampNumber(v, 0.0f, 5.0f); }

void AudioSource::Play() {
    if (!clip_) return;
    playing_ = true;
    paused_ = false;
    delay_ = 0.0f;
    time_ = 0.0f;
}

void AudioSource::PlayDelayed(float seconds) {
    Play();
    // Set after Play, which clears the delay. Without a clip Play does nothing and no delay is
    // stored.
    if (playing_) delay_ = seconds > 0.0f ? seconds : 0.0f;
}

void AudioSource::Stop() {
    playing_ = false;
    paused_ = false;
    delay_ = 0.0f;
    time_ = 0.0f;
}

void AudioSource::Pause() {
    // Ignored on a stopped source, so `paused_` is never set without `playing_`.
    if (playing_) paused_ = true;
}

void AudioSource::UnPause() { paused_ = false; }

void AudioSource::SetTime(float seconds) {
    const float length = clip_ ? clip_->Length() : 0.0f;
    // Without a clip the range is empty and the position becomes 0.
    time_ = ClampNumber(seconds, 0.0f, length);
}

void AudioSource::PlayOneShot(std::shared_ptr<const AudioClip> clip, float volumeScale) {
    (void)volumeScale;
    if (!clip || !IsActiveAndEnabled()) return;
    // The count keeps growing and its remainder picks the slot: with 18 made so far, the next goes
    // to slot 2, over the oldest.
    oneShots_[oneShotCount_++ % kOneShotsKept] = std::move(clip);
}

std::vector<std::string> AudioSource::OneShots() const {
    std::vector<std::string> names;
    // After 20 one-shots this is 4, so the loop reads slots 4 to 15 and then 0 to 3.
    const std::size_t first = oneShotCount_ > kOneShotsKept ? oneShotCount_ - kOneShotsKept : 0;
    for (std::size_t i = first; i < oneShotCount_; ++i) names.push_back(oneShots_[i % kOneShotsKept]->Name());
    return names;
}

void AudioSource::OnEnable() {
    // Enabling again starts from the beginning, since OnDisable stops the source.
    if (playOnAwake_ && clip_) Play();
}

void AudioSource::OnDisable() { Stop(); }

void AudioSource::Update() {
    if (!playing_ || paused_ || !clip_) return;
    if (AudioListener::Pause() && !ignoreListenerPause_) return;
    float dt = Time::unscaledDeltaTime();
    if (delay_ > 0.0f) {
        if (dt < delay_) {
            delay_ -= dt;
            return;
        }
        // The rest of the frame goes to playback: a 0.010 s delay in a 0.016 s frame leaves 0.006
        // s.
        dt -= delay_;
        delay_ = 0.0f;
    }
    const float length = clip_->Length();
    // Only the size of the pitch counts, so -1 advances as 1 does, and 0 holds the position.
    time_ += dt * std::fabs(pitch_);
    if (time_ < length) return;
    // A clip of zero length stops even when looping, as fmod by zero would give NaN.
    if (loop_ && length > 0.0f) {
        // Keeps the overshoot so loops stay in time: 2.3 s in a 2 s clip continues at 0.3.
        time_ = std::fmod(time_, length);
    } else {
        playing_ = false;
        time_ = 0.0f;
    }
}

} // namespace Engine
