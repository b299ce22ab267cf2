/*
 * Gives each kind of task progress a fixed number of its own.
 */
#pragma once
// What a task counts.
enum class TaskActionType : int {
    PlayTime = 0,
    CompleteRace = 1,
    WinRace = 2,
    EarnCurrency = 3,
    UseNitro = 4,
    DriftTime = 5,
    EarnReputation = 6,
    CustomAction = 7,
};
