#pragma once
// A post-processing volume: the effects it carries are on while the component is enabled. A global
// volume covers the whole scene; nothing is drawn headlessly, so the volume is its switch.
#include <memory>

#include "engine/core/Component.h"

namespace Engine {

struct FieldRecord;

class PostProcessVolume : public Component {
public:
    bool IsGlobal = true;
    float Weight = 1.0f;
    // The effects' settings, each a record reached by field name; null when the volume has none.
    std::shared_ptr<FieldRecord> Profile;
};

} // namespace Engine
