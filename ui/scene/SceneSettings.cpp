/*
 * Connects the settings controls to the preference store and the engine, and fills the scene's
 * timer, statistics and steering wheel state. Settings::Start first shows the stored values in the
 * controls, then applies them through UpdateSettings. A changed control takes the same path: its
 * value is stored first, and UpdateSettings then reads it back from the store, so the store is
 * what the two sides share. Quality and ambient sound are applied directly by their own handlers
 * instead. A resolution change also reaches the cameras and SteeringWheel, whose cached rectangle
 * depends on the screen.
 */
#include "ui/scene/SceneSettings.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "engine/core/SceneObject.h"
#include "engine/format/StringFormat.h"
#include "engine/render/AudioSource.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/io/Preferences.h"
#include "engine/log/Debug.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/Screen.h"
#include "engine/tasks/Waits.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"

using Engine::Preferences;

namespace {

constexpr int kOn = 3;
constexpr int kOff = 0;

void ShowToggle(Engine::Toggle* toggle, const char* key) {
    // Sets the control without its change notification, so showing a stored value does not count
    // as a user's change. Any value other than kOn shows as off.
    if (toggle) toggle->SetIsOnWithoutNotify(Preferences::GetInt(key) == kOn);
}

void ShowDropdown(Engine::Dropdown* dropdown, const char* key) {
    if (dropdown) dropdown->SetValueWithoutNotify(Preferences::GetInt(key));
}

} // namespace

void Settings::Start() {
    ShowToggle(AmbientSound.Get(), "AmbientSound");
    ShowToggle(Shaft.Get(), "Shaft");
    ShowToggle(colorGrading.Get(), "colorGrading");
    ShowToggle(bloom.Get(), "Bloom");
    ShowToggle(ShowFPS.Get(), "ShowFPS");
    ShowToggle(vSync.Get(), "vSync");
    ShowDropdown(qualityDrop.Get(), "Quality");
    ShowDropdown(resolutionDrop.Get(), "Resolution");
    ShowDropdown(antiAliasing.Get(), "AntiAliasing");
    ShowDropdown(textureSampler.Get(), "TextureSampler");
    // AmbientSound is not in this list because SettingsLoader::Start applies it.
    for (const char* name : {"Resolution", "AntiAliasing", "TextureSampler", "ColorGrading", "ShowFPS", "Bloom", "vSync",
                             "Shaft"})
        UpdateSettings(name);
}

void Settings::UpdateSettings(const std::string& name) {
    if (name == "Resolution") {
        // The shorter list sets the bound, so one index is valid in both. An empty list must
        // return here, since std::clamp needs its upper bound not to be below its lower one.
        const int count = static_cast<int>(std::min(resolutionListWidth.size(), resolutionListHeight.size()));
        if (count == 0) return;
        // A stored index from another build's lists may be past this scene's.
        const int stored = Preferences::GetInt("Resolution");
        // With three sizes a stored 7 becomes 2 and a stored -1 becomes 0; the preference itself
        // is not rewritten.
        const int i = std::clamp(stored, 0, count - 1);
        if (i != stored)
            Engine::Debug::LogWarning("[Settings] Stored resolution " + std::to_string(stored) + " is not in the list; using " +
                                      std::to_string(i));
        Engine::Screen::SetResolution(resolutionListWidth[i], resolutionListHeight[i], true);
        // Every camera found is held at 16:9, whatever size was chosen.
        for (Engine::Camera* camera : Engine::Object::FindAllInScene<Engine::Camera>()) camera->SetAspect(1.7777778f);
        if (auto* wheel = Engine::Object::FindInScene<SteeringWheel>()) wheel->onStart();
    } else if (name == "AntiAliasing") {
        // Maps the dropdown's index to a sample count, so index 2 gives 4 samples. An index
        // outside 0 to 3 leaves the current setting alone.
        static constexpr int kSamples[] = {0, 2, 4, 8};
        const int stored = Preferences::GetInt("AntiAliasing");
        if (stored >= 0 && stored <= 3) Engine::QualitySettings::SetAntiAliasing(kSamples[stored]);
    } else if (name == "TextureSampler") {
        Engine::QualitySettings::SetGlobalTextureMipmapLimit(Preferences::GetInt("TextureSampler"));
    } else if (name == "vSync") {
        const int stored = Preferences::GetInt("vSync");
        // A value that is neither kOn nor kOff leaves vertical sync unchanged.
        if (stored == kOff) Engine::QualitySettings::SetVSyncCount(0);
        else if (stored == kOn) Engine::QualitySettings::SetVSyncCount(1);
    }
}

// The parameters are taken by value because the routine resumes after its caller has returned;
// references to the callers' temporary strings would dangle after the wait.
Engine::Routine Settings::StoreToggle(Engine::Ref<Engine::Toggle> toggle, std::string key, std::string name) {
    co_await Engine::Wait::EndOfFrame();
    // The toggle may have gone away during the wait; nothing is stored then.
    if (!toggle) co_return;
    Preferences::SetInt(key, toggle->IsOn() ? kOn : kOff);
    if (key == "AmbientSound") {
        auto* loader = Engine::Object::FindInScene<SettingsLoader>(true);
        if (Engine::AudioSource* sound = loader ? loader->AmbiantSound.Get() : nullptr) {
            if (toggle->IsOn()) sound->Play();
            else sound->Stop();
        }
    }
    // Must follow SetInt, because UpdateSettings reads the value from the store rather than from
    // the toggle.
    if (!name.empty()) UpdateSettings(name);
}

