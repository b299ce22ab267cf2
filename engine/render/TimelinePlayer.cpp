/*
 * Moves a clock along a timeline and turns each stretch of time passed into clip starts and marker
 * calls. Update feeds frame time to Advance, which hands the range since lastFiredTime_ to Fire;
 * Fire first tells the playables of clips starting in it, then sends the due markers. started_
 * separates a fresh start, which builds the playables, from going on after a pause. Listeners,
 * playables and marker methods can call back into the director, so loops walk over copies and
 * state is checked again after such calls.
 */
#include "engine/render/TimelinePlayer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "engine/core/MethodRegistry.h"
#include "engine/log/Debug.h"
#include "engine/render/Timeline.h"

namespace Engine {

namespace {
const bool registered = [] {
    MethodRegistry::Register("Play", &TimelinePlayer::Play);
    MethodRegistry::Register("Pause", &TimelinePlayer::Pause);
    MethodRegistry::Register("Resume", &TimelinePlayer::Resume);
    MethodRegistry::Register("Stop", &TimelinePlayer::Stop);
    return true;
}();
} // namespace

TimelinePlayer::TimelinePlayer(const TimelinePlayer& other)
    : Component(other),
      asset_(other.asset_),
      fired_(other.fired_),
      time_(other.time_),
      lastFiredTime_(other.lastFiredTime_),
      state_(other.state_),
      wrapMode_(other.wrapMode_),
      updateMode_(other.updateMode_),
      playOnAwake_(other.playOnAwake_),
      started_(other.started_) {}

void TimelinePlayer::SetAsset(std::shared_ptr<const Timeline> asset) {
    Stop();
    asset_ = std::move(asset);
    // One flag per marker, the size FireMarker relies on. Stop does not clear them, so an EmitOnce
    // marker stays silent when the same asset is replayed.
    fired_.assign(asset_ ? asset_->Markers.size() : 0, false);
}

double TimelinePlayer::Duration() const { return asset_ ? std::max(0.0f, asset_->Duration) : 0.0; }

void TimelinePlayer::SetTime(double seconds) {
    // The negated test sends NaN to 0 along with negative values.
    if (!(seconds >= 0.0)) seconds = 0.0;
    time_ = std::min(seconds, Duration());
    lastFiredTime_ = time_;
}

void TimelinePlayer::Raise(const std::vector<Listener>& listeners) {
    const auto copy = listeners;
    for (const auto& l : copy)
        if (l) l(*this);
}

void TimelinePlayer::Play() {
    if (!asset_) {
        Debug::LogWarning("[Timeline] The director has no timeline to play", this);
        return;
    }
    if (state_ == PlayState::Playing) return;
    const bool fresh = !started_;
    started_ = true;
    // Set before anything fires, because Fire drops its markers unless the state is Playing.
    state_ = PlayState::Playing;
    if (fresh) {
        BuildPlayables();
        // Retroactive markers behind a start in the middle fire now; the rest wait to be crossed.
        for (std::size_t i = 0; i < asset_->Markers.size(); ++i)
            if (asset_->Markers[i].Retroactive && asset_->Markers[i].Time < time_) FireMarker(i);
        // At time 0 the range becomes (-1, 0], which takes in clips and markers at 0.
        lastFiredTime_ = time_ > 0.0 ? time_ : -1.0;
        Fire(lastFiredTime_, time_);
    }
    Raise(played_);
}

void TimelinePlayer::Pause() {
    if (state_ != PlayState::Playing) return;
    state_ = PlayState::Paused;
    Raise(paused_);
}

void TimelinePlayer::Resume() {
    if (state_ == PlayState::Playing || !asset_) return;
    Play();
}

void TimelinePlayer::Stop() {
    // Read before the reset below. Listeners are told last, so one that calls Play gets a fresh
    // start from 0.
    const bool wasActive = started_;
    state_ = PlayState::Paused;
    started_ = false;
    time_ = 0.0;
    lastFiredTime_ = -1.0;
    if (wasActive) Raise(stopped_);
}

void TimelinePlayer::FireMarker(std::size_t index) {
    if (!asset_ || index >= asset_->Markers.size()) return;
    const TimelineMarker& m = asset_->Markers[index];
    if (m.EmitOnce && fired_[index]) return;
    // Marked before the receiver is resolved, so an EmitOnce marker is used up even if its
    // receiver is missing.
    fired_[index] = true;
    // A marker with no receiver set (id 0) goes to the director's own object. An empty reference
    // with another id is reported instead.
    SceneObject* receiver = &GetSceneObject();
    if (!m.Receiver.IsNull()) {
        receiver = dynamic_cast<SceneObject*>(m.Receiver.Get());
        if (!receiver) {
            Debug::LogWarning("[Timeline] The receiver of \"" + m.Method + "\" is not an object", this);
            return;
        }
    } else if (m.Receiver.Id() != 0) {
        Debug::LogWarning("[Timeline] The receiver of \"" + m.Method + "\" is gone", this);
        return;
    }
    receiver->SendMessage(m.Method, m.Argument, SendMessageOptions::DontRequireReceiver);
}

void TimelinePlayer::BuildPlayables() {
    playables_.clear();
    if (!asset_) return;
    for (const auto& track : asset_->Tracks) {
        // A missing track still gets a row and a clip without an asset a null entry, so indexes
        // match Tracks and Clips in StartClips.
        auto& row = playables_.emplace_back();
        if (!track) continue;
        track->PrepareClips(track->Clips.size());
        SceneObject* owner = &GetSceneObject();
        if (!track->Binding.IsNull())
            if (auto* bound = dynamic_cast<SceneObject*>(track->Binding.Get())) owner = bound;
        for (const TimelineClip& clip : track->Clips)
            row.push_back(clip.Asset ? std::shared_ptr<TimelinePlayable>(clip.Asset->CreatePlayable(owner)) : nullptr);
    }
}

void TimelinePlayer::StartClips(double from, double to, bool playback) {
    if (!asset_) return;
    const auto asset = asset_;
    const auto playables = playables_; // a playable may stop the director
    for (std::size_t t = 0; t < asset->Tracks.size() && t < playables.size(); ++t) {
        if (!asset->Tracks[t]) continue;
        const auto& clips = asset->Tracks[t]->Clips;
        for (std::size_t c = 0; c < clips.size() && c < playables[t].size(); ++c) {
            const double start = clips[c].Start;
            // Open below and closed above, so the frames (1.0, 1.5] and (1.5, 2.0] start a clip at
            // 1.5 once.
            if (playables[t][c] && start > from && start <= to) playables[t][c]->OnClipStart(playback);
        }
    }
}

void TimelinePlayer::Evaluate() { StartClips(time_ - 1e-9, time_, false); }

void TimelinePlayer::Fire(double from, double to) {
    if (!asset_ || to <= from) return;
    StartClips(from, to, true);
    if (!asset_ || state_ != PlayState::Playing) return;
    // Keep a handle: a marker's method may destroy the director or change its timeline.
    Ref<TimelinePlayer> self(this);
    const auto asset = asset_;
    std::vector<std::size_t> due;
    for (std::size_t i = 0; i < asset->Markers.size(); ++i) {
        const double t = asset->Markers[i].Time;
        if (t > from && t <= to) due.push_back(i);
    }
    // Markers need not be stored in time order. Times 1.2, 1.0, 1.2 give the indexes 1, 0, 2,
    // since equal times keep their list order.
    std::stable_sort(due.begin(), due.end(),
                     [&](std::size_t a, std::size_t b) { return asset->Markers[a].Time < asset->Markers[b].Time; });
    // Recorded before the calls, so a marker method that calls Stop or SetTime is not overruled.
    lastFiredTime_ = to;
    for (std::size_t i : due) {
        if (!self || asset_ != asset || state_ != PlayState::Playing) return;
        FireMarker(i);
    }
}

void TimelinePlayer::Advance(double seconds) {
    if (state_ != PlayState::Playing || !asset_ || !(seconds > 0.0)) return;
    Ref<TimelinePlayer> self(this);
    const double duration = Duration();
    double to = time_ + seconds;
    if (to < duration) {
        time_ = to;
        Fire(lastFiredTime_, time_);
        return;
    }
    switch (wrapMode_) {
    case WrapMode::Hold:
        // The state stays Playing; later frames give Fire an empty range, so the end does not fire
        // twice.
        time_ = duration;
        Fire(lastFiredTime_, duration);
        break;
    case WrapMode::Loop: {
        // Without a length, the lap loop below would never bring rest under duration.
        if (duration <= 0.0) {
            time_ = 0.0;
            break;
        }
        // Each lap crosses the tail of this one, then the timeline from its start.
        Fire(lastFiredTime_, duration);
        // With duration 4.0, time_ 3.5 and a step of 5.0, rest is 4.5: one whole lap fires, and
        // 0.5 remains for the last Fire.
        double rest = to - duration;
        // A frame longer than many laps (a long hitch) crosses the markers of at most a few.
        for (int laps = 0; self && state_ == PlayState::Playing && rest >= duration; ++laps) {
            // Laps past the sixteenth are still subtracted, so the final position stays right.
            if (laps < 16) Fire(-1.0, duration);
            rest -= duration;
        }
        // Otherwise the 0 that Stop wrote to time_ from a marker would be overwritten.
        if (!self || state_ != PlayState::Playing) return;
        time_ = rest;
        Fire(-1.0, rest);
        break;
    }
    case WrapMode::None:
        time_ = duration;
        Fire(lastFiredTime_, duration);
        if (self && state_ == PlayState::Playing) Stop();
        break;
    }
}

void TimelinePlayer::OnEnable() {
    // started_ keeps enabling from setting a paused director going again.
    if (playOnAwake_ && asset_ && !started_) Play();
}

void TimelinePlayer::Update() {
    switch (updateMode_) {
    case UpdateMode::GameTime: Advance(Time::deltaTime()); break;
    case UpdateMode::UnscaledGameTime: Advance(Time::unscaledDeltaTime()); break;
    case UpdateMode::Manual: break;
    }
}

} // namespace Engine
