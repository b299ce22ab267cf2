#pragma once
// Plays a clip: its play state and position move on with the frames in real time (the time scale
// does not slow sound), at the speed of its pitch. A clip that ends stops the source, unless it loops.
#include <array>
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace Engine {

class AudioClip;
class AudioMixerGroup;

class AudioSource : public Component {
public:
    const std::shared_ptr<const AudioClip>& Clip() const { return clip_; }
    // Changing the clip stops the source.
    void SetClip(std::shared_ptr<const AudioClip> clip);
    std::string ClipName() const;

    // 0..1, clamped.
    float Volume() const { return volume_; }
    void SetVolume(float volume);
    // -3..3, clamped.
    float Pitch() const { return pitch_; }
    void SetPitch(float pitch);
    bool Loop() const { return loop_; }
    void SetLoop(bool loop) { loop_ = loop; }
    bool Mute() const { return mute_; }
    void SetMute(bool mute) { mute_ = mute; }
    bool PlayOnAwake() const { return playOnAwake_; }
    void SetPlayOnAwake(bool value) { playOnAwake_ = value; }
    // 0 flat, 1 fully 3D; clamped.
    float SpatialBlend() const { return spatialBlend_; }
    void SetSpatialBlend(float value);
    // 0..5, clamped.
    float DopplerLevel() const { return dopplerLevel_; }
    void SetDopplerLevel(float value);
    float MinDistance() const { return minDistance_; }
    void SetMinDistance(float value) { minDistance_ = value < 0.0f ? 0.0f : value; }
    float MaxDistance() const { return maxDistance_; }
    void SetMaxDistance(float value) { maxDistance_ = value < minDistance_ ? minDistance_ : value; }
    int Priority() const { return priority_; }
    void SetPriority(int value) { priority_ = value < 0 ? 0 : (value > 256 ? 256 : value); }
    bool IgnoreListenerPause() const { return ignoreListenerPause_; }
    void SetIgnoreListenerPause(bool value) { ignoreListenerPause_ = value; }
    const std::shared_ptr<AudioMixerGroup>& OutputAudioMixerGroup() const { return output_; }
    void SetOutputAudioMixerGroup(std::shared_ptr<AudioMixerGroup> group) { output_ = std::move(group); }

    // From the start, also while paused; nothing without a clip.
    void Play();
    void PlayDelayed(float seconds);
    void Stop();
    void Pause();
    void UnPause();
    // Playing (a delayed start counts), and not paused.
    bool IsPlaying() const { return playing_ && !paused_; }
    // Seconds into the clip, 0..length.
    float GetTime() const { return time_; }
    void SetTime(float seconds);

    // One-shots overlap the source's own clip. The last kOneShotsKept are remembered, for tests:
    // a source that pops at every gear change keeps no growing list.
    static constexpr std::size_t kOneShotsKept = 16;
    void PlayOneShot(std::shared_ptr<const AudioClip> clip, float volumeScale = 1.0f);
    // Their clips' names, oldest first.
    std::vector<std::string> OneShots() const;

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    std::shared_ptr<const AudioClip> clip_;      // shared with every source playing it
    std::shared_ptr<AudioMixerGroup> output_;    // shared with its mixer
    std::array<std::shared_ptr<const AudioClip>, kOneShotsKept> oneShots_; // a ring
    std::size_t oneShotCount_ = 0;
    float volume_ = 1.0f;
    float pitch_ = 1.0f;
    float spatialBlend_ = 0.0f;
    float dopplerLevel_ = 1.0f;
    float minDistance_ = 1.0f;
    float maxDistance_ = 500.0f;
    float time_ = 0.0f;
    float delay_ = 0.0f;
    int priority_ = 128;
    bool loop_ = false;
    bool mute_ = false;
    bool playOnAwake_ = true;
    bool ignoreListenerPause_ = false;
    bool playing_ = false;
    bool paused_ = false;
};

} // namespace Engine
