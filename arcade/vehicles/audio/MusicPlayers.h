#pragma once
// The scene-wide players of the framework's non-car sound: music and ambiance cross-fades between
// sources, one-shot effects on a small pool of sources, their clip tables by number, and the
// ready-made audio steps of the menus and races.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/AnimationCurve.h"
#include "engine/tasks/Routine.h"
#include "engine/tasks/RoutineHandle.h"

namespace Engine {
class AudioClip;
class AudioSource;
} // namespace Engine

namespace Arcade {

using ClipRef = std::shared_ptr<const Engine::AudioClip>;

class MusicList : public Engine::Component {
public:
    static Engine::Ref<MusicList> instance;
    std::vector<ClipRef> ListAudioClip;
    bool SeeInspector = false, helpBox = true, moreOptions = false;
    void OnCreate() override;
    void OnDestroy() override;
};

class AmbianceList : public Engine::Component {
public:
    static Engine::Ref<AmbianceList> instance;
    std::vector<ClipRef> ListAudioClip;
    bool SeeInspector = false, helpBox = true, moreOptions = false;
    void OnCreate() override;
    void OnDestroy() override;
};

class SfxList : public Engine::Component {
public:
    struct CustomAudioList {
        std::string _Name;
        std::vector<ClipRef> listAudioClip;
    };
    static Engine::Ref<SfxList> instance;
    std::vector<ClipRef> listAudioClip;
    std::vector<CustomAudioList> listRandomAudioList;
    bool SeeInspector = false, helpBox = true, moreOptions = false;
    void OnCreate() override;
    void OnDestroy() override;
};

// Cross-fades between its sources, one after the other.
class MusicManager : public Engine::Component {
public:
    static Engine::Ref<MusicManager> instance;
    std::vector<Engine::Ref<Engine::AudioSource>> ListAudioSource;
    int currentAudioSource = -1;
    bool b_IsFading = false;
    std::vector<Engine::AnimationCurve> listAnimationCurves;
    ClipRef currentAudioClip;

    void OnCreate() override;
    void OnDestroy() override;
    void MCrossFade(float crossFadeSpeed, ClipRef newClip, int whichAnimCurve, float aStartPosition);
    void MFadeOut(float crossFadeSpeed, int whichAnimCurve);
    Engine::AudioSource* CurrentSource() const;

private:
    void StopFades();
    Engine::Routine CrossFadeRoutine(float speed, ClipRef clip, int curve, float start);
    Engine::Routine FadeOutRoutine(float speed, int curve);
    std::vector<Engine::RoutineHandle> fades_;
};

// As the music player, but fades may overlap and a fade-out keeps its source.
class AmbianceManager : public Engine::Component {
public:
    static Engine::Ref<AmbianceManager> instance;
    std::vector<Engine::Ref<Engine::AudioSource>> ListAudioSource;
    int currentAudioSource = -1;
    bool b_IsFading = false;
    std::vector<Engine::AnimationCurve> listAnimationCurves;

    void OnCreate() override;
    void OnDestroy() override;
    void MCrossFade(float crossFadeSpeed, ClipRef newClip, int whichAnimCurve);
    void MFadeOut(float crossFadeSpeed, int whichAnimCurve);

private:
    Engine::Routine CrossFadeRoutine(float speed, ClipRef clip, int curve);
    Engine::Routine FadeOutRoutine(float speed, int curve);
};

// One-shot effects: a source whose object is inactive is free.
class SoundFxManager : public Engine::Component {
public:
    static Engine::Ref<SoundFxManager> instance;
    std::vector<Engine::Ref<Engine::AudioSource>> listAudioSourceCards;

    void OnCreate() override;
    void OnDestroy() override;
    // Dropped when every source is busy.
    void Play(ClipRef newClip, float newVolume);
    void PlayRandomAudioList(const std::vector<ClipRef>& listClip, float newVolume);

private:
    Engine::Routine PlayRoutine(Engine::Ref<Engine::AudioSource> source, ClipRef clip, float volume);
};

// Sources and particles on an object carrying this keep running through the framework's pause.
class IgnorePause : public Engine::Component {};

class AudioAssistant : public Engine::Component {
public:
    void OnCreate() override;
    bool PlayMenuMusic();
    bool AudioFadeOutAmbiance();
    bool AudioFadeInAmbiance();
    // Waits as long as an ambiance fade-out would, then switches the speakers and crowd lines off.
    bool AudioDisableCrowdAndSpeaker();
    void AudioFadeInAmbianceWhenResultPageOpened();

private:
    Engine::Routine FadeOutAmbiance();
    Engine::Routine FadeInAmbiance();
    Engine::Routine DisableCrowdAndSpeaker();
};

// The fade curve `index`, or the straight line when there is none.
float EvaluateFade(const std::vector<Engine::AnimationCurve>& curves, int index, float t);

} // namespace Arcade
