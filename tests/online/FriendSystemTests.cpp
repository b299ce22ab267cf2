/*
 * Plays friend requests, answers, removals and presence between several accounts in one world, and
 * checks both the panels and the stored entries. The accounts meet in the database: a request is
 * written for the receiver, whose panel lists it, and the sender learns the answer on its own next
 * timer step. The tests therefore act, step a few frames for the writes, and step whole timer
 * intervals before looking at the other side. The last test leaves the friend system out and
 * writes to the database directly, to check which account may write which entry.
 */
#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "tests/online/SocialTestWorld.h"

namespace {

using SocialTesting::Account;
using SocialTesting::SocialTestWorld;

// Reads the owner's list through the reader's own database access. The list is a field named like
// its node, hence the double "Friends". A missing node gives an empty list, which is also how the
// tests see that the last friend is gone.
std::vector<std::string> StoredFriends(Account& reader, const Account& owner) {
    auto snap = reader.Db().Child("users").Child(owner.uid).Child("Friends").Child("Friends").GetValueAsync().Result();
    std::vector<std::string> ids;
    if (snap.Exists())
        for (const auto& id : snap.Value()) ids.push_back(id.get<std::string>());
    return ids;
}

TEST(FriendSystem, RequestAcceptedOnBothSidesRejectedCleanedAndRemoved) {
    SocialTestWorld t;
    Account& ana = t.AddPlayer("Ana");
    Account& bo = t.AddPlayer("Bo");
    Account& cy = t.AddPlayer("Cy");
    for (Account* a : {&ana, &bo, &cy}) t.StartFriends(*a);

    // Ana and Cy ask Bo by short id; the field is emptied.
    ana.panel->_addFriendField->SetText(bo.shortId);
    ana.panel->OnAddFriend(bo.shortId);
    EXPECT_EQ(ana.panel->_addFriendField->GetText(), "");
    // Forget drops the task and lets it run on; the frames stepped next carry it through.
    cy.friends->SendFriendRequest(bo.shortId).Forget();
    t.world.StepFrames(2);
    // One request is two entries that mirror each other: incoming under the receiver and outgoing
    // under the sender.
    EXPECT_TRUE(t.Exists("friendRequests/" + bo.uid + "/incoming/" + ana.uid));
    EXPECT_TRUE(t.Exists("friendRequests/" + ana.uid + "/outgoing/" + bo.uid));
    EXPECT_TRUE(t.Logged("[Friend] Sent friend request from " + ana.uid + " to " + bo.uid));

    // Bo's panel lists both requests once, also when shown again.
    bo.panel->GetSceneObject().SetActive(false);
    bo.panel->GetSceneObject().SetActive(true);
    bo.panel->GetSceneObject().SetActive(false);
    bo.panel->GetSceneObject().SetActive(true);
    t.world.StepFrames(2);
    ASSERT_EQ(bo.panel->Friends.size(), 2u);
    ASSERT_NE(bo.panel->ItemOf(ana.uid), nullptr);
    EXPECT_EQ(bo.panel->ItemOf(ana.uid)->DisplayName(), "Ana");
    EXPECT_TRUE(bo.panel->ItemOf(ana.uid)->RequestButtonsShown());
    // Counts items in the whole scene, so a leftover object would be found even if the panel's own
    // list were right. The requesters' panels add none, as a sent request gets no item there.
    EXPECT_EQ(t.world.GetWorld().FindAllInScene<UserItemPrefab>().size(), 2u);

    // Accept Ana: the same item turns into a friend item; Cy's request stays listed.
    UserItemPrefab* anaItem = bo.panel->ItemOf(ana.uid);
    anaItem->_acceptButton->OnClick().Invoke();
    t.world.StepFrames(2);
    EXPECT_EQ(bo.panel->ItemOf(ana.uid), anaItem);
    EXPECT_FALSE(anaItem->RequestButtonsShown());
    EXPECT_TRUE(anaItem->DeleteShown());
    EXPECT_NE(bo.panel->ItemOf(cy.uid), nullptr);
    // Only Bo's list has changed so far; Ana's is written by Ana's own side on its timer.
    EXPECT_EQ(StoredFriends(bo, bo), std::vector<std::string>{ana.uid});
    EXPECT_FALSE(t.Exists("friendRequests/" + bo.uid + "/incoming/" + ana.uid));

    // Reject Cy: the item goes at once, and only Bo's own entry is deleted.
    bo.panel->ItemOf(cy.uid)->_rejectButton->OnClick().Invoke();
    t.world.StepFrames(2);
    EXPECT_EQ(bo.panel->ItemOf(cy.uid), nullptr);
    EXPECT_FALSE(t.Exists("friendRequests/" + bo.uid + "/incoming/" + cy.uid));
    // The outgoing entry is Cy's own, so it stays until Cy's next timer step removes it.
    EXPECT_TRUE(t.Exists("friendRequests/" + cy.uid + "/outgoing/" + bo.uid));

    // The requesters see the answers on their next timer step.
    t.world.StepSeconds(FriendSystem::FirstLookupSeconds + FriendSystem::LookupIntervalSeconds);
    EXPECT_TRUE(ana.friends->IsFriend(bo.uid));
    EXPECT_EQ(StoredFriends(ana, ana), std::vector<std::string>{bo.uid});
    // Either answer uses up the outgoing entry: Ana's goes with the acceptance and Cy's with the
    // rejection, but only Ana gains a friend.
    EXPECT_FALSE(t.Exists("friendRequests/" + ana.uid + "/outgoing/" + bo.uid));
    EXPECT_FALSE(cy.friends->IsFriend(bo.uid));
    EXPECT_FALSE(t.Exists("friendRequests/" + cy.uid + "/outgoing/" + bo.uid));
    ASSERT_NE(ana.panel->ItemOf(bo.uid), nullptr);

    // One item highlighted at a time.
    bo.panel->ItemOf(ana.uid)->_button->OnClick().Invoke();
    EXPECT_TRUE(bo.panel->ItemOf(ana.uid)->Selected());
    ana.panel->ItemOf(bo.uid)->_button->OnClick().Invoke();
    EXPECT_TRUE(ana.panel->ItemOf(bo.uid)->Selected());
    // The highlight is shared by all panels in the scene: selecting an item in Ana's panel takes
    // it from the one in Bo's.
    EXPECT_FALSE(bo.panel->ItemOf(ana.uid)->Selected());

    // What the confirmed delete runs: the friend and the item go, the stored list follows.
    bo.panel->OnFriendDeleted(ana.uid);
    EXPECT_EQ(bo.panel->ItemOf(ana.uid), nullptr);
    EXPECT_FALSE(bo.friends->IsFriend(ana.uid));
    // The friend and the item are gone at once in memory; the stored list needs frames to follow.
    t.world.StepFrames(2);
    EXPECT_TRUE(StoredFriends(bo, bo).empty());

    // Ana's side follows on its next timer step, writing only Ana's own list.
    EXPECT_TRUE(ana.friends->IsFriend(bo.uid));
    t.world.StepSeconds(FriendSystem::LookupIntervalSeconds);
    EXPECT_FALSE(ana.friends->IsFriend(bo.uid));
    EXPECT_EQ(ana.panel->ItemOf(bo.uid), nullptr);
    EXPECT_TRUE(StoredFriends(ana, ana).empty());
    EXPECT_TRUE(t.Logged("[Friends] Removed by " + bo.uid));

    // Befriending again undoes the removal for good: the next timer steps keep both friends.
    bo.friends->SendFriendRequest(ana.shortId).Forget();
    t.world.StepFrames(2);
    // The removal mark must go with the new request. If it stayed, Ana's next timer step would
    // drop Bo again.
    EXPECT_FALSE(t.Exists("friendRequests/" + bo.uid + "/removed/" + ana.uid));
    ana.friends->AcceptFriend(bo.uid).Forget();
    // Two intervals: in the first Bo's side picks up the acceptance, and in the second a removal
    // mark left behind would show its effect.
    t.world.StepSeconds(2 * FriendSystem::LookupIntervalSeconds);
    EXPECT_TRUE(ana.friends->IsFriend(bo.uid));
    EXPECT_TRUE(bo.friends->IsFriend(ana.uid));
}

TEST(FriendSystem, RequestsThatWriteNothing) {
    SocialTestWorld t;
    Account& ana = t.AddPlayer("Ana");
    t.StartFriends(ana);
    // Asking oneself and asking an id that no one has must both end before any entry is written.
    ana.friends->SendFriendRequest(ana.shortId).Forget();
    ana.friends->SendFriendRequest("00000000").Forget();
    t.world.StepFrames(2);
    // Checks the root node, which covers incoming and outgoing entries of every account.
    EXPECT_FALSE(t.Exists("friendRequests"));
    EXPECT_TRUE(t.Logged("[Friends] No users found with the given ShortUserId."));
    ana.friends->RemoveFriend("nobody");
    EXPECT_TRUE(t.Logged("[Friends] Friend nobody not found in the list."));
}

TEST(FriendSystem, StoredListLoadsWithoutItsEmptyIdAndTwoEqualShortIdsFindTheFirstKey) {
    SocialTestWorld t;
    Account& ana = t.AddPlayer("Ana");
    Account& bo = t.AddPlayer("Bo");
    // Stored before StartFriends, so that the list is there when the friend system loads it.
    ana.Db().Child("users").Child(ana.uid).Child("Friends").SetValueAsync({{"Friends", {"", bo.uid}}}).Result();
    t.StartFriends(ana);
    t.world.StepFrames(2);
    EXPECT_EQ(ana.friends->FriendIds(), std::vector<std::string>{bo.uid});
    EXPECT_NE(ana.panel->ItemOf(bo.uid), nullptr);

    Account& cy = t.AddPlayer("Cy");
    // Gives Cy the short id that Bo already has; WriteProfile then stores it, so the lookup has
    // two matches.
    cy.shortId = bo.shortId;
    SocialTestWorld::WriteProfile(cy, 0);
    auto found = ana.friends->FindUserByShortId(bo.shortId);
    t.world.StepFrames(1);
    ASSERT_TRUE(found.IsCompletedSuccessfully());
    // Profiles are keyed by account id, so the first match is the smaller of the two ids,
    // whichever player signed up first.
    EXPECT_EQ(*found.Result(), std::min(bo.uid, cy.uid));
}

TEST(FriendSystem, PresenceFollowsEachFriendsOwnRoomAndNoLookupWithoutFriends) {
    SocialTestWorld t;
    Account& ana = t.AddPlayer("Ana");
    Account& bo = t.AddPlayer("Bo");
    Account& cy = t.AddPlayer("Cy");
    // The list is written on Ana's side alone, so only Ana's system has friends to look up.
    ana.Db().Child("users").Child(ana.uid).Child("Friends").SetValueAsync({{"Friends", {bo.uid, cy.uid}}}).Result();
    t.StartFriends(ana);
    t.StartFriends(bo); // no friends: its timer asks nothing
    cy.client->Disconnect();
    // Statuses are applied some time after the lookup, so the wait is the first lookup plus that
    // delay, with 0.1 seconds to spare.
    t.world.StepSeconds(FriendSystem::FirstLookupSeconds + FriendSystem::ApplyDelaySeconds + 0.1);
    EXPECT_EQ(ana.panel->ItemOf(bo.uid)->Status().Shown(), "online");
    EXPECT_EQ(ana.panel->ItemOf(cy.uid)->Status().Shown(), "offline");

    // Ana in a room does not make Bo "in game"; Bo in a room does.
    Platform::RoomOptions options;
    // Leaves places free, as Bo joins the same room further down.
    options.MaxPlayers = 4;
    ana.client->CreateRoom("Ana's room", options);
    ASSERT_TRUE(t.Step([&] { return ana.friends->InGame(); }));
    t.world.StepSeconds(FriendSystem::LookupIntervalSeconds);
    EXPECT_EQ(ana.panel->ItemOf(bo.uid)->Status().Shown(), "online");
    bo.client->JoinRoom("Ana's room");
    t.world.StepSeconds(FriendSystem::LookupIntervalSeconds);
    EXPECT_EQ(ana.panel->ItemOf(bo.uid)->Status().Shown(), "in game");
    // The closing bracket is part of the logged text.
    EXPECT_TRUE(t.Logged("[Friends] User Bo in game]"));
}

TEST(FriendRequestRules, EachEntryHasOneWriter) {
    SocialTestWorld t;
    Account& ana = t.AddPlayer("Ana");
    Account& bo = t.AddPlayer("Bo");
    struct Case {
        const char* what;
        Account* writer;
        std::string path;
        bool set;
        bool allowed;
    };
    // The order matters, because the rows work on the same entries: the second puts the incoming
    // entry, the third must fail to remove it, and the fourth then has it to remove.
    const std::vector<Case> cases = {
        {"another puts one in the sender's name", &bo, "friendRequests/" + bo.uid + "/incoming/" + ana.uid, true, false},
        {"sender puts an incoming entry", &ana, "friendRequests/" + bo.uid + "/incoming/" + ana.uid, true, true},
        {"sender takes it away", &ana, "friendRequests/" + bo.uid + "/incoming/" + ana.uid, false, false},
        {"receiver takes it away", &bo, "friendRequests/" + bo.uid + "/incoming/" + ana.uid, false, true},
        {"another writes outgoing", &bo, "friendRequests/" + ana.uid + "/outgoing/" + bo.uid, true, false},
        {"owner writes outgoing", &ana, "friendRequests/" + ana.uid + "/outgoing/" + bo.uid, true, true},
        {"another writes the accepted mark", &ana, "friendRequests/" + bo.uid + "/accepted/" + ana.uid, true, false},
        {"another replaces the owner's node", &ana, "friendRequests/" + bo.uid, true, false},
        {"another writes a friend list", &ana, "users/" + bo.uid + "/Friends", true, false},
        {"another writes a profile", &ana, "profiles/" + bo.uid + "/Reputations", true, false},
    };
    for (const Case& c : cases) {
        // Taken from the writer's own database access, so the rules judge the write as that
        // account's.
        auto ref = c.writer->Db().Child(c.path);
        auto task = c.set ? ref.SetValueAsync(true) : ref.RemoveValueAsync();
        // Read right after the call with no frame stepped, so it relies on the write being decided
        // at once.
        EXPECT_EQ(task.IsCompletedSuccessfully(), c.allowed) << c.what;
    }
}

} // namespace
