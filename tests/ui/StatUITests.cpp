// The statistics list over the loaded statistics: its rows, their refresh on a tick, and its
// subscription to the static change event, which must end with the list.
#include <gtest/gtest.h>

#include "engine/core/Object.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Text.h"
#include "tests/support/TestWorld.h"
#include "ui/StatUI.h"
#include "ui/stats/StatElementUI.h"
#include "ui/stats/StatMaster.h"
#include "ui/stats/TallyonEvents.h"

namespace {

using Tallyon::Stat;
using Tallyon::StatMaster;

// The statistics list and the service instance are static, so the fixture keeps the old ones, puts
// five known statistics in their place and restores both at the end. MakeList then builds a list
// over them.
class StatUITest : public ::testing::Test {
protected:
    StatUITest() {
        saved = StatMaster::statMaster;
        StatMaster::statMaster.clear();
        for (int i = 0; i < 5; ++i) {
            // Ids start at 1: index 0 gets id 1 and value 10, index 4 gets id 5 and value 50. Only
            // index 1 has showStatInUI set.
            Stat stat(i);
            stat.name = "Stat " + std::to_string(stat.id);
            stat.value = static_cast<float>(10 * stat.id);
            stat.showStatInUI = i == 1;
            StatMaster::statMaster.push_back(stat);
        }
    }
    ~StatUITest() override {
        StatMaster::statMaster = saved;
        // MakeList points the instance at a component inside this fixture's world, so it has to be
        // put back before that world is gone.
        StatMaster::instance = savedInstance;
    }

    // Order matters here. The list's object stays inactive until the row template and the service
    // instance are set, because activating it builds the rows from them.
    Tallyon::StatUI& MakeList() {
        Engine::SceneObject& go = w.CreateObject("StatList");
        go.SetActive(false);
        auto& list = go.AddComponent<Tallyon::StatUI>();
        Engine::SceneObject& rows = w.CreateObject("Rows");
        rows.GetTransform().SetParent(&go.GetTransform(), false);
        Engine::SceneObject& row = w.CreateObject("Row");
        // The template is inactive, so it takes no part in the scene itself; the list makes its
        // rows from it.
        row.SetActive(false);
        auto& element = row.AddComponent<Tallyon::StatElementUI>();
        Engine::SceneObject& value = w.CreateObject("Value");
        value.GetTransform().SetParent(&row.GetTransform(), false);
        element.valueText = &value.AddComponent<Engine::Text>();
        list.parentListObject = &rows;
        // The row template is the statistics service's task settings' (an inactive service: no load).
        Engine::SceneObject& service = w.CreateObject("StatMaster");
        service.SetActive(false);
        auto& master = service.AddComponent<StatMaster>();
        master._tallyonTaskSettingsData.statElementUI = &row;
        StatMaster::instance = &master;
        go.SetActive(true);
        return list;
    }

    std::string Value(Tallyon::StatUI& list, std::size_t i) { return list.rows.at(i)->valueText->GetText(); }

    Engine::Testing::TestWorld w;
    std::vector<Stat> saved;
    // Initialised before the constructor body runs, so it holds the value from before any test
    // code replaced it.
    StatMaster* savedInstance = StatMaster::instance;
};

TEST_F(StatUITest, OneRowPerStatisticFilledHiddenWhenAskedAndRefreshedOnATick) {
    Tallyon::StatUI& list = MakeList();
    ASSERT_EQ(list.rows.size(), 5u);
    for (std::size_t i = 0; i < 5; ++i) EXPECT_EQ(Value(list, i), std::to_string(10 * (i + 1)));
    EXPECT_FALSE(list.rows[1]->GetSceneObject().ActiveSelf()); // showStatInUI set: hidden, still filled
    EXPECT_TRUE(list.rows[0]->GetSceneObject().ActiveSelf());

    // A copy is changed, not the stored statistic, so the 99 can only reach the row through the
    // event. It has id 3 and belongs to row 2; row 3, with id 4, must keep its 40.
    Stat ticked = StatMaster::statMaster[2];
    ticked.value = 99.0f;
    TallyonEvents::StatValueChanged.Invoke(ticked);
    EXPECT_EQ(Value(list, 2), "99");
    EXPECT_EQ(Value(list, 3), "40");
}

TEST_F(StatUITest, AListThatIsGoneNoLongerListensToTheStaticEvent) {
    // Other listeners may already be attached to this static event, so the count is compared with
    // the starting value and not with zero.
    const std::size_t before = TallyonEvents::StatValueChanged.ListenerCount();
    Tallyon::StatUI& list = MakeList();
    EXPECT_EQ(TallyonEvents::StatValueChanged.ListenerCount(), before + 1);
    Engine::Object::Destroy(&list.GetSceneObject());
    // The frame lets the destruction finish, and with it the list's unsubscribing.
    w.StepFrame();
    EXPECT_EQ(TallyonEvents::StatValueChanged.ListenerCount(), before);
    Stat ticked = StatMaster::statMaster[0];
    // With a leftover listener this call would run code on a destroyed list.
    TallyonEvents::StatValueChanged.Invoke(ticked); // reaches nothing that is gone
}

} // namespace
