#pragma once
// What the computer drivers read of the race and of their own competitor, behind two small
// interfaces so the drivers know neither the race manager nor the competitor. The race manager (or
// a component on its object) implements IAiRace and is found in the scene by that type; each car's
// competitor (or a component beside it) implements IAiCompetitor. Either may be missing: the drivers then use their
// own settings and skip the race rules.
#include "race/RaceTypes.h"
#include "race/AIDifficulty.h"

namespace Engine {
class Transform;
}

class IAiRace {
public:
    virtual ~IAiRace() = default;
    virtual AIDifficultyLevel AiDifficultyLevel() const = 0;
    // The race's difficulty asset; null when none is set.
    virtual const AIDifficulty* AiDifficulty() const = 0;
    virtual RaceState CurrentRaceState() const = 0;
    virtual bool VehicleInputEnabled() const = 0;
    virtual bool CountdownStarted() const = 0;
    virtual bool RollingStartInitialized() const = 0;
    virtual float RollingStartSpeedLimit() const = 0; // km/h
    virtual float PostRaceSpeedLimit() const = 0;     // factor
    virtual AIPostRaceLine PostRaceLine() const = 0;
    virtual int AiReverseAttempts() const = 0;
};

class IAiCompetitor {
public:
    virtual ~IAiCompetitor() = default;
    virtual float LapDistance() const = 0;
    virtual bool RaceStarted() const = 0;
    virtual bool IsRaceActive() const = 0;
    virtual bool FinishedOrDisqualified() const = 0;
    // The competitor's nearest track node; null without a track.
    virtual Engine::Transform* NearestNode() const = 0;
    // Puts the car back on the track (the race's respawn).
    virtual void ResetVehicle() = 0;
};

namespace Engine {
class SceneObject;
class World;
} // namespace Engine

// The scene's race (first component implementing IAiRace, inactive objects included); null when none.
IAiRace* FindAiRace(const Engine::World& world);
// The competitor view on the car's object; null when none.
IAiCompetitor* FindAiCompetitor(const Engine::SceneObject& car);
