/*
 * Answers what the canvas groups at and above an object allow; the three queries share one upward
 * walk and differ in what they gather.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/math/Math.h"

namespace Engine {

void CanvasGroup::SetAlpha(float alpha) {
    alpha_ = alpha != alpha ? 0.0f : Math::Clamp01(alpha); // NaN counts as transparent
}

namespace {
template <typename F>
void VisitGroups(const SceneObject& go, F&& visit) {
    // A disabled group is skipped whole, so its ignore flag does not stop the walk either.
    for (const Transform* t = &go.GetTransform(); t; t = t->Parent()) {
        for (CanvasGroup* g : t->GetSceneObject().GetComponents<CanvasGroup>()) {
            if (!g->Enabled()) continue;
            if (!visit(*g)) return;
            // Tested after the visit, so a group that ignores its parents still counts itself.
            if (g->IgnoreParentGroups()) return;
        }
    }
}
} // namespace

bool CanvasGroup::AllowsInteraction(const SceneObject& go) {
    bool allowed = true;
    // The assigned value is also the visitor's result, so the first refusal ends the walk.
    VisitGroups(go, [&](const CanvasGroup& g) { return allowed = g.Interactable(); });
    return allowed;
}

bool CanvasGroup::AllowsRaycasts(const SceneObject& go) {
    bool allowed = true;
    VisitGroups(go, [&](const CanvasGroup& g) { return allowed = g.BlocksRaycasts(); });
    return allowed;
}

float CanvasGroup::CombinedAlpha(const SceneObject& go) {
    float alpha = 1.0f;
    VisitGroups(go, [&](const CanvasGroup& g) {
        alpha *= g.Alpha();
        return true;
    });
    return alpha;
}

} // namespace Engine
