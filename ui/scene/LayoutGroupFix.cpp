/*
 * Rebuilds this object's layout at once or marks it for rebuild, as rebuildMethod says; enabling
 * the component and calling FixLayout both go through the same delayed routine while fixWithDelay
 * is set.
 */
#include "ui/scene/LayoutGroupFix.h"

#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "engine/tasks/Waits.h"

void LayoutGroupFix::OnEnable() {
    // The delay takes precedence: fixOnEnable is read only when fixWithDelay is false.
    if (fixWithDelay) StartRoutine(DelayedFix());
    else if (fixOnEnable) RebuildBy(rebuildMethod);
}

void LayoutGroupFix::ForceRebuild() {
    // An object without a RectTransform is left alone.
    if (auto* rect = GetComponent<Engine::RectTransform>()) Engine::Layout::Rebuild(*rect);
}

void LayoutGroupFix::MarkRebuild() {
    if (auto* rect = GetComponent<Engine::RectTransform>()) Engine::Layout::MarkForRebuild(*rect);
}

void LayoutGroupFix::FixLayout() {
    if (!fixWithDelay && rebuildMethod == RebuildMethod::MarkRebuild) MarkRebuild();
    else if (!fixWithDelay && rebuildMethod == RebuildMethod::ForceRebuild) ForceRebuild();
    else StartRoutine(DelayedFix());
}

void LayoutGroupFix::RebuildBy(RebuildMethod method) {
    if (method == RebuildMethod::ForceRebuild) ForceRebuild();
    else if (method == RebuildMethod::MarkRebuild) MarkRebuild();
}

Engine::Routine LayoutGroupFix::DelayedFix() {
    co_await Engine::Wait::RealSeconds(fixDelay);
    RebuildBy(rebuildMethod);
}
