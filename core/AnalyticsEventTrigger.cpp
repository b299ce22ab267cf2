#include "core/AnalyticsEventTrigger.h"

#include "core/AnalyticsService.h"
#include "engine/core/Ref.h"
#include "engine/math/Mathf.h"
#include "engine/ui/Button.h"

void AnalyticsEventTrigger::Awake() {
    auto* button = GetComponent<Engine::Button>();
    if (!button) return;
    // A handle, not `this`: the listener must not outlive the trigger.
    button->OnClick().AddListener([self = Engine::Ref<AnalyticsEventTrigger>(this)] {
        if (auto* trigger = self.Get()) trigger->OnClick();
    });
}

void AnalyticsEventTrigger::OnClick() const {
    if (_eventName.empty()) return;
    if (Engine::Mathf::Approximately(_value, 0.0f)) AnalyticsService::LogDesign(_eventName);
    else AnalyticsService::LogDesign(_eventName, _value);
}
