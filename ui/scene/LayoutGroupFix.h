#pragma once
// Rebuilds an interface layout group when it is enabled: a group that was laid out while inactive
// keeps stale sizes until something asks again. The delayed fix waits real time, so a paused game
// (time scale 0) still gets its layout.
#include "engine/core/Component.h"
#include "engine/tasks/Routine.h"

class LayoutGroupFix : public Engine::Component {
public:
    enum class RebuildMethod { ForceRebuild = 0, MarkRebuild = 1 };

    bool fixOnEnable = true;
    bool fixWithDelay = true;
    RebuildMethod rebuildMethod = RebuildMethod::ForceRebuild;
    float fixDelay = 0.025f; // real seconds

    void OnEnable() override;

    void ForceRebuild();
    void MarkRebuild();
    void FixLayout();

private:
    void RebuildBy(RebuildMethod method);
    Engine::Routine DelayedFix();
};

// Kept only as a marker on the objects that carry it.
class FPSChecker : public Engine::Component {};
