// What the analytics wrapper sends, what it logs, and the button trigger.
#include <gtest/gtest.h>

#include "core/AnalyticsEventTrigger.h"
#include "core/AnalyticsService.h"
#include "engine/ui/Button.h"
#include "platform/RecordingAnalytics.h"
#include "tests/support/TestWorld.h"

namespace {

// Sends events through the static analytics service into a recording backend, then compares the
// recorded events with the lines in the test world's log. The service holds only a pointer to the
// backend, so the fixture sets it before a test body runs and clears it in the destructor, while
// the backend member still exists. Log lines and recorded events are counted separately, since
// some events are recorded without a line.
class Analytics : public ::testing::Test {
protected:
    Analytics() { AnalyticsService::SetBackend(&backend); }
    ~Analytics() override { AnalyticsService::SetBackend(nullptr); }

    std::size_t SendLines() {
        std::size_t n = 0;
        // Searching backwards from position 0 can match only at the start, so a message that
        // merely contains the prefix further on is not counted.
        for (const auto& m : world.Log().Messages(Engine::LogType::Info))
            if (m.rfind("[Analytics] Sending event: ", 0) == 0) ++n;
        return n;
    }

    Engine::Testing::TestWorld world;
    Platform::RecordingAnalytics backend;
};

TEST_F(Analytics, DesignEventsLogOneLineEachOthersNone) {
    AnalyticsService::Initialize();
    EXPECT_TRUE(backend.IsInitialized());
    AnalyticsService::LogDesign("ui:car_select:car_2");
    AnalyticsService::LogDesign("game:complete_race:Circuit_place_1", 3.5f);
    AnalyticsService::LogProgressionStart("Circuit_0");
    AnalyticsService::LogProgressionComplete("Circuit_0");
    AnalyticsService::LogProgressionFail("Circuit_1");
    AnalyticsService::LogResourceSpent("real_money", 1, "vantor.coins.small");
    AnalyticsService::LogResourceEarned("reward", 500, "ads");

    // Seven calls give seven recorded events but two lines, one for each LogDesign. The indexes
    // below follow the order of the calls: 0 and 1 design, 2 to 4 progression, 5 and 6 resources.
    EXPECT_EQ(SendLines(), 2u);
    EXPECT_TRUE(world.Log().Has(Engine::LogType::Info, "[Analytics] Sending event: ui:car_select:car_2"));

    const auto& e = backend.Events();
    ASSERT_EQ(e.size(), 7u);
    EXPECT_EQ(e[0].Id, "ui:car_select:car_2");
    EXPECT_FALSE(e[0].Value.has_value());
    EXPECT_FLOAT_EQ(*e[1].Value, 3.5f);
    EXPECT_EQ(e[2].Progression, Platform::ProgressionStatus::Start);
    EXPECT_EQ(e[3].Progression, Platform::ProgressionStatus::Complete);
    EXPECT_EQ(e[4].Progression, Platform::ProgressionStatus::Fail);
    EXPECT_EQ(e[4].Id, "Circuit_1");
    EXPECT_EQ(e[5].Flow, Platform::ResourceFlow::Sink);
    EXPECT_EQ(e[5].ItemType, "default");
    EXPECT_EQ(e[5].ItemId, "vantor.coins.small");
    EXPECT_EQ(e[6].Flow, Platform::ResourceFlow::Source);
    EXPECT_EQ(e[6].Currency, "reward");
    EXPECT_FLOAT_EQ(*e[6].Value, 500.0f);
    EXPECT_EQ(e[6].ItemId, "ads");
}

TEST_F(Analytics, TriggerSendsItsEventWithAValueOnlyWhenNotZero) {
    struct Case {
        const char* name;
        float value;
        std::size_t events;
        bool withValue;
    };
    // A value of 0 sends the event without a value, 0.5 sends it with one, and an empty name sends
    // nothing although the press itself still succeeds.
    for (const Case c : {Case{"ui:open", 0.0f, 1, false}, Case{"ui:open", 0.5f, 1, true}, Case{"", 0.5f, 0, false}}) {
        // Both records are emptied for each row because SendLines counts the whole log and the
        // event count is compared exactly.
        backend.Clear();
        world.Log().Clear();
        auto& go = world.CreateObject("Button");
        auto& button = go.AddComponent<Engine::Button>();
        auto& trigger = go.AddComponent<AnalyticsEventTrigger>();
        // The fields are filled after the component was added, so the trigger has to use what they
        // hold when the button is pressed.
        trigger._eventName = c.name;
        trigger._value = c.value;
        ASSERT_TRUE(button.Press());
        ASSERT_EQ(backend.Events().size(), c.events) << c.name << " " << c.value;
        EXPECT_EQ(SendLines(), c.events);
        if (c.events) {
            EXPECT_EQ(backend.Events()[0].Id, c.name);
            EXPECT_EQ(backend.Events()[0].Value.has_value(), c.withValue);
        }
    }
}

} // namespace
