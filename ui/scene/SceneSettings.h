#pragma once
// The scene-only settings panel and the race-time label. The panel keeps its own keys in the
// preference store, apart from the game's settings screens; toggles store 3 for on and 0 for off.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/tasks/Routine.h"

#include "engine/math/Rect.h"

namespace Engine {
class AudioSource;
class Camera;
class RectTransform;
class Slider;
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

// Starts or stops the scene's ambient sound by the panel's stored toggle.
class SettingsLoader : public Engine::Component {
public:
    Engine::Ref<Engine::AudioSource> AmbiantSound;
    Engine::Ref<Engine::Camera> mainCamera;

    void Start() override;
};

// The stored counters, shown as they are.
class Statistics : public Engine::Component {
public:
    Engine::Ref<Engine::Text> TotalPassed, TotalFailed, PassedLevels, TotalCollisions, TotalScores, levelXpTXT;
    Engine::Ref<Engine::Slider> levelXP;

    void Start() override;
    void LoadState();
};

// The on-screen steering wheel; a resolution change moves its picture, so its rectangle and touch
// state are read again.
class SteeringWheel : public Engine::Component {
public:
    Engine::Ref<Engine::RectTransform> UI_Element; // the wheel's picture; its own rectangle when unset
    Engine::Rect wheelArea;                       // the picture's rectangle as last read
    Engine::Vector2 centerPoint;
    bool wheelBeingHeld = false;

    void Start() override;
    void onStart();
};
