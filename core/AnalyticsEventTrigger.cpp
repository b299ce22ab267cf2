/*
 * Subscribes to the button's click at creation and passes each click on to AnalyticsService.
 */
#include "core/AnalyticsEventTrigger.h"

#include "core/AnalyticsService.h"
#include "engine/core/Ref.h"
#include "engine/math/Math.h"
#include "engine/ui/Button.h"

void AnalyticsEventTrigger::OnCreate() {
    auto* button = GetComponent<Engine::Button>();
    if (!button) return;
    // A handle, not `this`: the listener must not outlive the trigger.
    button->OnClick().AddListener([self = Engine::Ref<AnalyticsEventTrigger>(this)] {
        if (auto* trigger = self.Get()) trigger->OnClick();
    });
}

void AnalyticsEventTrigger::OnClick() const {
    if (_eventName.empty()) return;
    // A value of 0 picks the overload without a number, while 2.5 is sent along with the event
    // name.
    if (Engine::Math::Approximately(_value, 0.0f)) AnalyticsService::LogDesign(_eventName);
    else AnalyticsService::LogDesign(_eventName, _value);
}
