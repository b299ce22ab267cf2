#pragma once
// What the race displays need from race services that live elsewhere (level progression, the kit
// camera, the pause manager, the audio manager, the player's car behaviour, the scene loader).
// Each is optional: a null pointer means "not there" and the display does without it. None is owned
// by the display that holds it; each must outlive that display.
#include <memory>
#include <string>
#include <vector>

namespace Engine {
class AudioClip;
struct Sprite;
} // namespace Engine
class RaceCompetitor;

// Level progression: the drift target of the current level.
class IHudLevelSystem {
public:
    virtual ~IHudLevelSystem() = default;
    // Points, already multiplied to the race's scale; 0 when unknown.
    virtual int GetRecommendedScore() const = 0;
};

// The vehicle-physics kit's camera: steps through its camera modes.
class IHudKitCamera {
public:
    virtual ~IHudKitCamera() = default;
    virtual void ChangeCamera() = 0;
};

// The race's pause manager.
class IHudPause {
public:
    virtual ~IHudPause() = default;
    virtual void UnPauseGame() = 0;
};

// The race audio manager's interface channel.
class IHudAudio {
public:
    virtual ~IHudAudio() = default;
    virtual void PlayUISound(const std::shared_ptr<const Engine::AudioClip>& clip) = 0;
};

// Scene changes the post-race and pause panels ask for.
class IHudSceneLoader {
public:
    virtual ~IHudSceneLoader() = default;
    virtual void ReloadScene() = 0;
    virtual void LoadMenuScene() = 0;
    // The game's scene loader when one runs (SceneLoader::Instance()), else null. The adapter is
    // one static object; it holds nothing.
    static IHudSceneLoader* GameSceneLoader();
};

// The player's car behaviour: the car's display name, empty when it has none.
class IHudPlayerCars {
public:
    virtual ~IHudPlayerCars() = default;
    virtual std::string GetCarName(RaceCompetitor& competitor) const = 0;
};
