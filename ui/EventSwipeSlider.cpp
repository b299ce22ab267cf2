/*
 * Shows a page by sliding the container, driven by drags and by a timed coroutine. Both routes
 * change _currentIndex and call MoveToPage, which replaces the running tween; the dots are
 * recoloured when the tween completes. The cancellation source belongs to the current loop:
 * enabling creates it, disabling or destruction cancels it, and the end of a drag replaces it.
 */
#include "ui/EventSwipeSlider.h"

#include <cmath>

#include "engine/log/Debug.h"
#include "engine/render/Tweens.h"
#include "engine/tasks/Cancellation.h"
#include "engine/tasks/Task.h"
#include "engine/tasks/Waits.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace Utils::SwipeSlider {

// The advance loop; holds the slider by handle, so a slider destroyed during a wait ends it.
struct AutoScrollLoop {
    // Ends for good once the slider is gone, inactive or down to one page; only another
    // StartAutoScroll brings the advance back.
    static Engine::Task<void> Run(Engine::Ref<EventSwipeSlider> self, Engine::CancellationToken token) {
        for (;;) {
            EventSwipeSlider* slider = self.Get();
            if (slider == nullptr || !slider->IsActiveAndEnabled() || slider->Count() <= 1) co_return;
            // A zero interval would advance without ever yielding the frame; wait at least a millisecond.
            int milliseconds = static_cast<int>(slider->_autoScrollInterval * 1000.0f);
            if (milliseconds < 1) milliseconds = 1;
            try {
                co_await Engine::Delay(milliseconds, token);
            } catch (const Engine::OperationCanceledException&) {
                // Cancelling is the ordinary way to stop the loop, so the exception ends it
                // quietly.
                co_return;
            }
            // The pointer taken before the wait may be stale by now, so it is fetched again. The
            // token is checked too, in case the source was cancelled after the delay had already
            // finished.
            slider = self.Get();
            if (slider == nullptr || token.IsCancellationRequested()) co_return;
            slider->AdvancePage();
        }
    }
};

EventSwipeSlider::EventSwipeSlider() = default;

EventSwipeSlider::EventSwipeSlider(const EventSwipeSlider& other)
    : Engine::Component(other), _container(other._container), _pages(other._pages), _pageDots(other._pageDots),
      _minSwipeDistance(other._minSwipeDistance), _tweenDuration(other._tweenDuration),
      _autoScrollInterval(other._autoScrollInterval), _ease(other._ease), _autoScroll(other._autoScroll),
      _currentIndex(other._currentIndex), _startPointerPos(other._startPointerPos) {}

EventSwipeSlider::~EventSwipeSlider() { StopAutoScroll(); }

int EventSwipeSlider::GetCurrentIndex() const {
    const int count = Count();
    if (count == 0) return 0;
    // The remainder of a negative number is negative in C++, so count is added before the second
    // one: -1 with 5 pages gives (-1 + 5) % 5 = 4.
    return ((_currentIndex % count) + count) % count;
}

void EventSwipeSlider::OnCreate() {
    if (Count() == 0) {
        Engine::Debug::LogWarning("EventSwipeSlider has no pages", this);
        UpdateDots();
        return;
    }
    // Placed without a tween, so the banner does not slide when it first appears.
    ShowPageAtOnce(GetCurrentIndex());
    UpdateDots();
}

void EventSwipeSlider::OnEnable() {
    if (_autoScroll) StartAutoScroll();
}

void EventSwipeSlider::OnDisable() { StopAutoScroll(); }

void EventSwipeSlider::OnDestroy() {
    StopAutoScroll();
    // The tween runs apart from the advance loop, so stopping the loop does not end a move in
    // progress.
    _moveTween.Kill();
}

void EventSwipeSlider::StartAutoScroll() {
    // The old loop is cancelled before its source is replaced; otherwise two loops would advance
    // the same slider.
    if (_autoScrollCts) _autoScrollCts->Cancel();
    _autoScrollCts = std::make_unique<Engine::CancellationTokenSource>();
    AutoScrollLoop::Run(Engine::Ref<EventSwipeSlider>(this), _autoScrollCts->Token()).Forget();
}

