/*
 * Runs two signed-in clients against one shared store, so that what one writes can be checked
 * through the other. Requests normally complete within the call, which is why results are read
 * without stepping the world; listener events and delayed answers need the main loop to advance.
 * The cases go from plain reads and writes through path checks, the owner rule, queries and
 * listeners to persistence and injected faults. A refused or failed request is seen as a faulted
 * task carrying a DatabaseError, not as an exception from the call.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/backend/BackendErrors.h"
#include "tests/platform/backend/BackendTestFixture.h"

namespace Platform::Testing {
namespace {

using nlohmann::json;

// Two clients with different anonymous users over one store, for tests where ownership or delivery
// between clients matters.
class DatabaseTest : public BackendTest {
protected:
    void SetUp() override {
        store = NewStore();
        a = std::make_unique<CloudBackend>(*store);
        b = std::make_unique<CloudBackend>(*store);
        // Writes below "users" are checked against the signed-in user, so both clients need an
        // identity before a test starts.
        uidA = Await(a->GetAuth().SignInAnonymouslyAsync()).UserId;
        uidB = Await(b->GetAuth().SignInAnonymouslyAsync()).UserId;
    }
    DatabaseReference Ref(CloudBackend& c, const char* path) { return c.GetDatabase().GetReference(path); }
    // Reads from the root path through the given client, so a test can check a write from the
    // other side. It expects the answer to be there already and does not fit a path with a delay
    // rule.
    json ValueAt(CloudBackend& c, const std::string& path) {
        return Await(c.GetDatabase().GetReference(path).GetValueAsync()).Value();
    }

    // Declared before the clients, which are built on a reference to it: members are destroyed in
    // reverse order, so the clients go first.
    std::unique_ptr<BackendStore> store;
    std::unique_ptr<CloudBackend> a, b;
    std::string uidA, uidB;
};

TEST_F(DatabaseTest, SetGetUpdateRemove) {
    auto user = a->GetDatabase().GetReference("users").Child(uidA);
    AwaitVoid(user.SetRawJsonValueAsync(R"({"UserId":"x","PlayerName":"Ann","Friends":{"Friends":["f1","f2"]}})"));

    Snapshot snap = Await(user.GetValueAsync());
    EXPECT_TRUE(snap.Exists());
    EXPECT_EQ(snap.Key(), uidA);
    EXPECT_EQ(snap.Child("PlayerName").Value(), "Ann");
    // Array elements are reached by index as a path segment: "1" is the second friend, "f2".
    EXPECT_EQ(snap.Child("Friends/Friends/1").Value(), "f2");
    // Both sides are parsed so that spacing in the raw text does not matter.
    EXPECT_EQ(json::parse(snap.Child("Friends").GetRawJsonValue()), json::parse(R"({"Friends":["f1","f2"]})"));

    // A key of an update may itself be a path: "SaveData/Coins" creates the missing SaveData node
    // on the way.
    AwaitVoid(user.UpdateChildrenAsync({{"PlayerName", "Bo"}, {"SaveData/Coins", 5}}));
    EXPECT_EQ(ValueAt(*b, "users/" + uidA + "/PlayerName"), "Bo");
    EXPECT_EQ(ValueAt(*b, "users/" + uidA + "/SaveData/Coins"), 5);
    EXPECT_EQ(ValueAt(*b, "users/" + uidA + "/UserId"), "x"); // untouched by the update

    AwaitVoid(user.Child("Friends").RemoveValueAsync());
    EXPECT_FALSE(Await(user.Child("Friends").GetValueAsync()).Exists());
    // Null and empty objects remove nodes; the parent goes when its last child goes.
    AwaitVoid(user.SetValueAsync(json::object()));
    EXPECT_FALSE(Await(user.GetValueAsync()).Exists());
    // A missing node has an empty text as its raw JSON, not "null".
    EXPECT_EQ(Await(user.GetValueAsync()).GetRawJsonValue(), "");
    EXPECT_FALSE(Await(Ref(*a, "users").GetValueAsync()).Exists());
}

TEST_F(DatabaseTest, BadPathsAndBadJsonFaultTheTask) {
    // The tasks are kept in named variables because ErrorOf takes its task by reference. A dot in
    // a key is refused for a write, and a "#" in a path is refused for a read too.
    auto badKey = Ref(*a, "friendRequests").Child("a.b").SetValueAsync(true);
    EXPECT_EQ(ErrorOf<DatabaseException>(badKey), DatabaseError::InvalidPath);
    auto badRead = Ref(*a, "x#y").GetValueAsync();
    EXPECT_EQ(ErrorOf<DatabaseException>(badRead), DatabaseError::InvalidPath);
    auto badJson = Ref(*a, "misc").SetRawJsonValueAsync("{not json");
    EXPECT_EQ(ErrorOf<DatabaseException>(badJson), DatabaseError::InvalidValue);
    // The text is refused as a whole, so no part of it reaches the node.
    EXPECT_FALSE(Await(Ref(*a, "misc").GetValueAsync()).Exists());
}

TEST_F(DatabaseTest, OwnerRuleGuardsEveryUsersNode) {
    AwaitVoid(Ref(*a, "users").Child(uidA).SetValueAsync({{"PlayerName", "Ann"}}));
    AwaitVoid(Ref(*b, "users").Child(uidB).SetValueAsync({{"PlayerName", "Bob"}}));

    auto direct = Ref(*a, "users").Child(uidB).Child("PlayerName").SetValueAsync("hacked");
    EXPECT_EQ(ErrorOf<DatabaseException>(direct), DatabaseError::PermissionDenied);
    // Setting "users" replaces the whole node. The value names only uidA, so the write would
    // remove uidB's record, and that makes it a change to someone else's data.
    auto wholeNode = Ref(*a, "users").SetValueAsync({{uidA, {{"PlayerName", "Ann2"}}}});
    EXPECT_EQ(ErrorOf<DatabaseException>(wholeNode), DatabaseError::PermissionDenied);
    // One entry is the player's own and the other deletes uidB's node. The update is judged as a
    // unit, so the allowed entry is refused with it.
    auto multi = Ref(*a, "").UpdateChildrenAsync({{"users/" + uidA + "/PlayerName", "Ann3"}, {"users/" + uidB, nullptr}});
    EXPECT_EQ(ErrorOf<DatabaseException>(multi), DatabaseError::PermissionDenied);
    // Replacing the root with {"other": 1} would drop "users" and everyone in it, although the
    // value does not mention that node.
    auto root = Ref(*a, "").SetValueAsync({{"other", 1}});
    EXPECT_EQ(ErrorOf<DatabaseException>(root), DatabaseError::PermissionDenied);

    // Refused writes change nothing, not even their allowed parts.
    EXPECT_EQ(ValueAt(*a, "users/" + uidA + "/PlayerName"), "Ann");
    EXPECT_EQ(ValueAt(*a, "users/" + uidB + "/PlayerName"), "Bob");

    // A write at "users" that leaves the others as they are is the player's own.
    AwaitVoid(Ref(*a, "users").UpdateChildrenAsync({{uidA + "/PlayerName", "Ann4"}}));
    // Other trees (friend requests) are open to everyone.
    AwaitVoid(Ref(*a, "").UpdateChildrenAsync({{"friendRequests/" + uidB + "/incoming/" + uidA, true},
                                              {"friendRequests/" + uidA + "/outgoing/" + uidB, true}}));
    EXPECT_EQ(ValueAt(*b, "friendRequests/" + uidB + "/incoming/" + uidA), true);

    // Without a signed-in user there is no owner to match, so even the node that was the player's
    // own is closed.
    a->GetAuth().SignOut();
    auto signedOut = Ref(*a, "users").Child(uidA).SetValueAsync(1);
    EXPECT_EQ(ErrorOf<DatabaseException>(signedOut), DatabaseError::PermissionDenied);
}

TEST_F(DatabaseTest, QueriesOrderFilterAndLimit) {
    auto items = Ref(*a, "scores");
    // The keys are given out of order, and k10 has no ShortUserId, so the order in the results has
    // to come from the query.
    AwaitVoid(items.SetValueAsync({{"k3", {{"ShortUserId", "bb"}, {"Rep", 900}}},
                                   {"k1", {{"ShortUserId", "aa"}, {"Rep", 1200}}},
                                   {"k2", {{"ShortUserId", "bb"}, {"Rep", 50}}},
                                   {"k10", {{"Rep", 7}}}}));
    // Keeps the order in which the snapshot lists its children, which is what the cases compare.
    auto keys = [](const Snapshot& s) {
        std::vector<std::string> out;
        for (const auto& c : s.Children()) out.push_back(c.Key());
        return out;
    };
    using V = std::vector<std::string>;
    // By Rep the order is k10 (7), k2 (50), k3 (900), k1 (1200). LimitToLast(2) keeps the end of
    // that list, still ascending: k3, k1. The range 60 to 1000 leaves only 900, so k3. By key the
    // order is textual for these names, so k10 comes straight after k1 and before k2.
    struct Case {
        Query query;
        V expected;
    } cases[] = {
        {items.OrderByChild("ShortUserId").EqualTo("bb"), V{"k2", "k3"}}, // ties by key
        {items.OrderByChild("ShortUserId").EqualTo("zz"), V{}},
        {items.OrderByChild("Rep"), V{"k10", "k2", "k3", "k1"}},         // numeric, not text order
        {items.OrderByChild("Rep").LimitToLast(2), V{"k3", "k1"}},
        {items.OrderByChild("ShortUserId"), V{"k10", "k1", "k2", "k3"}}, // missing child first
        {items.OrderByKey().LimitToFirst(2), V{"k1", "k10"}},
        {items.OrderByChild("Rep").StartAt(json(60)).EndAt(json(1000)), V{"k3"}},
    };
    for (auto& c : cases) {
        Snapshot result = Await(c.query.GetValueAsync());
        EXPECT_EQ(keys(result), c.expected);
        // A query that matches nothing gives a snapshot that does not exist, the same as a missing
        // node.
        EXPECT_EQ(result.Exists(), !c.expected.empty());
    }
    // Integer-like keys sort numerically before the others.
    AwaitVoid(Ref(*a, "ordered").SetValueAsync({{"10", 1}, {"9", 1}, {"a", 1}, {"-1", 1}}));
    // As text "10" would come before "9". The case also shows that a negative number counts as
    // integer-like.
    EXPECT_EQ(keys(Await(Ref(*a, "ordered").GetValueAsync())), (V{"-1", "9", "10", "a"}));
}

TEST_F(DatabaseTest, PushKeysAreUniqueAndOrdered) {
    auto list = Ref(*a, "chat");
    std::vector<std::string> made;
    for (int i = 0; i < 5; ++i) {
        auto child = list.Push();
        // The key is known as soon as the child is pushed, before anything is written under it.
        made.push_back(child.Key());
        AwaitVoid(child.SetValueAsync(i));
    }
    std::vector<std::string> read;
    for (const auto& c : Await(list.GetValueAsync()).Children()) read.push_back(c.Key());
    // Children come back sorted by key, so equality with the creation order means that a later key
    // sorts after an earlier one, even for keys made in quick succession.
    EXPECT_EQ(read, made);
    EXPECT_EQ(made[0].size(), 20u);
}

TEST_F(DatabaseTest, ChildEventsReachAnotherClientOnTheMainThread) {
    // One text per event: "+" and the key for added, "~" and the new Reputations for changed, "-"
    // and the name for removed. A single list also records the order between the kinds.
    std::vector<std::string> events;
    auto users = Ref(*b, "users");
    auto add = users.AddChildAddedListener([&](const DatabaseEventArgs& e) { events.push_back("+" + e.Snapshot.Key()); });
    auto chg = users.AddChildChangedListener([&](const DatabaseEventArgs& e) {
        events.push_back("~" + e.Snapshot.Child("Reputations").GetRawJsonValue());
    });
    // The snapshot of a removal holds the data as it was before, so PlayerName can still be read
    // from it.
    auto rem = users.AddChildRemovedListener([&](const DatabaseEventArgs& e) {
        events.push_back("-" + e.Snapshot.Child("PlayerName").Value().get<std::string>());
    });
    int values = 0;
    auto val = Ref(*b, "users").Child(uidA).AddValueChangedListener([&](const DatabaseEventArgs&) { ++values; });

    AwaitVoid(Ref(*a, "users").Child(uidA).SetValueAsync({{"PlayerName", "Ann"}, {"Reputations", 1}}));
    EXPECT_TRUE(events.empty()); // delivered in the next routines phase, not inside the write
    world.StepFrame();
    EXPECT_EQ(events, (std::vector<std::string>{"+" + uidA}));
    EXPECT_EQ(values, 2); // the first (missing) value, then the written one

    // All three writes happen before the next frame. The change is still delivered with its value
    // 5 although the node is gone by then, so events carry the state at the time of the write.
    AwaitVoid(Ref(*a, "users").Child(uidA).Child("Reputations").SetValueAsync(5));
    AwaitVoid(Ref(*a, "users").Child(uidA).Child("Reputations").SetValueAsync(5)); // no change, no event
    AwaitVoid(Ref(*a, "users").Child(uidA).RemoveValueAsync());
    world.StepFrame();
    EXPECT_EQ(events, (std::vector<std::string>{"+" + uidA, "~5", "-Ann"}));

    users.RemoveListener(add);
    users.RemoveListener(chg);
    users.RemoveListener(rem);
    // This listener was added on the child reference but is removed through "users".
    users.RemoveListener(val);
    // This write would raise an added event and a new value, so the unchanged count shows that the
    // listeners are off.
    AwaitVoid(Ref(*a, "users").Child(uidA).SetValueAsync(1));
    world.StepFrame();
    EXPECT_EQ(events.size(), 3u);
}

TEST_F(DatabaseTest, ListenersSeeExistingChildrenAndStopWithTheirClient) {
    AwaitVoid(Ref(*a, "users").Child(uidA).SetValueAsync({{"PlayerName", "Ann"}}));
    AwaitVoid(Ref(*b, "users").Child(uidB).SetValueAsync({{"PlayerName", "Bob"}}));
    // Lives outside the block because the last check reads it after the listening client is gone.
    std::vector<std::string> added;
    {
        CloudBackend c(*store);
        c.GetDatabase().GetReference("users").AddChildAddedListener([&](const DatabaseEventArgs& e) {
            added.push_back(e.Snapshot.Key());
        });
        world.StepFrame();
        EXPECT_EQ(added.size(), 2u);
        EXPECT_EQ(store->ListenerCount(), 1u);
    }
    // Destroying the client removed its listener from the store. The callback therefore does not
    // run for the write that follows.
    EXPECT_EQ(store->ListenerCount(), 0u);
    AwaitVoid(Ref(*a, "users").Child(uidA).Child("x").SetValueAsync(1));
    world.StepFrame();
    EXPECT_EQ(added.size(), 2u);
}

TEST_F(DatabaseTest, DataSurvivesANewStoreOverTheSameFolder) {
    AwaitVoid(Ref(*a, "users").Child(uidA).SetValueAsync({{"PlayerName", "Ann"}}));
    // The clients hold on to the store, so they go before it is replaced.
    a.reset();
    b.reset();
    // The new store is built before the assignment destroys the old one, so the data must already
    // be on disk after the write and not only once the old store closes.
    store = NewStore();
    CloudBackend fresh(*store);
    EXPECT_EQ(Await(fresh.GetDatabase().GetReference("users/" + uidA + "/PlayerName").GetValueAsync()).Value(), "Ann");
}

TEST_F(DatabaseTest, InjectedFaultsFailDelayOrNeverAnswerPerPath) {
    a->Faults().FailDatabase("users", DatabaseError::Disconnected);
    auto failed = Ref(*a, "users").Child(uidA).SetValueAsync(1);
    EXPECT_EQ(ErrorOf<DatabaseException>(failed), DatabaseError::Disconnected);
    AwaitVoid(Ref(*a, "usersX").SetValueAsync(1)); // a prefix matches whole keys only
    AwaitVoid(Ref(*b, "users").Child(uidB).SetValueAsync(1)); // other clients are not affected
    a->Faults().Clear();

    a->Faults().DelayDatabase("slow", 200);
    // The rule is 200 milliseconds, so the request is open now and answered once 0.25 seconds have
    // been stepped.
    auto late = Ref(*a, "slow/value").SetValueAsync(7);
    EXPECT_FALSE(late.IsCompleted());
    EXPECT_FALSE(Await(Ref(*b, "slow/value").GetValueAsync()).Exists()); // lands when answered
    world.StepSeconds(0.25);
    EXPECT_TRUE(late.IsCompletedSuccessfully());
    EXPECT_EQ(ValueAt(*b, "slow/value"), 7);

    // An empty prefix matches every path, and the 1 is how many requests the rule takes. The first
    // read hangs and the second is answered.
    a->Faults().NeverAnswerDatabase("", 1);
    auto never = Ref(*a, "any").GetValueAsync();
    world.StepSeconds(2);
    EXPECT_FALSE(never.IsCompleted());
    EXPECT_EQ(a->NeverAnsweredCount(), 1u);
    EXPECT_TRUE(Ref(*a, "any").GetValueAsync().IsCompletedSuccessfully()); // the rule was used up

    // Offline needs no fault rule: the request fails at once with NetworkError.
    a->SetOffline(true);
    auto offline = Ref(*a, "any").GetValueAsync();
    EXPECT_EQ(ErrorOf<DatabaseException>(offline), DatabaseError::NetworkError);
}

TEST_F(DatabaseTest, ADelayedRequestOfAClosedClientEndsCancelled) {
    a->Faults().DelayDatabase("", 100);
    auto pending = Ref(*a, "x").SetValueAsync(1);
    // Closes the client while its write is still waiting. Stepping past the 100 milliseconds then
    // shows that the write is dropped and not applied late.
    a.reset();
    world.StepSeconds(0.2);
    EXPECT_TRUE(pending.IsCanceled());
    EXPECT_FALSE(Await(Ref(*b, "x").GetValueAsync()).Exists());
}

} // namespace
} // namespace Platform::Testing
