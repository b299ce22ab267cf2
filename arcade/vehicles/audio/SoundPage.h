#pragma once
// The sound page: one slider per mixer group, filled from the saved values and saved on leaving.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace Engine {
class Slider;
}

namespace Arcade {

class SoundUIManager : public Engine::Component {
public:
    static Engine::Ref<SoundUIManager> instance;
    // One per group, in group order.
    std::vector<Engine::Ref<Engine::Slider>> slidersList;

    void OnCreate() override;
    void OnDestroy() override;
    bool B_InitSliders();
    void ExitAudioMenu();
};

class AudioSliderAssistant : public Engine::Component {
public:
    Engine::Ref<Engine::Slider> slider;
    void OnCreate() override;
    void UpdateAudioValue(int sliderID);
    void InitSlider(float value);
};

} // namespace Arcade
