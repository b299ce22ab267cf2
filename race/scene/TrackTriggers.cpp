/*
 * Moves the enabled triggers to the layer once at start; an unknown layer name changes nothing.
 */
#include "race/scene/TrackTriggers.h"

#include "engine/core/LayerMask.h"

void TrackTriggers::Start() {
    const int layer = Engine::LayerMask::NameToLayer("Ignore Raycast");
    if (layer < 0) return;
    for (TriggerIdentifier* trigger : GetComponentsInChildren<TriggerIdentifier>(false))
        if (trigger->Enabled()) trigger->GetSceneObject().SetLayer(layer);
}
