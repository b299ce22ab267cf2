// The online window as the game builds it carries the profile header and the friend system.
#include <gtest/gtest.h>

#include "core/PlayerDataController.h"
#include "engine/ui/Button.h"
#include "online/FriendSystem.h"
#include "online/ProfileView.h"
#include "online/RoomFriendPanel.h"
#include "platform/backend/Database.h"
#include "tests/online/OnlineTestWorld.h"
#include "ui/StartScreenWindowView.h"

namespace {

// Registers a player, stores a user record under that player's id, presses the start screen's
// server button and steps the world until the server start event fires. The profile header, the
// friend system and the session must then all show what that record holds.
TEST(SocialWiring, TheOnlineWindowShowsTheShortIdAndLoadsTheFriendsOfTheSignedInPlayer) {
    OnlineTesting::OnlineTestWorld w;
    w.OpenGarage();
    int starts = 0;
    const auto listener = ServerStartup::ServerStarted.AddListener([&] { ++starts; });
    const std::string uid = w.Register("ace@x.io", "Ace");
    const std::string shortId = PlayerDataController::GenerateShortId(uid);
    auto db = w.t.backend->GetDatabase().RootReference();
    // Stored before the press, so the record is already there when the online window comes up.
    db.Child("users").Child(uid).SetValueAsync({{"UserId", uid}, {"ShortUserId", shortId}, {"PlayerName", "Ace"},
                                                {"Friends", {{"Friends", {"", "friend-1"}}}}}).Result();
    ASSERT_TRUE(w.shell.StartScreen && w.shell.StartScreen->_serverButton && w.shell.StartScreen->_serverButton->Press());
    ASSERT_TRUE(w.Step([&] { return starts > 0; }));
    w.t.world.StepFrames(3);
    // The listener captures the local counter by reference, so it must not stay on the static
    // event after this test returns.
    ServerStartup::ServerStarted.RemoveListener(listener);

    auto* header = Engine::Object::FindInScene<ServerProfileView>();
    ASSERT_NE(header, nullptr);
    EXPECT_EQ(header->_profileEmail->GetText(), "Ace");
    EXPECT_EQ(header->_profileId->GetText(), "ID:" + shortId);
    auto* friends = Engine::Object::FindInScene<FriendSystem>();
    ASSERT_NE(friends, nullptr);
    ASSERT_TRUE(friends->UserId());
    EXPECT_EQ(*friends->UserId(), uid);
    // Two entries were stored, but only friend-1 may come out.
    EXPECT_EQ(friends->FriendIds(), std::vector<std::string>{"friend-1"});
    // The session must hold the same filtered list as the friend system.
    EXPECT_EQ(w.session->GetFriendIds(), std::vector<std::string>{"friend-1"});
}

} // namespace
