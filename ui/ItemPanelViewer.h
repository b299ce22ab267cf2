#pragma once
// The holder of an item panel's segments.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace Engine {
class Transform;
}
class PanelSegmentView;

class ItemPanelViewer : public Engine::Component {
public:
    Engine::Ref<Engine::Transform> _content;
    Engine::Ref<PanelSegmentView> _panelSegment;
};