void EventSwipeSlider::StopAutoScroll() {
    if (!_autoScrollCts) return;
    _autoScrollCts->Cancel();
    _autoScrollCts.reset();
}

void EventSwipeSlider::RestartAutoScroll() {
    // No loop is started under an inactive parent; OnEnable does that when the banner is shown
    // again.
    if (!GetSceneObject().ActiveInHierarchy()) return;
    StopAutoScroll();
    StartAutoScroll();
}

void EventSwipeSlider::AdvancePage() {
    const int count = Count();
    if (count == 0) return;
    // With 3 pages the index runs 0, 1, 2, 0.
    _currentIndex = (_currentIndex + 1) % count;
    MoveToPage(_currentIndex);
}

void EventSwipeSlider::OnDragStart(Engine::PointerEvent& eventData) { _startPointerPos = eventData.Position; }

void EventSwipeSlider::OnDrag(Engine::PointerEvent& eventData) { (void)eventData; }

void EventSwipeSlider::OnDragEnd(Engine::PointerEvent& eventData) {
    const float dx = eventData.Position.x - _startPointerPos.x;
    const int count = Count();
    // A drag from x 300 to 240 gives dx -60, which passes the default threshold of 50 and goes
    // forward. From page 0 of 5 a drag to the right gives (0 + 5 - 1) % 5 = 4.
    if (count > 0 && std::fabs(dx) >= _minSwipeDistance) {
        // Dragging to the left brings the next page in from the right.
        _currentIndex = dx < 0.0f ? (_currentIndex + 1) % count : (_currentIndex + count - 1) % count;
        MoveToPage(_currentIndex);
    }
    // Even a short drag restarts the timer: the next advance comes a full interval after it.
    if (_autoScroll) RestartAutoScroll();
}

bool EventSwipeSlider::PageTarget(int index, float& x) const {
    const int count = Count();
    if (count == 0) return false;
    const Engine::RectTransform* page = _pages[static_cast<std::size_t>(((index % count) + count) % count)].Get();
    if (page == nullptr) return false;
    // A page anchored at x 800 needs the strip at -800.
    x = -page->AnchoredPosition().x;
    return true;
}

void EventSwipeSlider::ShowPageAtOnce(int index) {
    float x = 0.0f;
    Engine::RectTransform* container = _container.Get();
    if (container == nullptr || !PageTarget(index, x)) return;
    container->SetAnchoredPosition(Engine::Vector2(x, container->AnchoredPosition().y));
}

void EventSwipeSlider::MoveToPage(int index) {
    _moveTween.Kill(); // stops where it is
    float x = 0.0f;
    Engine::RectTransform* container = _container.Get();
    if (container == nullptr || !PageTarget(index, x)) {
        // No tween will run and so none will complete, which leaves the dots to be updated here.
        UpdateDots();
        return;
    }
    // The tween goes on after this call returns, so its callbacks hold handles they can test
    // rather than raw pointers.
    const Engine::Ref<Engine::RectTransform> strip(container);
    const Engine::Ref<EventSwipeSlider> self(this);
    // The getter reads the strip's present x, so a move that interrupts another carries on from
    // where that one stopped. The setter keeps y.
    _moveTween = Engine::Tweens::To(
                     [strip] { return strip ? strip->AnchoredPosition().x : 0.0f; },
                     [strip](float value) {
                         if (strip) strip->SetAnchoredPosition(Engine::Vector2(value, strip->AnchoredPosition().y));
                     },
                     x, _tweenDuration)
                     .SetEase(_ease)
                     .SetTarget(container)
                     .OnComplete([self] {
                         if (self) self->UpdateDots();
                     });
}

void EventSwipeSlider::UpdateDots() {
    const int current = GetCurrentIndex();
    const int count = Count();
    for (std::size_t i = 0; i < _pageDots.size(); ++i) {
        Engine::Image* dot = _pageDots[i].Get();
        if (dot == nullptr) continue;
        // Without pages current is 0, and the count test keeps dot 0 from lighting up.
        const bool active = static_cast<int>(i) == current && static_cast<int>(i) < count;
        dot->SetColor(active ? ActiveColor : InactiveColor);
    }
}

} // namespace Utils::SwipeSlider
