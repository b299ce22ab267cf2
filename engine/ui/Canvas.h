#pragma once
// The root of a UI tree: how it is placed and its sort order among canvases.
#include "engine/core/Component.h"

namespace Engine {

class Canvas : public Component {
public:
    enum class RenderMode { ScreenSpaceOverlay, ScreenSpaceCamera, WorldSpace };

    RenderMode GetRenderMode() const { return renderMode_; }
    void SetRenderMode(RenderMode mode) { renderMode_ = mode; }
    int SortingOrder() const { return sortingOrder_; }
    void SetSortingOrder(int order) { sortingOrder_ = order; }
    bool OverrideSorting() const { return overrideSorting_; }
    void SetOverrideSorting(bool value) { overrideSorting_ = value; }
    // Ratio of canvas units to screen pixels, > 0.
    float ScaleFactor() const { return scaleFactor_; }
    void SetScaleFactor(float factor) { if (factor > 0.0f) scaleFactor_ = factor; }
    // No canvas above it.
    bool IsRootCanvas() const;

    // Layout is immediate here; kept so that screens can call it as they do.
    static void ForceUpdateCanvases() { ++forcedUpdates_; }
    static int ForcedUpdateCount() { return forcedUpdates_; }

private:
    RenderMode renderMode_ = RenderMode::ScreenSpaceOverlay;
    int sortingOrder_ = 0;
    bool overrideSorting_ = false;
    float scaleFactor_ = 1.0f;
    static inline int forcedUpdates_ = 0;
};

} // namespace Engine
