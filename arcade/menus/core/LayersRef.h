#pragma once
// The framework's table of named layers: components turn a layer choice (an index set with the
// scene) into a layer number, or a list of choices into a mask, through the scene's one instance.
#include <cstdint>
#include <vector>

#include "arcade/menus/core/Data.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace Arcade {

class LayersRef : public Engine::Component {
public:
    static Engine::Ref<LayersRef> instance;
    LayersListData layersListData;
    void OnCreate() override;
    // The layer number of layer choice `index`; -1 (logged once) outside the table.
    static int LayerAt(int index);
    // The named layers of those choices; a choice outside the table or on an unnamed layer adds nothing.
    static std::int32_t MaskOf(const std::vector<int>& choices);
};

} // namespace Arcade
