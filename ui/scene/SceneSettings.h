#pragma once
// The scene-only settings panel and the race-time label. The panel keeps its own keys in the
// preference store, apart from the game's settings screens; toggles store 3 for on and 0 for off.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/tasks/Routine.h"

namespace Engine {
class Dropdown;
class Text;
class Toggle;
} // namespace Engine

class Settings : public Engine::Component {
public:
    Engine::Ref<Engine::Toggle> AmbientSound, Shaft, colorGrading, bloom, ShowFPS, vSync;
    Engine::Ref<Engine::Dropdown> resolutionDrop, qualityDrop, antiAliasing, textureSampler;
    std::vector<int> resolutionListWidth, resolutionListHeight;

    void Start() override;
    void UpdateSettings(const std::string& name);

    void Set_AmbientSound();
    void Set_Shaft();
    void Set_colorGrading();
    void Set_ShowFPS();
    void Set_bloom();
    void Set_vSync();
    void SetQualityLevel();
    void SetResolution();
    void SetAntiAliasing();
    void SetTextureSampler();

private:
    Engine::Routine StoreToggle(Engine::Ref<Engine::Toggle> toggle, std::string key, std::string name);
    void StoreDropdown(Engine::Dropdown* dropdown, const std::string& key);
};

class Timer : public Engine::Component {
public:
    Engine::Ref<Engine::Text> timerLabel;
    float timecount = 0.0f;
    float starttime = 0.0f;
    int fraction = 0, minutes = 0, seconds = 0;

    void Start() override;
    void Update() override;
};
