// The online entry as the garage builds it: the start screen's and the race-category window's
// server buttons, the sign-in check, the master connection's name, user id and avatar, and what
// the player sees when the connection fails, is lost or never comes.
#include <gtest/gtest.h>

#include <regex>

#include "engine/ui/Button.h"
#include "online/MainLobbyView.h"
#include "online/SelectSpawnView.h"
#include "ui/LoadingScreen.h"
#include "race/windows/CategoryWindowView.h"
#include "tests/online/OnlineTestWorld.h"
#include "ui/ProfileSettingView.h"
#include "ui/ServerWindowView.h"
#include "ui/StartScreenWindowView.h"
#include "ui/WindowsManager.h"
#include "platform/backend/CloudBackend.h"
#include "platform/backend/Storage.h"

namespace {

using OnlineTesting::OnlineTestWorld;

class OnlineEntryTest : public ::testing::Test {
protected:
    void SetUp() override {
        w.OpenGarage();
        started = w.shell.Online.Startup != nullptr;
        startedListener = ServerStartup::ServerStarted.AddListener([this] { ++starts; });
        failedListener = ServerStartup::ServerFailed.AddListener([this] { ++failures; });
    }
    // Both events are static and outlive the fixture, so the listeners, which capture this, must
    // be removed before it is destroyed.
    void TearDown() override {
        ServerStartup::ServerStarted.RemoveListener(startedListener);
        ServerStartup::ServerFailed.RemoveListener(failedListener);
    }
    // Returns false when the screen or its button is missing, so a badly built garage fails the
    // caller's ASSERT instead of crashing.
    bool PressStartScreenOnline() {
        return w.shell.StartScreen && w.shell.StartScreen->_serverButton && w.shell.StartScreen->_serverButton->Press();
    }
    // A user must be registered first; without one the press ends in the sign-in popup and the
    // wait runs out.
    void Connect() {
        ASSERT_TRUE(PressStartScreenOnline());
        ASSERT_TRUE(w.Step([&] { return starts > 0; }));
    }

    OnlineTestWorld w;
    bool started = false;
    int starts = 0;
    int failures = 0;
    Engine::ListenerId startedListener = 0, failedListener = 0;
};

TEST_F(OnlineEntryTest, APlayerWhoIsNotSignedInIsSentToTheAccountPopupWithoutAConnection) {
    ASSERT_TRUE(PressStartScreenOnline());
    ASSERT_TRUE(w.Step([&] { return w.PopupShown("Sign in to play online."); }));
    EXPECT_TRUE(w.session->IsOnlineMode);
    // PeerCreated is the state of a client that has not tried to connect, so this rules out an
    // attempt as well as a connection.
    EXPECT_EQ(w.Device().State(), Platform::ClientState::PeerCreated);
    // The popup is found by its text, since the scene may hold other dialogs. Its button both ends
    // online mode and brings up the profile window.
    for (PopupDialog* d : w.t.world.GetWorld().FindAllInScene<PopupDialog>()) {
        if (d->_label && d->_label->GetText() == "Sign in to play online.") {
            ASSERT_TRUE(d->_button->Press());
        }
    }
    w.t.world.StepFrame();
    EXPECT_FALSE(w.session->IsOnlineMode);
    EXPECT_NE(Engine::Object::FindInScene<ProfileSettingView>(), nullptr);
    EXPECT_TRUE(w.shell.Modes->GetSceneObject().ActiveSelf());
    EXPECT_EQ(starts, 0);
}

// Both server buttons connect; the nickname is the display name, or the generated "Player" name.
TEST_F(OnlineEntryTest, BothServerButtonsConnectAndNameThePlayer) {
    struct Case {
        const char* name;
        bool fromStartScreen;
        std::string displayName;
    } cases[] = {{"start screen, named", true, "Ace"}, {"race category, no name", false, ""}};
    int i = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string uid = w.Register("p" + std::to_string(i++) + "@x.io", c.displayName);
        // The counter keeps growing over the cases, so each one waits for a single start beyond
        // its own starting value.
        const int before = starts;
        if (c.fromStartScreen) {
            ASSERT_TRUE(PressStartScreenOnline());
        } else {
            w.shell.Garage->OpenWindow<CategoryWindowView>();
            w.t.world.StepFrame();
            ASSERT_TRUE(w.shell.Modes->_serverButton->Press());
        }
        ASSERT_TRUE(w.Step([&] { return starts == before + 1; }));
        EXPECT_EQ(w.Device().UserId(), uid);
        // The generated name has five digits with no leading zero, so the number lies between
        // 10000 and 99999.
        if (c.displayName.empty()) EXPECT_TRUE(std::regex_match(w.Device().NickName(), std::regex("Player[1-9][0-9]{4}")));
        else EXPECT_EQ(w.Device().NickName(), c.displayName);
        EXPECT_TRUE(w.Logged("[Avatar] Failed to fetch avatar. Will use default."));
        // No picture was stored for this user, so the property is left out altogether; others then
        // see that it is missing rather than a default address.
        EXPECT_FALSE(w.Device().LocalPlayer().CustomProperties.contains("AvatarURL"));
        w.shell.Garage->BackWindow(); // the start screen leaves online mode and disconnects
        // The next case needs a fresh connection with another user id, so the old one must be
        // fully closed first.
        ASSERT_TRUE(w.Step([&] { return !w.Device().IsConnected(); }));
    }
    EXPECT_EQ(failures, 0);
}

