/*
 * Runs a timer and a tap listener that both lead to ContinuePage, where the derived page calls
 * BeginContinue to let only the first through. The timer starts at creation, while the tap is
 * bound only while enabled.
 */
#include "race/windows/AutoContinueWindowView.h"

#include "engine/core/SceneObject.h"
#include "engine/tasks/Task.h"
#include "engine/tasks/Waits.h"
#include "engine/ui/Button.h"
#include "race/windows/RaceFlowServices.h"

AutoContinueWindowView::AutoContinueWindowView(const AutoContinueWindowView& other)
    : BaseWindowView(other), _delay(other._delay), _services(other._services) {}

RaceFlowServices* AutoContinueWindowView::Services() const {
    if (RaceFlowServices* set = _services.Get()) return set;
    return RaceFlowServices::Find();
}

void AutoContinueWindowView::OnCreate() {
    if (auto* own = GetComponent<Engine::Button>()) TapButton() = own;
    // The task holds a Ref instead of this, because the wait can outlast the page; it is checked
    // again after the delay.
    ContinueAfterDelay(Engine::Ref<AutoContinueWindowView>(this), _delay, timer_.Token()).Forget();
}

void AutoContinueWindowView::OnEnable() {
    tapBinding_.BindClick(TapButton().Get(), [this] { ContinuePage(); });
}

void AutoContinueWindowView::OnDisable() { tapBinding_.Unbind(); }

void AutoContinueWindowView::OnDestroy() { timer_.Cancel(); }

bool AutoContinueWindowView::BeginContinue() {
    if (continued_) return false;
    continued_ = true;
    // Harmless when the timer itself led here, since its wait is already over.
    timer_.Cancel();
    return true;
}

Engine::Task<void> AutoContinueWindowView::ContinueAfterDelay(Engine::Ref<AutoContinueWindowView> self, int delay,
                                                              Engine::CancellationToken token) {
    try {
        // A negative delay counts as 0.
        co_await Engine::Delay(delay < 0 ? 0 : delay, token);
    } catch (const Engine::OperationCanceledException&) {
        co_return;
    }
    if (AutoContinueWindowView* page = self.Get()) page->ContinuePage();
}
