#pragma once
// A paged banner: a strip of pages that the player swipes sideways and that advances by itself
// every few seconds, with one indicator dot per page. Pages wrap around at both ends.
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/render/Ease.h"
#include "engine/render/TweenHandle.h"
#include "engine/ui/PointerEvent.h"

namespace Engine {
class CancellationTokenSource;
class Image;
class RectTransform;
} // namespace Engine

namespace Utils::SwipeSlider {

class EventSwipeSlider : public Engine::Component,
                         public Engine::IDragStartListener,
                         public Engine::IDragListener,
                         public Engine::IDragEndListener {
public:
    EventSwipeSlider();
    // The copy gets the settings, not the running move or advance loop.
    EventSwipeSlider(const EventSwipeSlider& other);
    ~EventSwipeSlider() override;

    static inline Engine::Color ActiveColor{1.0f, 1.0f, 1.0f, 1.0f};
    static inline Engine::Color InactiveColor{1.0f, 1.0f, 1.0f, 0.11f};

    // A page is shown by moving the strip to minus the page's anchored x.
    Engine::Ref<Engine::RectTransform> _container;
    std::vector<Engine::Ref<Engine::RectTransform>> _pages;
    std::vector<Engine::Ref<Engine::Image>> _pageDots; // dots beyond the page count stay inactive
    float _minSwipeDistance = 50.0f; // screen pixels
    float _tweenDuration = 0.5f;
    float _autoScrollInterval = 4.0f;
    Engine::Ease _ease = Engine::Ease::OutQuad;
    bool _autoScroll = true;
    int _currentIndex = 0;
    Engine::Vector2 _startPointerPos;

    // The current page brought into 0 .. count - 1 (a negative index wraps from the end); 0 without pages.
    int GetCurrentIndex() const;
    bool IsAutoScrollRunning() const { return _autoScrollCts != nullptr; }

    void OnDragStart(Engine::PointerEvent& eventData) override;
    void OnDrag(Engine::PointerEvent& eventData) override;
    void OnDragEnd(Engine::PointerEvent& eventData) override;

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend struct AutoScrollLoop;
    int Count() const { return static_cast<int>(_pages.size()); }
    void StartAutoScroll();
    void StopAutoScroll();
    void RestartAutoScroll();
    void AdvancePage();
    void MoveToPage(int index);
    void ShowPageAtOnce(int index);
    void UpdateDots();
    // Minus the page's anchored x; nothing for a page that is missing.
    bool PageTarget(int index, float& x) const;

    Engine::TweenHandle _moveTween;
    std::unique_ptr<Engine::CancellationTokenSource> _autoScrollCts; // the running loop's, null when none
};

} // namespace Utils::SwipeSlider