TEST_F(OnlineEntryTest, AStoredAvatarIsPublishedAsAvatarUrl) {
    const std::string uid = w.Register("a@x.io");
    Platform::MetadataChange jpeg;
    jpeg.ContentType = "image/jpeg";
    // The picture is looked up under a path made from the user id. It must be stored before
    // connecting, and Result waits until the upload is done.
    w.t.backend->GetStorage().GetReference("uploads/" + uid + ".jpg").PutBytesAsync({0xFF, 0xD8, 0xFF}, jpeg).Result();
    Connect();
    const std::string url = Platform::PropertyOr<std::string>(w.Device().LocalPlayer().CustomProperties, "AvatarURL", {});
    // Only the end of the address is compared, because its start depends on the storage backend.
    EXPECT_TRUE(url.ends_with("uploads/" + uid + ".jpg")) << url;
    EXPECT_TRUE(AvatarAddress::IsTrusted(url));
}

TEST_F(OnlineEntryTest, ALostConnectionRaisesOneFailureAndItsOwnPopup) {
    w.Register("a@x.io");
    Connect();
    w.service.DropConnection(w.Device());
    ASSERT_TRUE(w.Step([&] { return failures > 0; }));
    // The extra frames give a second failure or popup time to appear; checking at once would miss
    // a repeat.
    w.t.world.StepFrames(5);
    EXPECT_EQ(failures, 1);
    EXPECT_EQ(w.PopupCount("The connection to the server was lost."), 1);
    EXPECT_FALSE(w.PopupShown("Remove this friend?"));

    // "Confirm" leaves the online window for the start screen, which ends online mode.
    for (BasePopupDialog* d : w.t.world.GetWorld().FindAllInScene<BasePopupDialog>()) {
        if (d->_title && d->_title->GetText() == "The connection to the server was lost.") {
            ASSERT_TRUE(d->YesButton.Button->Press());
        }
    }
    w.t.world.StepFrames(2);
    // Confirming closes the online window, returns to the start screen and ends online mode, so
    // the popup must be gone as well.
    EXPECT_FALSE(w.shell.Online.Window->GetSceneObject().ActiveSelf());
    EXPECT_TRUE(w.shell.StartScreen->GetSceneObject().ActiveSelf());
    EXPECT_FALSE(w.session->IsOnlineMode);
    EXPECT_EQ(w.PopupCount("The connection to the server was lost."), 0);
}

TEST_F(OnlineEntryTest, AConnectionThatNeverComesFailsAfterTheTimeOut) {
    w.Register("a@x.io");
    // The delay is set before the press, so the very first connection hangs and the time-out of
    // ServerStartup has to end it.
    w.Device().SetLatencyFrames(1000000);
    ASSERT_TRUE(PressStartScreenOnline());
    w.t.world.StepFrames(3);
    EXPECT_TRUE(w.shell.Loading->IsShown());
    // The limit lies five seconds beyond the time-out, so the failure must come from ServerStartup
    // and not from the wait running out.
    ASSERT_TRUE(w.Step([&] { return failures > 0; }, ServerStartup::ConnectTimeoutSeconds + 5));
    EXPECT_EQ(failures, 1);
    EXPECT_FALSE(w.shell.Loading->IsShown());
    EXPECT_TRUE(w.Step([&] { return w.PopupShown("The connection to the server was lost."); }));
}

TEST_F(OnlineEntryTest, ARefusedConnectRaisesOneFailure) {
    w.Register("a@x.io");
    // The refusal comes from the service while connecting, so ServerFailed must be raised once and
    // ServerStarted not at all.
    w.service.InjectConnectFailure(Platform::DisconnectCause::MaxCcuReached);
    ASSERT_TRUE(PressStartScreenOnline());
    ASSERT_TRUE(w.Step([&] { return failures > 0; }));
    w.t.world.StepFrames(5);
    EXPECT_EQ(failures, 1);
    EXPECT_EQ(starts, 0);
}

// ChangeView needs no sign-in or connection. True shows the spawn screen and hides both the lobby
// and the window's back button; false restores them. The two screens must not be active together.
TEST_F(OnlineEntryTest, ChangeViewSwapsTheScreensAndTheBackButton) {
    ServerWindowView* window = w.shell.Online.Window;
    window->ChangeView(true);
    EXPECT_TRUE(w.shell.Online.Spawn->GetSceneObject().ActiveSelf());
    EXPECT_FALSE(w.shell.Online.Lobby->GetSceneObject().ActiveSelf());
    EXPECT_FALSE(window->_backButton->GetSceneObject().ActiveSelf());
    window->ChangeView(false);
    EXPECT_FALSE(w.shell.Online.Spawn->GetSceneObject().ActiveSelf());
    EXPECT_TRUE(w.shell.Online.Lobby->GetSceneObject().ActiveSelf());
    EXPECT_TRUE(window->_backButton->GetSceneObject().ActiveSelf());
}

} // namespace
