#pragma once
// A scroll view that rebuilds its layout when shown and can bring an item to the top.
#include "engine/core/Ref.h"
#include "engine/ui/ScrollView.h"

namespace Engine {
class RectTransform;
}

class CustomScrollRect : public Engine::ScrollView {
public:
    // The visible rectangle; the scroll view's own rectangle when not set.
    Engine::Ref<Engine::RectTransform> _viewport;

    void OnEnable() override;

    // Puts the item at the top of the view less `offset`, within the content's scroll range.
    static void ScrollToItemTopSmart(Engine::RectTransform& itemRect, CustomScrollRect& scrollRect, float offset);
};