void Settings::Set_AmbientSound() { StartRoutine(StoreToggle(AmbientSound, "AmbientSound", {})); }
void Settings::Set_Shaft() { StartRoutine(StoreToggle(Shaft, "Shaft", "Shaft")); }
// The store key and the setting's name differ in their first letter. Start reads the lower-case
// key, so changing it here would lose the stored choice.
void Settings::Set_colorGrading() { StartRoutine(StoreToggle(colorGrading, "colorGrading", "ColorGrading")); }
void Settings::Set_ShowFPS() { StartRoutine(StoreToggle(ShowFPS, "ShowFPS", "ShowFPS")); }
void Settings::Set_bloom() { StartRoutine(StoreToggle(bloom, "Bloom", "Bloom")); }
void Settings::Set_vSync() { StartRoutine(StoreToggle(vSync, "vSync", "vSync")); }

void Settings::SetQualityLevel() {
    if (Engine::Dropdown* drop = qualityDrop.Get()) {
        Preferences::SetInt("Quality", drop->Value());
        Engine::QualitySettings::SetQualityLevel(drop->Value(), false);
    }
}

// For dropdowns one string serves as both the store key and the name UpdateSettings looks for.
void Settings::StoreDropdown(Engine::Dropdown* dropdown, const std::string& key) {
    if (dropdown == nullptr) return;
    Preferences::SetInt(key, dropdown->Value());
    UpdateSettings(key);
}

void Settings::SetResolution() { StoreDropdown(resolutionDrop.Get(), "Resolution"); }
void Settings::SetAntiAliasing() { StoreDropdown(antiAliasing.Get(), "AntiAliasing"); }
void Settings::SetTextureSampler() { StoreDropdown(textureSampler.Get(), "TextureSampler"); }

void Timer::Start() { starttime = Engine::Time::time(); }

void Timer::Update() {
    // Recomputed from the start time each frame, so no rounding error builds up. At 75.5 seconds
    // the parts are 1, 15 and 50; minutes do not wrap at 60.
    timecount = Engine::Time::time() - starttime;
    minutes = static_cast<int>(std::floor(timecount / 60.0f));
    seconds = static_cast<int>(std::floor(std::fmod(timecount, 60.0f)));
    fraction = static_cast<int>(std::floor(std::fmod(timecount * 100.0f, 100.0f)));
    if (Engine::Text* label = timerLabel.Get())
        label->SetText(Engine::StringFormat::Format("{0:00} : {1:00} : {2:00}", minutes, seconds, fraction));
}

void SettingsLoader::Start() {
    if (Engine::AudioSource* sound = AmbiantSound.Get()) {
        if (Preferences::GetInt("AmbientSound") == kOn) sound->Play();
        else sound->Stop();
    }
    // A camera assigned in the scene is kept; the tag is searched only when there is none.
    if (!mainCamera) {
        if (Engine::SceneObject* tagged = Engine::SceneObject::FindWithTag("MainCamera"))
            mainCamera = tagged->GetComponent<Engine::Camera>();
    }
}

void Statistics::Start() { LoadState(); }

void Statistics::LoadState() {
    auto show = [](Engine::Text* text, const std::string& value) {
        if (text) text->SetText(value);
    };
    show(TotalPassed.Get(), std::to_string(Preferences::GetInt("TotalPassed")));
    show(TotalFailed.Get(), std::to_string(Preferences::GetInt("TotalFailed")));
    show(PassedLevels.Get(), std::to_string(Preferences::GetInt("PassedLevels")));
    show(TotalCollisions.Get(), std::to_string(Preferences::GetInt("TotalCollisions")));
    show(TotalScores.Get(), std::to_string(Preferences::GetInt("Coins")) + " $");
    if (Engine::Slider* slider = levelXP.Get()) {
        const float stored = static_cast<float>(Preferences::GetInt("LevelXP"));
        // Keeps the value within the slider. The label reads it back from the slider, so with a
        // maximum of 100 a stored 140 shows as 100 in both.
        slider->SetValue(std::clamp(stored, 0.0f, slider->MaxValue()));
        show(levelXpTXT.Get(), Engine::StringFormat::Format("{0}", slider->Value()));
    }
}

void SteeringWheel::Start() { onStart(); }

void SteeringWheel::onStart() {
    // Resolved here rather than in Start, because Settings can call this during its own start,
    // possibly before this component's.
    if (!UI_Element) UI_Element = GetComponent<Engine::RectTransform>();
    // A touch held across the change would turn the wheel from the old centre.
    wheelBeingHeld = false;
    if (Engine::RectTransform* rect = UI_Element.Get()) {
        wheelArea = rect->GetRect();
        centerPoint = wheelArea.Center();
    }
}
