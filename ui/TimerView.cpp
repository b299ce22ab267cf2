/*
 * Keeps a text showing the time left until local midnight, through a coroutine that writes, waits
 * a second and repeats. Show and Hide start and stop it through a cancellation source, whose
 * presence also marks the loop as running.
 */
#include "ui/TimerView.h"

#include <cstdio>

#include "core/ITimeService.h"
#include "engine/io/Clock.h"
#include "engine/tasks/Cancellation.h"
#include "engine/tasks/Task.h"
#include "engine/tasks/Waits.h"
#include "engine/ui/Text.h"

namespace {
constexpr int kTickMilliseconds = 1000;

// Holds the view by handle: a loop whose view is gone ends at its next tick.
Engine::Task<void> TimerLoop(Engine::Ref<TimerView> view, Engine::CancellationToken token) {
    while (!token.IsCancellationRequested()) {
        TimerView* v = view.Get();
        if (v == nullptr) co_return;
        if (Engine::Text* text = v->_timerText.Get())
            text->SetText(TimerView::FormatRemaining(v->GetTimeUntilMidnight()));
        // Cancelling during the wait throws out of the delay, and catching it here makes that a
        // normal end. `v` is not used after the wait; the next pass resolves the handle again.
        try {
            // Unscaled: the countdown to midnight goes on while the game is paused.
            co_await Engine::Delay(kTickMilliseconds, token, true);
        } catch (const Engine::OperationCanceledException&) {
            co_return;
        }
    }
}
} // namespace

TimerView::TimerView() = default;
// Leaves `_cts` null, so a copy starts without a loop and cannot cancel the one it was copied
// from.
TimerView::TimerView(const TimerView& other)
    : Engine::Component(other), Engine::IInjectable(other), _timerText(other._timerText),
      _timeService(other._timeService) {}
TimerView::~TimerView() { StopTimerLoop(); }

void TimerView::Show() {
    GetSceneObject().SetActive(true);
    StartTimerLoop();
}

void TimerView::Hide() {
    GetSceneObject().SetActive(false);
    StopTimerLoop();
}

void TimerView::StartTimerLoop() {
    // Ends the earlier loop first, so two never write to the same text.
    StopTimerLoop();
    _cts = std::make_unique<Engine::CancellationTokenSource>();
    TimerLoop(Engine::Ref<TimerView>(this), _cts->Token()).Forget();
}

void TimerView::StopTimerLoop() {
    if (!_cts) return;
    _cts->Cancel();
    _cts.reset();
}

void TimerView::OnDestroy() { StopTimerLoop(); }

Engine::TimeSpan TimerView::GetTimeUntilMidnight() const {
    const Engine::DateTime utc = _timeService ? _timeService->UtcNow() : Engine::Clock::UtcNow();
    const Engine::DateTime now = Engine::Clock::ToLocalTime(utc);
    // Start of the next local day: at 22:15:30 the result is 01:44:30.
    const Engine::DateTime midnight = now.Date().AddDays(1);
    return midnight - now;
}

std::string TimerView::FormatRemaining(Engine::TimeSpan remaining) {
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%02d:%02d:%02d", remaining.Hours(), remaining.Minutes(),
                  remaining.Seconds());
    return buffer;
}
