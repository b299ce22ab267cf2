#pragma once
// The countdown to the next local midnight under the shop's rewarded list and the daily tasks:
// "hh:mm:ss", rewritten once a second while shown. One loop at most: showing it again replaces the
// loop, hiding it ends it.
#include <memory>
#include <string>

#include "engine/content/InjectionContainer.h"
#include "engine/content/IInjectable.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/format/TimeSpan.h"

namespace Engine {
class CancellationTokenSource;
class Text;
} // namespace Engine
class ITimeService;

class TimerView : public Engine::Component, public Engine::IInjectable {
public:
    TimerView();
    TimerView(const TimerView& other);
    ~TimerView() override;

    Engine::Ref<Engine::Text> _timerText;
    ITimeService* _timeService = nullptr; // not owned; the project container's, lives for the run
    VANTOR_INJECT_FIELDS(_timeService)

    void Show();
    void Hide();
    void StartTimerLoop();
    void StopTimerLoop();
    bool IsRunning() const { return _cts != nullptr; }
    // From the time service's universal time, in the device's local time.
    Engine::TimeSpan GetTimeUntilMidnight() const;
    static std::string FormatRemaining(Engine::TimeSpan remaining);

    void OnDestroy() override;

private:
    std::unique_ptr<Engine::CancellationTokenSource> _cts; // the running loop's, null when none runs
};
