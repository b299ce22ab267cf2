/*
 * Turns slider values into mixer levels and keeps them in a text record. Loading is polled: the
 * first call starts a routine that applies the groups over several frames, and a later call
 * collects the result. When there is no record, the present values are applied and saved as the
 * first one. Slider values and applied levels sit in two lists that share the group order, so an
 * index means the same group in both.
 */
#include "arcade/vehicles/audio/SoundManager.h"

#include "arcade/menus/core/Data.h"
#include "arcade/menus/core/SaveManager.h"
#include "engine/core/MethodRegistry.h"
#include "engine/format/CultureInfo.h"
#include "engine/format/NumberFormat.h"
#include "engine/log/Debug.h"
#include "engine/render/AudioMixer.h"
#include "engine/tasks/Waits.h"

namespace Arcade {

Engine::Ref<SoundManager> SoundManager::instance;

void SoundManager::OnCreate() {
    Engine::MethodRegistry::Register("B_LoadGroupVolumes", &SoundManager::B_LoadGroupVolumes);
    Engine::MethodRegistry::Register("Bool_SaveMixerValues", &SoundManager::Bool_SaveMixerValues);
    ClaimOrRemove(instance, *this);
}

void SoundManager::OnDestroy() {
    if (instance.Get() == this) instance = {};
}

// With the default curve and range, 1 gives 0 dB, 0.75 gives 0.75 * 80 + 0 - 80 = -20 dB, and 0
// gives -80 dB. So minVol is the positive width of the range, not its lowest level.
float SoundManager::returnVolume(float newVolume) const { return animCurves.Evaluate(newVolume) * minVol + maxVol - minVol; }

void SoundManager::UpdateAudioMixerGroups(int sliderID, float newVolume) {
    if (sliderID < 0 || sliderID >= static_cast<int>(listAudioGroupParams.size())) return;
    AudioGroupParams& group = listAudioGroupParams[static_cast<std::size_t>(sliderID)];
    if (_AudioMixer) _AudioMixer->SetFloat(group.exposedParameterName, returnVolume(newVolume));
    // Kept even without a mixer, so a later save still writes it. The matching listGroupVolume
    // entry changes at the next save.
    group.volume = newVolume;
}

float SoundManager::GetLevel(const std::string& _Name) const {
    float value = 0.0f;
    if (_AudioMixer && _AudioMixer->GetFloat(_Name, value)) return value;
    // A parameter that cannot be read looks the same to callers as a group at 0 dB.
    return 0.0f;
}

float SoundManager::GetLevelWithSliderID(int sliderID) const {
    const std::vector<std::string> names = GroupNames();
    if (sliderID < 0 || sliderID >= static_cast<int>(names.size())) return 0.0f;
    // The parameter name is built from the mixer's group name, not from exposedParameterName.
    return GetLevel(names[static_cast<std::size_t>(sliderID)] + "Vol");
}

std::vector<std::string> SoundManager::GroupNames() const {
    std::vector<std::string> names;
    if (_AudioMixer)
        for (const auto& group : _AudioMixer->FindMatchingGroups(sMasterGrp)) names.push_back(group->Name());
    return names;
}

// The record is written with the invariant conventions (point decimal separator) and never
// touches the thread's culture, which the rest of the game formats its texts with.
std::string SoundManager::BuildSaveText() const {
    std::string text;
    for (const AudioGroupParams& group : listAudioGroupParams) text += Engine::NumberFormat::RoundTrip(group.volume) + ":";
    return text;
}

bool SoundManager::Bool_SaveMixerValues() {
    b_SaveProcess = true;
    const std::string text = BuildSaveText();
    for (std::size_t i = 0; i < listAudioGroupParams.size(); ++i) {
        const float level = returnVolume(listAudioGroupParams[i].volume);
        // Entries are refreshed in place and added where the list is short, so the first save can
        // fill an empty list in group order.
        if (i < listGroupVolume.size()) listGroupVolume[i] = level;
        else listGroupVolume.push_back(level);
    }
    SaveManager* store = SaveManager::instance.Get();
    if (!store) Engine::Debug::LogError("[SoundManager] There is no save store: the volumes are not saved");
    // Without a store the short-circuit yields false, but the levels above have already been
    // refreshed.
    const bool saved = store && store->saveAndReturnTrueAFterSaveProcess(text, SaveName);
    b_SaveProcess = false;
    return saved;
}

bool SoundManager::B_LoadGroupVolumes() {
    // One true is handed out per load and the state returns to 0, so a further call starts a new
    // load.
    switch (loadInProgress) {
    case 2:
    case 3:
        loadInProgress = 0;
        return true;
    case 0:
        loadInProgress = 1;
        StartRoutine(LoadRoutine());
        return false;
    default:
        return false;
    }
}

Engine::Routine SoundManager::LoadRoutine() {
    const std::string text = SaveManager::instance ? SaveManager::instance->LoadDAT(SaveName) : std::string();
    const std::vector<std::string> names = GroupNames();
    // Emptied first, because the levels are appended below and must line up with the group
    // indices.
    listGroupVolume.clear();
    if (text.empty()) {
        for (const AudioGroupParams& group : listAudioGroupParams) {
            const float level = returnVolume(group.volume);
            if (_AudioMixer) _AudioMixer->SetFloat(group.exposedParameterName, level);
            listGroupVolume.push_back(level);
        }
        Bool_SaveMixerValues();
        // The save lowers its flag before it returns, so this passes at the first test unless
        // other code has raised the flag.
        co_await Engine::Wait::Until([this] { return !b_SaveProcess; });
    } else {
        std::vector<std::string> fields;
        std::size_t from = 0;
        for (std::size_t at; (at = text.find(':', from)) != std::string::npos; from = at + 1) fields.push_back(text.substr(from, at - from));
        fields.push_back(text.substr(from)); // the field after the last colon (empty in a whole record)
        // The last field is left out: "1:0.75:" splits into "1", "0.75" and "", and two values are
        // applied. The shortest of the three lists ends the loop, and groups beyond it keep their
        // volume.
        for (std::size_t i = 0; i + 1 < fields.size() && i < names.size() && i < listAudioGroupParams.size(); ++i) {
            float value = 0.0f;
            // A field that is not a number keeps the group's default.
            if (!Engine::NumberFormat::TryParseFloat(fields[i], Engine::CultureInfo::Invariant(), value)) {
                Engine::Debug::LogWarning("[SoundManager] The saved volume " + std::to_string(i) + " is not a number: " + fields[i]);
                value = listAudioGroupParams[i].volume;
            }
            // Group i of the mixer must be entry i of the list, since the name comes from one and
            // the value goes to the other.
            const std::string parameter = names[i] + "Vol";
            const float level = returnVolume(value);
            const bool exposed = _AudioMixer && _AudioMixer->SetFloat(parameter, level);
            listGroupVolume.push_back(level);
            listAudioGroupParams[i].volume = value;
            // One frame passes after each level the mixer accepted; a rejected one costs no wait.
            if (exposed) co_await Engine::Wait::NextFrame();
        }
    }
    loadInProgress = 2;
    co_await Engine::Wait::NextFrame();
}

} // namespace Arcade
