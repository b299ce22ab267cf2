/*
 * Connects the sliders of the sound page to the shared sound manager. Opening fills each slider
 * from the stored value, moving one sends its value to the mixer group of the same index, and
 * leaving saves them all. Methods are registered by name, so the page's events can reach them.
 */
#include "arcade/vehicles/audio/SoundPage.h"

#include "arcade/menus/core/GameMode.h"
#include "arcade/vehicles/audio/SoundManager.h"
#include "engine/core/MethodRegistry.h"
#include "engine/core/SceneObject.h"
#include "engine/log/Debug.h"
#include "engine/ui/Slider.h"

namespace Arcade {

Engine::Ref<SoundUIManager> SoundUIManager::instance;

void SoundUIManager::OnCreate() {
    using R = Engine::MethodRegistry;
    R::Register("B_InitSliders", &SoundUIManager::B_InitSliders);
    R::Register("ExitAudioMenu", &SoundUIManager::ExitAudioMenu);
    // A later page keeps its object but is not the shared one.
    if (!instance) instance = Engine::Ref<SoundUIManager>(this);
}

void SoundUIManager::OnDestroy() {
    if (instance.Get() == this) instance = {};
}

bool SoundUIManager::B_InitSliders() {
    const SoundManager* sound = SoundManager::instance.Get();
    // True is returned on every path, so a missing manager or slider does not hold up a caller
    // that waits for it.
    if (!sound) return true;
    for (std::size_t i = 0; i < sound->listAudioGroupParams.size(); ++i) {
        Engine::Slider* s = i < slidersList.size() ? slidersList[i].Get() : nullptr;
        if (!s) {
            Engine::Debug::Log("Slider Error: The slider doesn't exist");
            continue;
        }
        s->SetValue(sound->listAudioGroupParams[i].volume);
    }
    return true;
}

void SoundUIManager::ExitAudioMenu() {
    InfoPlayerKQ* holder = InfoPlayerKQ::instance.Get();
    // The flag is up while the save runs inside this call, and comes down whether or not the save
    // succeeded.
    if (holder) holder->b_IsPageCustomPartInProcess = true;
    if (SoundManager* sound = SoundManager::instance.Get()) sound->Bool_SaveMixerValues();
    if (holder) holder->b_IsPageCustomPartInProcess = false;
}

void AudioSliderAssistant::OnCreate() {
    using R = Engine::MethodRegistry;
    R::Register("UpdateAudioValue", &AudioSliderAssistant::UpdateAudioValue);
    R::Register("InitSlider", &AudioSliderAssistant::InitSlider);
}

void AudioSliderAssistant::UpdateAudioValue(int sliderID) {
    SoundManager* sound = SoundManager::instance.Get();
    const Engine::Slider* s = slider.Get();
    if (!sound || !s || sliderID < 0 || sliderID >= static_cast<int>(sound->listAudioGroupParams.size())) return;
    // A slider on an inactive object changes nothing, and its group keeps the stored value.
    if (s->GetSceneObject().ActiveInHierarchy()) sound->UpdateAudioMixerGroups(sliderID, s->Value());
}

void AudioSliderAssistant::InitSlider(float) {}

} // namespace Arcade
