// The game's own multiplayer connection: a client of the default multiplayer service, which every
// other client of the run reaches too, connecting as the backend's signed-in player.
#include <gtest/gtest.h>

#include "core/OnlineServices.h"
#include "engine/io/Application.h"
#include "platform/backend/Auth.h"
#include "platform/backend/BackendStore.h"
#include "platform/backend/CloudBackend.h"
#include "platform/multiplayer/MultiplayerAuthority.h"
#include "platform/multiplayer/MultiplayerClient.h"
#include "tests/platform/multiplayer/MultiplayerTestRoom.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestWorld.h"

namespace {

using Platform::Testing::RecordingListener;

class OnlineServicesConnection : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Application::SetPersistentDataPath(folder.PersistentDataPath());
        Platform::CloudBackend::ResetDefaultInstance();
        OnlineServices::Reset();
        // As the program sets it: the player is who the backend says.
        Platform::MultiplayerAuthority::DefaultInstance().SetTokenVerifier([](const std::string& token) {
            return Platform::CloudBackend::DefaultInstance().Store().VerifyIdToken(token);
        });
        settings.AppVersion = "online-services-test";
    }
    void TearDown() override {
        OnlineServices::Reset();
        Platform::MultiplayerAuthority::DefaultInstance().SetTokenVerifier({});
        Platform::MultiplayerAuthority::ResetDefaultInstance();
        Platform::CloudBackend::ResetDefaultInstance();
    }
    static void Pump(Platform::MultiplayerClient& a, Platform::MultiplayerClient* b = nullptr) {
        for (int i = 0; i < 4; ++i) {
            a.Service();
            if (b) b->Service();
        }
    }
    static std::string SignUp(Platform::Auth& auth, const std::string& email) {
        auto task = auth.CreateUserWithEmailAndPasswordAsync(email, "secret1");
        EXPECT_TRUE(task.IsCompletedSuccessfully());
        return auth.CurrentUserId();
    }

    Engine::Testing::TempFolder folder;
    Engine::Testing::TestWorld world;
    Platform::AppSettings settings;
};

TEST_F(OnlineServicesConnection, TheDeviceConnectsOnTheSharedServiceAsTheSignedInPlayerOfEachConnect) {
    Platform::MultiplayerClient& device = OnlineServices::Multiplayer();
    EXPECT_EQ(&OnlineServices::Authority(), &Platform::MultiplayerAuthority::DefaultInstance());
    RecordingListener heard;
    device.AddCallbackTarget(&heard);
    // Whatever the client claims, without a signed-in player it is not let in.
    device.SetUserId("someone-else");
    device.ConnectUsingSettings(settings);
    Pump(device);
    ASSERT_FALSE(heard.lines.empty());
    EXPECT_EQ(heard.lines.front(), "disconnected InvalidAuthentication");

    Platform::CloudBackend& backend = Platform::CloudBackend::DefaultInstance();
    const std::string ann = SignUp(backend.GetAuth(), "ann@example.com");
    device.ConnectUsingSettings(settings);
    Pump(device);
    ASSERT_TRUE(device.IsConnectedAndReady());
    EXPECT_EQ(device.UserId(), ann);
    ASSERT_TRUE(device.CreateRoom("meet", {}));
    Pump(device);
    ASSERT_TRUE(device.InRoom());

    // Another player of the run, with an account of its own over the same store, meets the device
    // in its room: one service for both, and each known by its verified id.
    Platform::CloudBackend other(backend.Store());
    const std::string bob = SignUp(other.GetAuth(), "bob@example.com");
    Platform::MultiplayerClient guest(OnlineServices::Authority());
    guest.SetAuthToken(other.GetAuth().CurrentIdToken());
    guest.ConnectUsingSettings(settings);
    Pump(guest, &device);
    ASSERT_TRUE(guest.JoinRoom("meet"));
    Pump(guest, &device);
    ASSERT_TRUE(guest.InRoom());
    std::vector<std::string> ids;
    for (const auto& [actor, player] : guest.CurrentRoom()->Players) ids.push_back(player.UserId);
    EXPECT_EQ(ids, (std::vector<std::string>{ann, bob}));

    // A sign-in change: the next connect carries the new player's token.
    guest.Disconnect();
    device.Disconnect();
    Pump(device, &guest);
    backend.GetAuth().SignOut();
    const std::string cleo = SignUp(backend.GetAuth(), "cleo@example.com");
    device.ConnectUsingSettings(settings);
    Pump(device);
    ASSERT_TRUE(device.IsConnectedAndReady());
    EXPECT_EQ(device.UserId(), cleo);
    device.RemoveCallbackTarget(&heard);
}

} // namespace
