#pragma once
// The race enumerations of the race manager and the target-score record. Values are stored in scene
// settings as integers, in this order from 0.

enum class RaceState { PreRace, Race, Pause, PostRace, Replay };
enum class RaceType {
    Circuit, PointToPoint, Endurance, LapKnockout, Checkpoint, Elimination,
    SpeedTrap, TimeTrial, TimeAttack, Drift, Duel, Free,
};
enum class RacePositioningMode { RaceProgress, TotalDistance, TotalSpeed };
enum class RaceStartMode { StandingStart, RollingStart };
enum class RaceLapMode { Lap, Time, Infinte };
enum class RaceCollisionMode { Collision, NoCollision };
enum class StartingPosition { Random, First, Last, Selected };
enum class AIGridOrder { Random, Order };
enum class DNFTimerMode { None, First, Half };
enum class SpeedUnit { KPH, MPH };
enum class AIPostRaceLine { Normal, FarLeft, FarRight };
enum class AIDifficultyLevel { None, Easy, Medium, Hard };

// Drift: points to reach (higher is better). Time attack: seconds to beat (lower is better).
struct TargetScore {
    float gold = 0.0f;
    float silver = 0.0f;
    float bronze = 0.0f;
};

const char* ToString(RaceState state);
const char* ToString(RacePositioningMode mode);
