#pragma once
// The sound page: per volume a slider (0..100, linear over -80..0 dB) and an on/off row (position 0
// on, value 1; position 1 off, value 0). Reads and writes through the session's SettingsSystem.
#include <functional>
#include <vector>

#include "core/SettingsSystem.h"
#include "engine/core/Ref.h"
#include "ui/BaseSettingView.h"
#include "ui/ListenerBinding.h"

namespace Engine {
class Slider;
}
class GameSession;
class SelectableGroup;

struct AudioControlGroup {
    AudioType Type = AudioType::Music;
    Engine::Ref<Engine::Slider> Slider;
    Engine::Ref<SelectableGroup> ButtonGroup;
    std::string MixerParameter;
    float LastValue = 0.0f;
    std::function<void(int)> ButtonCallback;
    ListenerBinding SliderBinding;
    ListenerBinding ButtonBinding;
};

class AudioSettingView : public BaseSettingView {
public:
    static constexpr float OffSound = SettingsSystem::OffSound;

    std::vector<AudioControlGroup> _audioGroups;
    GameSession* _gameSession = nullptr; // not owned

    void Construct(GameSession& session) { _gameSession = &session; }

    static float SliderToDecibels(float position) { return OffSound + position * 0.8f; }
    static float DecibelsToSlider(float db) { return (db - OffSound) * 1.25f; }

    void OnEnable() override;
    void OnDisable() override;

private:
    SettingsSystem* Settings() const;
    void OnSliderMoved(AudioControlGroup& group, float position);
    void OnRowChosen(AudioControlGroup& group, int value);
};
