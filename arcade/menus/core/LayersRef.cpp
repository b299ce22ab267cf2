/*
 * Turns layer choices into layer numbers and bit masks by reading the table of the one live
 * instance. Both lookups are static, and MaskOf goes through LayerAt, so a bad index is logged the
 * same way in either.
 */
#include "arcade/menus/core/LayersRef.h"

#include <string>

#include "arcade/menus/core/CallMethods_Pc.h"
#include "engine/core/LayerMask.h"

namespace Arcade {

Engine::Ref<LayersRef> LayersRef::instance;

void LayersRef::OnCreate() { ClaimOrRemove(instance, *this); }

int LayersRef::LayerAt(int index) {
    const LayersRef* ref = instance.Get();
    if (ref && index >= 0 && index < static_cast<int>(ref->layersListData.listLayerInfo.size()))
        return ref->layersListData.listLayerInfo[static_cast<std::size_t>(index)].layerID;
    CallMethods_Pc::LogOnce("Layers: there is no layer choice " + std::to_string(index));
    return -1;
}

std::int32_t LayersRef::MaskOf(const std::vector<int>& choices) {
    std::int32_t mask = 0;
    for (int choice : choices) {
        const int layer = LayerAt(choice);
        if (layer < 0) continue;
        // The mask holds layers by name: a layer without one is in no mask.
        const int named = Engine::LayerMask::NameToLayer(Engine::LayerMask::LayerToName(layer));
        // Or-ing makes repeated choices harmless: named layers 3 and 5 give 8 | 32 = 40.
        if (named >= 0 && named < 32) mask |= static_cast<std::int32_t>(1u << named);
    }
    return mask;
}

} // namespace Arcade
