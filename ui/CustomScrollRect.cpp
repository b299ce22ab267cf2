/*
 * Asks for a layout rebuild on each enable, and scrolls by writing the content's local y directly.
 */
#include "ui/CustomScrollRect.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/Canvas.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"

void CustomScrollRect::OnEnable() {
    Engine::ScrollView::OnEnable();
    if (auto* rect = GetComponent<Engine::RectTransform>()) Engine::Layout::MarkForRebuild(*rect);
}

void CustomScrollRect::ScrollToItemTopSmart(Engine::RectTransform& itemRect, CustomScrollRect& scrollRect,
                                            float offset) {
    // Layout must be up to date before the item position and the heights below are read.
    Engine::Canvas::ForceUpdateCanvases();
    Engine::RectTransform* content = scrollRect.Content();
    if (content == nullptr) return;
    Engine::RectTransform* viewport = scrollRect._viewport.Get();
    if (viewport == nullptr) viewport = scrollRect.GetComponent<Engine::RectTransform>();
    // The sign is dropped, so an item at y -700 counts as 700 down the content.
    const float item = std::fabs(itemRect.GetTransform().LocalPosition().y);
    const float contentHeight = content->GetRect().height;
    const float viewportHeight = viewport ? viewport->GetRect().height : 0.0f;
    // Content shorter than the view gives 0, since std::clamp needs its upper bound not below the
    // lower.
    const float limit = std::max(0.0f, contentHeight - viewportHeight);
    Engine::Vector3 position = content->GetTransform().LocalPosition();
    // With content 1000 and view 400 the limit is 600: item 700 less offset 50 asks for 650 and
    // gets 600.
    position.y = std::clamp(item - offset, 0.0f, limit);
    content->GetTransform().SetLocalPosition(position);
}
