#pragma once
// Plays a timeline: its time moves on with the frames while playing; markers crossed on the way
// call their methods, once per crossing and in time order. At the end the director holds the last
// frame, loops or stops, as its wrap mode says.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Component.h"

namespace Engine {

struct Timeline;
class TimelinePlayable;

class TimelinePlayer : public Component {
public:
    enum class PlayState { Paused, Playing };
    enum class WrapMode { Hold, Loop, None };
    enum class UpdateMode { GameTime, UnscaledGameTime, Manual };
    using Listener = std::function<void(TimelinePlayer&)>;

    TimelinePlayer() = default;
    TimelinePlayer(const TimelinePlayer& other);

    const std::shared_ptr<const Timeline>& Asset() const { return asset_; }
    // Stops the director first.
    void SetAsset(std::shared_ptr<const Timeline> asset);
    // Seconds; 0 without an asset.
    double Duration() const;
    double GetTime() const { return time_; }
    // Jumps without calling the markers in between.
    void SetTime(double seconds);

    WrapMode GetWrapMode() const { return wrapMode_; }
    void SetWrapMode(WrapMode mode) { wrapMode_ = mode; }
    UpdateMode GetUpdateMode() const { return updateMode_; }
    void SetUpdateMode(UpdateMode mode) { updateMode_ = mode; }
    bool PlayOnAwake() const { return playOnAwake_; }
    void SetPlayOnAwake(bool value) { playOnAwake_ = value; }

    // From the current time (the start after Stop); raises played.
    void Play();
    void Pause();
    void Resume();
    // Back to the start, not playing; raises stopped when it was playing or paused mid-way.
    void Stop();
    PlayState State() const { return state_; }
    bool IsPlaying() const { return state_ == PlayState::Playing; }

    // Moves the time on by `seconds`, calling the markers crossed (used by Manual mode and tests).
    void Advance(double seconds);
    // Tells the playables of the clips starting at the current time, as not in playback (what an
    // editor's preview does); nothing for a director that has not built its playables.
    void Evaluate();

    // Listeners are run-time wiring and are not copied with the director.
    void AddPlayed(Listener l) { played_.push_back(std::move(l)); }
    void AddPaused(Listener l) { paused_.push_back(std::move(l)); }
    void AddStopped(Listener l) { stopped_.push_back(std::move(l)); }

    void OnEnable() override;
    void Update() override;

private:
    void Raise(const std::vector<Listener>& listeners);
    // Markers with from < time <= to (from < 0 takes those at 0 too).
    void Fire(double from, double to);
    void FireMarker(std::size_t index);
    void BuildPlayables();
    // Clip starts with from < start <= to (from < 0 takes those at 0 too).
    void StartClips(double from, double to, bool playback);

    std::shared_ptr<const Timeline> asset_; // shared, immutable
    std::vector<bool> fired_;                    // per marker, for EmitOnce
    // Per track, per clip; built when playback starts, not copied with the director.
    std::vector<std::vector<std::shared_ptr<TimelinePlayable>>> playables_;
    std::vector<Listener> played_, paused_, stopped_;
    double time_ = 0.0;
    double lastFiredTime_ = -1.0; // markers up to here have fired
    PlayState state_ = PlayState::Paused;
    WrapMode wrapMode_ = WrapMode::None;
    UpdateMode updateMode_ = UpdateMode::GameTime;
    bool playOnAwake_ = false;
    bool started_ = false; // played since the last stop
};

} // namespace Engine
