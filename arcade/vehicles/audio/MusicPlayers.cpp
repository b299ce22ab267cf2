/*
 * Plays the scene's music, ambiance and one-shot effects, and offers fade steps that can be called
 * by name. Both cross-faders move an index round a ring of sources, give the next source its clip
 * and raise it while the previous one sinks, one step per frame in a routine. The music player
 * stops its earlier fades before it starts another; the ambiance player does not. Effects claim a
 * source by activating its object and free it by deactivating it. The players and clip tables are
 * reached through static references filled in OnCreate, so users test them first.
 */
#include "arcade/vehicles/audio/MusicPlayers.h"

#include "arcade/menus/core/Data.h"
#include "arcade/menus/core/GameMode.h"
#include "arcade/vehicles/audio/AudioSourceFollowPath.h"
#include "arcade/vehicles/audio/SoundManager.h"
#include "arcade/vehicles/audio/TrackSounds.h"
#include "engine/core/MethodRegistry.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/log/Debug.h"
#include "engine/math/Math.h"
#include "engine/math/Random.h"
#include "engine/render/AudioMixer.h"
#include "engine/render/AudioSource.h"
#include "engine/tasks/Waits.h"

namespace Arcade {

Engine::Ref<MusicList> MusicList::instance;
Engine::Ref<AmbianceList> AmbianceList::instance;
Engine::Ref<SfxList> SfxList::instance;
Engine::Ref<MusicManager> MusicManager::instance;
Engine::Ref<AmbianceManager> AmbianceManager::instance;
Engine::Ref<SoundFxManager> SoundFxManager::instance;

namespace {

// The first one registers; later ones stay but are not registered.
template <typename T>
void Register(Engine::Ref<T>& instance, T& self) {
    if (!instance) instance = Engine::Ref<T>(&self);
}
template <typename T>
void Unregister(Engine::Ref<T>& instance, T& self) {
    // Only the registered object clears the slot, so destroying an unregistered duplicate leaves
    // the first one reachable.
    if (instance.Get() == &self) instance = {};
}

// Null covers an empty slot, an index past the end and -1, the index of a player with no current
// source.
Engine::AudioSource* At(const std::vector<Engine::Ref<Engine::AudioSource>>& list, int i) {
    return i >= 0 && i < static_cast<int>(list.size()) ? list[static_cast<std::size_t>(i)].Get() : nullptr;
}

ClipRef ClipAt(const std::vector<ClipRef>& list, int i) {
    return i >= 0 && i < static_cast<int>(list.size()) ? list[static_cast<std::size_t>(i)] : nullptr;
}

// Music fades on real time: the pause menu changes the music while the game stands still.
float FadeDelta() { return Engine::Time::unscaledDeltaTime(); }

} // namespace

float EvaluateFade(const std::vector<Engine::AnimationCurve>& curves, int index, float t) {
    // A curve without keys counts as missing too. The clamp applies to the straight line alone; a
    // curve's result is passed on as it comes.
    if (index >= 0 && index < static_cast<int>(curves.size()) && curves[static_cast<std::size_t>(index)].Length() > 0)
        return curves[static_cast<std::size_t>(index)].Evaluate(t);
    return Engine::Math::Clamp01(t);
}

namespace {
// One frame of a cross-fade from `previous` to `next`: true while it goes on.
bool CrossFadeStep(float& t, float speed, const Engine::Ref<Engine::AudioSource>& previous, const Engine::Ref<Engine::AudioSource>& next,
                   const std::vector<Engine::AnimationCurve>& curves, int curve) {
    // The speed is progress per second: at 2, a frame of 0.1 s moves t by 0.2 and the whole fade
    // lasts half a second. MoveTowards does not overshoot, so the last step writes the volumes for
    // exactly 1 and 0.
    t = Engine::Math::MoveTowards(t, 1.0f, speed * FadeDelta());
    // The outgoing source reads the same curve backwards: at t = 0.25 it gets the value for 0.75.
    // With a single source both references are equal, and this write is skipped because the next
    // line owns the volume.
    if (previous && previous != next) previous->SetVolume(EvaluateFade(curves, curve, 1.0f - t));
    if (next) next->SetVolume(EvaluateFade(curves, curve, t));
    return t < 1.0f;
}
} // namespace

void MusicList::OnCreate() { Register(instance, *this); }
void MusicList::OnDestroy() { Unregister(instance, *this); }
void AmbianceList::OnCreate() { Register(instance, *this); }
void AmbianceList::OnDestroy() { Unregister(instance, *this); }
void SfxList::OnCreate() { Register(instance, *this); }
void SfxList::OnDestroy() { Unregister(instance, *this); }

// --- music ---

void MusicManager::OnCreate() { Register(instance, *this); }
void MusicManager::OnDestroy() { Unregister(instance, *this); }

Engine::AudioSource* MusicManager::CurrentSource() const { return At(ListAudioSource, currentAudioSource); }

void MusicManager::StopFades() {
    // Handles of finished fades stay in the list until this point, as the routines do not remove
    // themselves. Both callers start a new fade right afterwards, which sets b_IsFading again.
    for (const Engine::RoutineHandle& h : fades_) StopRoutine(h);
    fades_.clear();
}

void MusicManager::MCrossFade(float crossFadeSpeed, ClipRef newClip, int whichAnimCurve, float aStartPosition) {
    if (ListAudioSource.empty()) {
        Engine::Debug::LogWarning("[MusicManager] There is no music source");
        return;
    }
    Engine::AudioSource* current = CurrentSource();
    // Index -1 means nothing is current, so any clip may start. Otherwise the current source must
    // be playing a different clip: asking again for the clip being played does not restart it, and
    // a current source that is silent starts nothing.
    const bool start = currentAudioSource == -1 || (current && current->IsPlaying() && current->Clip() != newClip);
    if (!start) return;
    // Stopping comes first, or two routines would write volumes to the same sources in each frame.
    StopFades();
    fades_.push_back(StartRoutine(CrossFadeRoutine(crossFadeSpeed, std::move(newClip), whichAnimCurve, aStartPosition)));
}

void MusicManager::MFadeOut(float crossFadeSpeed, int whichAnimCurve) {
    StopFades();
    fades_.push_back(StartRoutine(FadeOutRoutine(crossFadeSpeed, whichAnimCurve)));
}

// The clip is taken by value because the routine outlives the call that started it. A start of
// exactly -1 means no position was asked for, and the clip plays from its beginning.
Engine::Routine MusicManager::CrossFadeRoutine(float speed, ClipRef clip, int curve, float start) {
    currentAudioClip = clip;
    b_IsFading = true;
    const int count = static_cast<int>(ListAudioSource.size());
    // From -1 the first fade lands on 0; two sources then alternate 1, 0, 1. MCrossFade turns an
    // empty list away, which keeps this from dividing by zero.
    currentAudioSource = (currentAudioSource + 1) % count;
    // Index 0 looks back to the end of the ring: with three sources that is 2.
    const int previousIndex = currentAudioSource == 0 ? count - 1 : currentAudioSource - 1;
    Engine::Ref<Engine::AudioSource> next = ListAudioSource[static_cast<std::size_t>(currentAudioSource)];
    Engine::Ref<Engine::AudioSource> previous = ListAudioSource[static_cast<std::size_t>(previousIndex)];
    // With an empty slot the fade still runs, so the previous source goes quiet and the index has
    // moved on.
    if (next) {
        next->GetSceneObject().SetActive(true);
        // Silenced before Play, so the new clip does not sound at the volume left from the
        // source's last use.
        next->SetVolume(0.0f);
        // Without a clip, the table entry with the source's own number is used: source 1 takes
        // clip 1. A missing or shorter table gives a null clip.
        ClipRef chosen = clip ? clip : (MusicList::instance ? ClipAt(MusicList::instance->ListAudioClip, currentAudioSource) : nullptr);
        next->SetClip(std::move(chosen));
        next->Play();
        // Play starts from the top: the position goes after it.
        if (start != -1.0f) next->SetTime(start);
    }
    float t = 0.0f;
    while (CrossFadeStep(t, speed, previous, next, listAnimationCurves, curve)) co_await Engine::Wait::NextFrame();
    // In a ring of one, previous is the source just started, and stopping it would cut the new
    // music.
    if (previous && previous != next) {
        previous->Stop();
        previous->GetSceneObject().SetActive(false);
    }
    b_IsFading = false;
    co_await Engine::Wait::NextFrame();
}

Engine::Routine MusicManager::FadeOutRoutine(float speed, int curve) {
    currentAudioClip = nullptr;
    b_IsFading = true;
    Engine::Ref<Engine::AudioSource> source(CurrentSource());
    if (!source) {
        currentAudioSource = -1;
        b_IsFading = false;
        co_await Engine::Wait::NextFrame();
        co_return;
    }
    // The fade begins at the present volume, not at 1: from 0.5 at speed 1 it takes half a second.
    // This value goes through the curve before it becomes the volume.
    float v = source->Volume();
    // The source is tested on each round because it may be destroyed while the routine waits.
    while (v > 0.0f && source) {
        v = Engine::Math::MoveTowards(v, 0.0f, speed * FadeDelta());
        source->SetVolume(EvaluateFade(listAnimationCurves, curve, v));
        // There is no wait after the last step, so the source is switched off in the same frame it
        // reaches zero.
        if (v > 0.0f) co_await Engine::Wait::NextFrame();
    }
    if (source) {
        source->GetSceneObject().SetActive(false);
        source->Stop();
    }
    // Back to -1, which lets the next MCrossFade pass its start test although no source is
    // playing.
    currentAudioSource = -1;
    b_IsFading = false;
}

// --- ambiance ---

void AmbianceManager::OnCreate() { Register(instance, *this); }
void AmbianceManager::OnDestroy() { Unregister(instance, *this); }

// Unlike the music player, this compares no clips: each call moves on to the next source, even for
// the clip that is already playing.
void AmbianceManager::MCrossFade(float crossFadeSpeed, ClipRef newClip, int whichAnimCurve) {
    if (ListAudioSource.empty()) return;
    StartRoutine(CrossFadeRoutine(crossFadeSpeed, std::move(newClip), whichAnimCurve));
}

void AmbianceManager::MFadeOut(float crossFadeSpeed, int whichAnimCurve) { StartRoutine(FadeOutRoutine(crossFadeSpeed, whichAnimCurve)); }

Engine::Routine AmbianceManager::CrossFadeRoutine(float speed, ClipRef clip, int curve) {
    Engine::Debug::Log("Cross Fade");
    b_IsFading = true;
    const int count = static_cast<int>(ListAudioSource.size());
    currentAudioSource = (currentAudioSource + 1) % count;
    const int previousIndex = currentAudioSource == 0 ? count - 1 : currentAudioSource - 1;
    Engine::Ref<Engine::AudioSource> next = ListAudioSource[static_cast<std::size_t>(currentAudioSource)];
    Engine::Ref<Engine::AudioSource> previous = ListAudioSource[static_cast<std::size_t>(previousIndex)];
    if (next) {
        next->GetSceneObject().SetActive(true);
        next->SetVolume(0.0f);
        next->SetClip(clip ? clip : (AmbianceList::instance ? ClipAt(AmbianceList::instance->ListAudioClip, currentAudioSource) : nullptr));
        // Under an inactive parent the source is not started, but the fade still runs to its end.
        if (next->GetSceneObject().ActiveInHierarchy()) next->Play();
    }
    float t = 0.0f;
    while (CrossFadeStep(t, speed, previous, next, listAnimationCurves, curve)) co_await Engine::Wait::NextFrame();
    if (previous && previous != next) {
        previous->Stop();
        previous->GetSceneObject().SetActive(false);
    }
    b_IsFading = false;
    co_await Engine::Wait::NextFrame();
}

Engine::Routine AmbianceManager::FadeOutRoutine(float speed, int curve) {
    b_IsFading = true;
    Engine::Ref<Engine::AudioSource> source(At(ListAudioSource, currentAudioSource));
    if (!source) {
        b_IsFading = false;
        co_return;
    }
    float v = source->Volume();
    while (v > 0.0f && source) {
        v = Engine::Math::MoveTowards(v, 0.0f, speed * FadeDelta());
        source->SetVolume(EvaluateFade(listAnimationCurves, curve, v));
        if (v > 0.0f) co_await Engine::Wait::NextFrame();
    }
    if (source) {
        source->GetSceneObject().SetActive(false);
        source->Stop();
    }
    // The index is left alone, so the next cross-fade takes the following source: after a fade-out
    // on 0 of two, it uses 1.
    b_IsFading = false;
}

// --- effects ---

void SoundFxManager::OnCreate() { Register(instance, *this); }
void SoundFxManager::OnDestroy() { Unregister(instance, *this); }

void SoundFxManager::Play(ClipRef newClip, float newVolume) {
    for (const auto& card : listAudioSourceCards) {
        // The object's own active flag is the busy mark, not IsPlaying, because a claimed source
        // may not have started yet.
        if (!card || card->GetSceneObject().ActiveSelf()) continue;
        // Claimed now, so later calls of this frame look further.
        card->GetSceneObject().SetActive(true);
        // Moving the clip inside the loop is sound because the return follows at once, so no later
        // round sees the emptied pointer.
        StartRoutine(PlayRoutine(card, std::move(newClip), newVolume));
        return;
    }
}

// Picks from the opposite set to Play: sources whose objects are already active but silent. It
// starts no routine, so the object stays active afterwards, and the request is dropped when no
// such source exists.
void SoundFxManager::PlayRandomAudioList(const std::vector<ClipRef>& listClip, float newVolume) {
    if (listClip.empty()) return;
    for (const auto& card : listAudioSourceCards) {
        if (!card || !card->GetSceneObject().ActiveInHierarchy() || card->IsPlaying()) continue;
        card->SetClip(listClip[static_cast<std::size_t>(Engine::Random::Range(0, static_cast<int>(listClip.size())))]);
        card->SetVolume(newVolume);
        card->Play();
        return;
    }
}

Engine::Routine SoundFxManager::PlayRoutine(Engine::Ref<Engine::AudioSource> source, ClipRef clip, float volume) {
    // The lambda holds its own copy of the reference, so the test still works after the source is
    // destroyed, and a lost source ends the wait.
    co_await Engine::Wait::Until([source] { return !source || source->GetSceneObject().ActiveSelf(); });
    if (!source) co_return;
    source->SetClip(std::move(clip));
    source->SetVolume(volume);
    if (source->GetSceneObject().ActiveInHierarchy()) source->Play();
    // A source that was not started above is not playing either, so it passes here and goes
    // straight back to the pool.
    co_await Engine::Wait::Until([source] { return !source || !source->IsPlaying(); });
    if (source) source->GetSceneObject().SetActive(false);
    co_await Engine::Wait::NextFrame();
}

// --- steps ---

void AudioAssistant::OnCreate() {
    using R = Engine::MethodRegistry;
    // The quoted names are the lookup keys. They are separate from the C++ names, so renaming a
    // method must leave its key alone or callers using the old one lose it.
    R::Register("PlayMenuMusic", &AudioAssistant::PlayMenuMusic);
    R::Register("AudioFadeOutAmbiance", &AudioAssistant::AudioFadeOutAmbiance);
    R::Register("AudioFadeInAmbiance", &AudioAssistant::AudioFadeInAmbiance);
    R::Register("AudioFadeInAmbianceWhenResultPageOpened", &AudioAssistant::AudioFadeInAmbianceWhenResultPageOpened);
    R::Register("AudioDisableCrowdAndSpeaker", &AudioAssistant::AudioDisableCrowdAndSpeaker);
}

bool AudioAssistant::PlayMenuMusic() {
    // Asks for the table's second clip, faded in over one second on curve 0. If the table is
    // shorter, a null clip goes in and the cross-fade falls back to the entry numbered like its
    // source.
    if (MusicManager::instance && MusicList::instance)
        MusicManager::instance->MCrossFade(1.0f, ClipAt(MusicList::instance->ListAudioClip, 1), 0, -1.0f);
    return true;
}

// True means the fade was started, not finished; a caller that waits for the result goes on while
// the level is still falling.
bool AudioAssistant::AudioFadeOutAmbiance() {
    StartRoutine(FadeOutAmbiance());
    return true;
}

bool AudioAssistant::AudioFadeInAmbiance() {
    StartRoutine(FadeInAmbiance());
    return true;
}

bool AudioAssistant::AudioDisableCrowdAndSpeaker() {
    StartRoutine(DisableCrowdAndSpeaker());
    return true;
}

void AudioAssistant::AudioFadeInAmbianceWhenResultPageOpened() {
    if (InfoPlayerKQ::instance) InfoPlayerKQ::instance->b_IsPageCustomPartInProcess = true;
    // The flag spans the start of the routine, not the length of the fade.
    StartRoutine(FadeInAmbiance());
    if (InfoPlayerKQ::instance) InfoPlayerKQ::instance->b_IsPageCustomPartInProcess = false;
}

namespace {
// The ambiance group's level parameter, or "" when the sound manager has no third group.
std::string AmbianceParameter() {
    SoundManager* sound = SoundManager::instance.Get();
    if (!sound || !sound->_AudioMixer || sound->listAudioGroupParams.size() < 3) return {};
    return sound->listAudioGroupParams[2].exposedParameterName;
}
} // namespace

Engine::Routine AudioAssistant::FadeOutAmbiance() {
    const std::string parameter = AmbianceParameter();
    if (parameter.empty()) co_return;
    // A non-empty name proves that the sound manager exists here. After a wait that no longer
    // holds, hence the tests inside the loop.
    float level = SoundManager::instance->GetLevel(parameter);
    while (level > -80.0f) {
        // Falls 100 dB per second, so 0 dB to -80 takes 0.8 s. This runs on deltaTime, unlike the
        // music fades, which use unscaled time.
        level = Engine::Math::MoveTowards(level, -80.0f, 100.0f * Engine::Time::deltaTime());
        if (SoundManager::instance && SoundManager::instance->_AudioMixer) SoundManager::instance->_AudioMixer->SetFloat(parameter, level);
        if (level > -80.0f) co_await Engine::Wait::NextFrame();
    }
    Engine::Debug::Log("---> Disable AMbiance 2");
}

Engine::Routine AudioAssistant::FadeInAmbiance() {
    const std::string parameter = AmbianceParameter();
    if (parameter.empty()) co_return;
    SoundManager* sound = SoundManager::instance.Get();
    // The target comes from the level kept at the last load or save, or else from the slider
    // value. The mixer's present level cannot serve, since a fade-out has lowered it.
    const float target = sound->listGroupVolume.size() > 2 ? sound->listGroupVolume[2] : sound->returnVolume(sound->listAudioGroupParams[2].volume);
    float level = sound->GetLevel(parameter);
    // A level already at or above the target is left as it is. At 200 dB per second, -80 to 0
    // takes 0.4 s.
    while (level < target) {
        level = Engine::Math::MoveTowards(level, target, 200.0f * Engine::Time::deltaTime());
        if (SoundManager::instance && SoundManager::instance->_AudioMixer) SoundManager::instance->_AudioMixer->SetFloat(parameter, level);
        if (level < target) co_await Engine::Wait::NextFrame();
    }
}

Engine::Routine AudioAssistant::DisableCrowdAndSpeaker() {
    const std::string parameter = AmbianceParameter();
    // This level is a local countdown and is not written to the mixer: from -20 dB it waits about
    // 0.6 s. Without a parameter it starts at -80, so the objects go off without a wait.
    float level = parameter.empty() ? -80.0f : SoundManager::instance->GetLevel(parameter);
    while (level > -80.0f) {
        level = Engine::Math::MoveTowards(level, -80.0f, 100.0f * Engine::Time::deltaTime());
        co_await Engine::Wait::NextFrame();
    }
    for (SpeakerCommentary* speaker : Engine::Object::FindAllInScene<SpeakerCommentary>(false))
        if (speaker->GetSceneObject().ActiveInHierarchy()) speaker->GetSceneObject().SetActive(false);
    for (AudioSourceFollowPath* line : Engine::Object::FindAllInScene<AudioSourceFollowPath>(false))
        if (line->GetSceneObject().ActiveInHierarchy()) line->GetSceneObject().SetActive(false);
}

} // namespace Arcade
