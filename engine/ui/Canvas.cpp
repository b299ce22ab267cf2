/*
 * Finds whether another Canvas sits above by searching from the parent; having no parent means
 * root.
 */
#include "engine/ui/Canvas.h"

namespace Engine {

bool Canvas::IsRootCanvas() const {
    Transform* parent = GetTransform().Parent();
    return !parent || parent->GetSceneObject().GetComponentInParent<Canvas>(true) == nullptr;
}

} // namespace Engine
