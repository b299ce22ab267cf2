#pragma once
// Opacity and touch handling of a whole UI subtree. Groups combine down the hierarchy until one
// ignores its parents: alpha multiplies, interactable and blocksRaycasts are and-ed.
#include "engine/core/Component.h"

namespace Engine {

class CanvasGroup : public Component {
public:
    // 0..1; out-of-range values are clamped.
    float Alpha() const { return alpha_; }
    void SetAlpha(float alpha);
    bool Interactable() const { return interactable_; }
    void SetInteractable(bool value) { interactable_ = value; }
    bool BlocksRaycasts() const { return blocksRaycasts_; }
    void SetBlocksRaycasts(bool value) { blocksRaycasts_ = value; }
    bool IgnoreParentGroups() const { return ignoreParentGroups_; }
    void SetIgnoreParentGroups(bool value) { ignoreParentGroups_ = value; }

    // What the enabled groups on `go` and above say, as the widgets of `go` see it.
    static bool AllowsInteraction(const SceneObject& go);
    static bool AllowsRaycasts(const SceneObject& go);
    static float CombinedAlpha(const SceneObject& go);

private:
    float alpha_ = 1.0f;
    bool interactable_ = true;
    bool blocksRaycasts_ = true;
    bool ignoreParentGroups_ = false;
};

} // namespace Engine
