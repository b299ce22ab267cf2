// Timeline clips that fire the named events of the bound object's event table, in playback only.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/render/Timeline.h"
#include "engine/render/TimelinePlayer.h"
#include "tests/support/TestWorld.h"
#include "ui/scene/EventTrack.h"

namespace {

using TimelineExtension::EventTrack;

// Plays small timelines against an event table whose listeners append a tag to a shared list, then
// compares that list with the calls expected. AddEntry fills the table, and Play wraps the given
// clips in one track, hands the timeline to the director and starts it. The director updates
// manually, so its time moves just when a test calls Advance or SetTime. The last tests use a
// playable and the table directly.
class EventTrackTest : public ::testing::Test {
protected:
    EventTrackTest() {
        auto& go = world.CreateObject("Countdown");
        table = &go.AddComponent<EventTable>();
        director = &go.AddComponent<Engine::TimelinePlayer>();
        director->SetUpdateMode(Engine::TimelinePlayer::UpdateMode::Manual);
    }
    // Each entry records its key when invoked.
    void AddEntry(const std::string& key, const std::string& tag) {
        table->GetEvent(key, true); // ensure the entry exists
        // Relies on the new entry being the last one, so the key must not be in the table yet;
        // with an existing key nothing is added and back() may be a different entry.
        table->m_Entries.back().m_Event.AddListener([this, tag] { calls.push_back(tag); });
    }
    std::shared_ptr<EventTrack> Play(std::vector<std::pair<float, std::string>> clips) {
        auto track = std::make_shared<EventTrack>();
        for (auto& [start, name] : clips) track->AddEventClip(start, name);
        auto timeline = std::make_shared<Engine::Timeline>();
        // Longer than the time any test here advances, so playback does not reach the end.
        timeline->Duration = 10.0f;
        timeline->Tracks.push_back(track);
        director->SetAsset(timeline);
        director->Play();
        // Returned so that a test can inspect the clips after playback has named them.
        return track;
    }

    Engine::Testing::TestWorld world;
    EventTable* table = nullptr;
    Engine::TimelinePlayer* director = nullptr;
    std::vector<std::string> calls;
};

TEST_F(EventTrackTest, EachClipCallsItsEventOnceWhenPlaybackReachesIt) {
    AddEntry("Go", "go");
    AddEntry("Three", "three");
    Play({{0.0f, "Three"}, {3.0f, "Go"}});
    // The clip at 0 s has fired inside Play, before any Advance.
    EXPECT_EQ(calls, std::vector<std::string>{"three"});
    director->Advance(2.0);
    EXPECT_EQ(calls, std::vector<std::string>{"three"});
    director->Advance(1.5); // crosses 3 s; the clip lasts 2 s but fires once
    // Time goes from 3.5 s to 4.5 s, still inside the clip that spans 3 s to 5 s, so this would
    // catch a second call.
    director->Advance(1.0);
    EXPECT_EQ(calls, (std::vector<std::string>{"three", "go"}));
}

TEST_F(EventTrackTest, EvaluatingOrScrubbingCallsNothing) {
    AddEntry("Go", "go");
    Play({{3.0f, "Go"}});
    director->Pause();
    // Lands exactly on the clip's start; even so, a paused director that merely evaluates must not
    // raise the event.
    director->SetTime(3.0);
    director->Evaluate();
    EXPECT_TRUE(calls.empty());
}

TEST_F(EventTrackTest, EmptyOrUnknownNamesPlaySilentlyAndDoNotExtendTheTable) {
    AddEntry("Go", "go");
    Play({{0.0f, ""}, {0.0f, "Missing"}});
    director->Advance(5.0);
    EXPECT_TRUE(calls.empty());
    // Playback has to look names up without adding them, or "Missing" would now be a second entry.
    ASSERT_EQ(table->m_Entries.size(), 1u);
    EXPECT_EQ(table->GetEvent("Missing", false), nullptr);
}

TEST_F(EventTrackTest, OnlyTheFirstOfTwoEntriesWithTheSameKeyIsCalled) {
    AddEntry("Go", "first");
    // Pushed straight into the list, since GetEvent would return the existing "Go" entry rather
    // than create a duplicate.
    table->m_Entries.push_back({"Go", {}});
    table->m_Entries.back().m_Event.AddListener([this] { calls.push_back("second"); });
    Play({{1.0f, "Go"}});
    director->Advance(2.0);
    EXPECT_EQ(calls, std::vector<std::string>{"first"});
}

TEST_F(EventTrackTest, ClipsAreNamedAfterTheirEventsWhenPlayed) {
    // The table is empty here: the display name comes from the clip's event name, whether or not
    // such an entry exists, and an empty name becomes "Empty".
    auto track = Play({{0.0f, "Go"}, {1.0f, ""}});
    EXPECT_EQ(track->Clips[0].DisplayName, "Go");
    EXPECT_EQ(track->Clips[1].DisplayName, "Empty");
    EXPECT_FLOAT_EQ(track->Clips[0].Duration, 2.0f);
}

TEST_F(EventTrackTest, ABoundObjectsTableIsUsedInsteadOfTheDirectors) {
    AddEntry("Go", "director");
    auto& other = world.CreateObject("Target");
    auto& otherTable = other.AddComponent<EventTable>();
    otherTable.GetEvent("Go", true)->AddListener([this] { calls.push_back("bound"); });
    auto track = std::make_shared<EventTrack>();
    // Both tables hold a "Go" entry, so the tag that arrives tells which one was used: the binding
    // takes precedence over the director's own object.
    track->Binding = Engine::ObjectRef(&other);
    track->AddEventClip(0.0f, "Go");
    auto timeline = std::make_shared<Engine::Timeline>();
    timeline->Duration = 5.0f;
    timeline->Tracks.push_back(track);
    director->SetAsset(timeline);
    director->Play();
    EXPECT_EQ(calls, std::vector<std::string>{"bound"});
}

TEST_F(EventTrackTest, APlayableWhoseTableIsGoneStaysSilent) {
    AddEntry("Go", "go");
    auto playable = TimelineExtension::CorvuEventPlayable::Create(table->GetEvent("Go", false), table);
    playable->OnClipStart(true);
    EXPECT_EQ(calls.size(), 1u);
    // The event lives inside the table, so the playable must notice that the table is gone before
    // it touches its event pointer.
    Engine::Object::DestroyImmediate(table);
    playable->OnClipStart(true);
    EXPECT_EQ(calls.size(), 1u);
}

TEST(EventTable, LookupAddsOnlyWhenAskedAndIndexOfFindsTheExactEvent) {
    Engine::Testing::TestWorld world;
    auto& t = world.CreateObject().AddComponent<EventTable>();
    EXPECT_EQ(t.GetEvent("A", false), nullptr);
    EXPECT_TRUE(t.m_Entries.empty());
    Engine::Event<>* a = t.GetEvent("A", true);
    Engine::Event<>* b = t.GetEvent("B", true);
    // Fifty more entries would make a container that relocates its elements invalidate the first
    // two pointers. Together with A and B they give the 52 counted below.
    for (int i = 0; i < 50; ++i) t.GetEvent(std::to_string(i), true); // handed-out events stay put
    EXPECT_EQ(t.GetEvent("A", true), a);
    EXPECT_EQ(t.IndexOf(a), 0);
    EXPECT_EQ(t.IndexOf(b), 1);
    Engine::Event<> stranger;
    // The match is by address: an equally empty event from elsewhere is not found.
    EXPECT_EQ(t.IndexOf(&stranger), -1);
    EXPECT_EQ(t.m_Entries.size(), 52u);
}

} // namespace
