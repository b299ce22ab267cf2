/*
 * Runs the playlist as a chain: PlayTrack starts a clip and a watch routine, and the watch picks
 * the next track when the clip's time is up. All track starts go through PlayTrack, which keeps
 * one watch alive at a time. The paused flag is shared with the watch, so its clock stops with the
 * music.
 */
#include "race/hud/MusicPlayer.h"

#include "engine/core/Time.h"
#include "engine/render/AudioClip.h"
#include "engine/render/AudioSource.h"
#include "engine/tasks/Routine.h"
#include "engine/tasks/Waits.h"
#include "race/Helper.h"
#include "race/RaceManager.h"

void MusicPlayer::OnEnable() {
    stateListener_.Subscribe(RaceManager::OnRaceStateChanged, [this](RaceState s) { UpdateAudioSourceFromRaceState(s); });
}

void MusicPlayer::OnDisable() { stateListener_.Reset(); }

void MusicPlayer::Start() {
    // Made as the race's other sources are, on the music group; music is not positional.
    Engine::AudioSource& source = Helper::CreateAudioSource(nullptr, 1.0f, false, false, &GetTransform(), AudioGroup::Music);
    source.SetSpatialBlend(0.0f);
    // A lone track repeats in the source itself, so the watch has nothing to switch.
    source.SetLoop(musicTracks.size() == 1);
    musicAudioSource = &source;
    if (playOnAwake) StartMusic();
}

void MusicPlayer::StartMusic() {
    Engine::AudioSource* source = musicAudioSource.Get();
    // Does nothing while a track is playing, so a second call does not restart the music.
    if (!source || source->IsPlaying() || musicTracks.empty()) return;
    if (randomize) PlayRandomTrack();
    else PlayTrack(0);
}

void MusicPlayer::PlayRandomTrack() {
    const int count = static_cast<int>(musicTracks.size());
    if (count == 0) return;
    int i = random.Range(0, count);
    // lastIndex is only kept with more than one track, so this always ends.
    while (i == lastIndex) i = random.Range(0, count);
    PlayTrack(i);
}

void MusicPlayer::PlayNextTrack() {
    const int count = static_cast<int>(musicTracks.size());
    if (count == 0) return;
    // Wraps at the end: with 3 tracks, index 2 leads to 0. PlayTrack does not move this index, so
    // a track picked directly leaves the list position as it was.
    index = (index + 1) % count;
    PlayTrack(index);
}

void MusicPlayer::PlayTrack(int i) {
    Engine::AudioSource* source = musicAudioSource.Get();
    if (!source || i < 0 || i >= static_cast<int>(musicTracks.size())) return;
    const auto& clip = musicTracks[static_cast<std::size_t>(i)];
    source->SetClip(clip);
    source->Play();
    // A new track starts unpaused, or its watch would never count.
    paused_ = false;
    if (musicTracks.size() > 1) lastIndex = i;
    // One watch at a time: a track started by hand must not leave the old watch to switch it early.
    if (watch_.IsValid()) StopRoutine(watch_);
    watch_ = StartRoutine(WatchTrackEnd(clip ? clip->Length() : 0.0f));
}

Engine::Routine MusicPlayer::WatchTrackEnd(float duration) {
    float t = 0.0f;
    // Waits half a second past the clip's length; a null clip counts as 0 long, so the playlist
    // moves on after that half second.
    while (t < duration + 0.5f) {
        co_await Engine::Wait::NextFrame();
        if (!paused_) t += Engine::Time::deltaTime();
    }
    // Cleared before the next track starts, because PlayTrack would otherwise stop the very
    // routine that is calling it.
    watch_ = {};
    Engine::AudioSource* source = musicAudioSource.Get();
    if (source && source->Loop()) co_return;
    if (randomize) PlayRandomTrack();
    else PlayNextTrack();
}

void MusicPlayer::TogglePause(bool pause) {
    Engine::AudioSource* source = musicAudioSource.Get();
    if (!source) return;
    paused_ = pause;
    if (pause) source->Pause();
    else source->UnPause();
}

void MusicPlayer::UpdateAudioSourceFromRaceState(RaceState state) {
    if (!pauseOnGamePaused) return;
    // Other states leave the music as it is.
    if (state == RaceState::Pause) TogglePause(true);
    else if (state == RaceState::Race) TogglePause(false);
}
