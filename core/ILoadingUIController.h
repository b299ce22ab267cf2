#pragma once
// What the scene load operations drive on the loading screen.
#include <cstdint>

#include "engine/tasks/Task.h"

class ILoadingUIController {
public:
    virtual ~ILoadingUIController() = default;
    // A real fraction (0..1) of a download or scene load of `totalDownloadSize` bytes.
    virtual void ProgressWithStep(std::int64_t totalDownloadSize, float progress, int totalSteps) = 0;
    // Eases the resource bar to `progress`; completes once it is there.
    virtual Engine::Task<void> FakeProgress(float progress, int totalSteps) = 0;
    virtual void ResetProgress() = 0;
    virtual void Show() = 0;
    virtual void Hide() = 0;
    // The resource bar's eased progress.
    virtual float CurrentProgress() const = 0;
};
