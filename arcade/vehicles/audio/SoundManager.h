#pragma once
// The framework's one mixer: slider values become group levels in decibels, and the values are kept
// as one text record ("1:0.75:0.5:") in the framework's save store.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/AnimationCurve.h"
#include "engine/tasks/Routine.h"

namespace Engine {
class AudioMixer;
}

namespace Arcade {

struct AudioGroupParams {
    std::string exposedParameterName;
    float volume = 1.0f; // the slider value, 0..1
};

class SoundManager : public Engine::Component {
public:
    static Engine::Ref<SoundManager> instance;

    std::shared_ptr<Engine::AudioMixer> _AudioMixer;
    std::string SaveName = "AM";
    std::string sMasterGrp = "Master";
    std::vector<AudioGroupParams> listAudioGroupParams;
    // The level in dB last applied to each group at load or save.
    std::vector<float> listGroupVolume;
    Engine::AnimationCurve animCurves = Engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
    float maxVol = 0.0f;
    float minVol = 80.0f;
    bool b_SaveProcess = false;
    int loadInProgress = 0; // 0 idle, 1 loading, 2 loaded, 3 acknowledged
    bool SeeInspector = false, moreOptions = false, helpBox = true;

    void OnCreate() override;
    void OnDestroy() override;

    float returnVolume(float newVolume) const;
    void UpdateAudioMixerGroups(int sliderID, float newVolume);
    float GetLevel(const std::string& _Name) const;
    float GetLevelWithSliderID(int sliderID) const;
    bool Bool_SaveMixerValues();
    // Polled every frame by the boot: false while the load runs, then true once.
    bool B_LoadGroupVolumes();

    // The record's text for the current slider values.
    std::string BuildSaveText() const;

private:
    Engine::Routine LoadRoutine();
    std::vector<std::string> GroupNames() const;
};

} // namespace Arcade
