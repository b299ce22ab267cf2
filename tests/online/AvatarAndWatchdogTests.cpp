// Avatars of other players are fetched only from the avatar storage and within the caps; the
// in-room watchdog tells a player without internet and offers to check again or leave.
#include <gtest/gtest.h>

#include "engine/format/Jpeg.h"
#include "engine/io/Application.h"
#include "engine/io/Files.h"
#include "online/InRoomInternetChecker.h"
#include "online/InRoomView.h"
#include "online/MainRoomItemView.h"
#include "tests/online/OnlineTestWorld.h"
#include "ui/BasePopUpItem.h"
#include "ui/ImageDownload.h"
#include "ui/LoadingScreen.h"
#include "ui/TextureImage.h"

namespace {

using OnlineTesting::OnlineTestWorld;

TEST(AvatarAddress, OnlyAvatarObjectsOfTheLearntStorageAddress) {
    AvatarAddress::Reset();
    EXPECT_FALSE(AvatarAddress::IsTrusted("file:///store/objects/uploads/u1.jpg")); // nothing learnt yet
    AvatarAddress::Learn("file:///store/objects/uploads/me.jpg", "uploads/me.jpg");
    struct Case {
        const char* url;
        bool trusted;
    } cases[] = {
        {"file:///store/objects/uploads/u1.jpg", true},
        {"file:///store/objects/i_avatar.jpg", true},
        {"file:///store/objects/uploads/DefaultImage.jpeg", true},
        {"file:///store/objects/uploads/../../secret.jpg", false},
        {"file:///store/objects/uploads/a%2F..%2Fb.jpg", false},
        {"file:///store/objects/skins/u1.png", false},
        {"file:///elsewhere/uploads/u1.jpg", false},
        {"https://tracker.example/uploads/u1.jpg", false},
        {"", false},
    };
    for (const Case& c : cases) EXPECT_EQ(AvatarAddress::IsTrusted(c.url), c.trusted) << c.url;
    // The learnt address is static state and would otherwise carry over into later tests of the
    // same process.
    AvatarAddress::Reset();
}

// Each test gets an open garage and one player row, with the temp folder learnt as the avatar
// storage, so that files written by Store count as avatar objects.
class PeerAvatarTest : public ::testing::Test {
protected:
    void SetUp() override {
        w.OpenGarage();
        templ = &w.t.world.CreateObject("Row").AddComponent<RoomPlayerItemView>();
        templ->_playerAvatar = &w.t.world.CreateObject("Avatar").AddComponent<TextureImage>();
        // Hidden at first, because the picture's object becoming active is the sign by which the
        // tests see that an avatar has arrived.
        templ->_playerAvatar->GetSceneObject().SetActive(false);
        AvatarAddress::Learn("file://" + w.t.temp.File("objects/uploads/me.jpg"), "uploads/me.jpg");
    }
    // Returns the file as an address under the same front part that SetUp has learnt; any other
    // folder would make the row refuse it.
    std::string Store(const std::string& name, const std::vector<uint8_t>& bytes) {
        const std::string path = w.t.temp.File("objects/uploads/" + name);
        Engine::Files::CreateDirectory(Engine::Files::GetDirectoryName(path));
        Engine::Files::WriteAllBytes(path, bytes);
        return "file://" + path;
    }
    // The avatar address travels as the player's custom property "AvatarURL", which SetInfo reads
    // from the player it is given.
    Platform::Player Peer(const std::string& url) {
        Platform::Player p;
        p.ActorNumber = 2;
        p.NickName = "Peer";
        p.CustomProperties["AvatarURL"] = url;
        return p;
    }
    OnlineTestWorld w;
    RoomPlayerItemView* templ = nullptr;
};

TEST_F(PeerAvatarTest, ARowShowsAStoredAvatarAndFetchesNothingElse) {
    std::vector<uint8_t> grey(32 * 32 * 4, 120);
    const std::string good = Store("peer.jpg", Engine::Jpeg::Encode(32, 32, grey, 80));
    templ->SetInfo(Peer(good));
    // The fetch runs over several frames, so the test steps until the picture shows instead of
    // checking right after SetInfo.
    ASSERT_TRUE(w.Step([&] { return templ->_playerAvatar->GetSceneObject().ActiveSelf(); }));
    EXPECT_EQ(templ->_playerAvatar->Texture->Width(), 32);

    // Counted after the good fetch: neither refused address below may add a request to this
    // number.
    const std::size_t asked = w.web.RequestedUrls().size();
    // The first avatar left the object active, so it is hidden again to make the last check mean
    // something.
    templ->_playerAvatar->GetSceneObject().SetActive(false);
    templ->SetInfo(Peer("https://tracker.example/uploads/peer.jpg"));
    templ->SetInfo(Peer("file:///etc/passwd"));
    w.t.world.StepFrames(3);
    EXPECT_EQ(w.web.RequestedUrls().size(), asked);
    EXPECT_FALSE(templ->_playerAvatar->GetSceneObject().ActiveSelf());
}

TEST_F(PeerAvatarTest, PicturesAboveTheCapsAreRefused) {
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
    } cases[] = {
        {"huge.jpg", std::vector<uint8_t>(AvatarAddress::MaxBytes + 1, 0xFF)},
        {"wide.jpg", Engine::Jpeg::Encode(AvatarAddress::MaxPixels + 1, 2,
                                          std::vector<uint8_t>((AvatarAddress::MaxPixels + 1) * 2 * 4, 50), 50)},
    };
    // Each picture lies just past one cap: one byte more than MaxBytes, or one pixel wider than
    // MaxPixels.
    for (const Case& c : cases) {
        auto fetch = ImageDownload::FetchAsync(Store(c.name, c.bytes));
        ASSERT_TRUE(w.Step([&] { return fetch.IsCompleted(); }));
        // A refusal is an ordinary completed result, with a null texture and an error text.
        const ImageDownload::Result result = fetch.Result();
        EXPECT_EQ(result.Texture, nullptr) << c.name;
        EXPECT_FALSE(result.Error.empty()) << c.name;
    }
}

TEST(Watchdog, ADisconnectionWithoutInternetOffersToCheckAgainOrLeave) {
    OnlineTestWorld w;
    w.OpenGarage();
    InRoomInternetChecker* watchdog = w.shell.Online.Watchdog;
    ASSERT_NE(watchdog, nullptr);
    w.Device().ConnectUsingSettings({});
    ASSERT_TRUE(w.Step([&] { return w.Device().IsConnectedAndReady(); }));

    // With internet the loss is only logged.
    w.service.DropConnection(w.Device());
    ASSERT_TRUE(w.Step([&] { return !w.Device().IsConnected(); }));
    // A few more frames give a popup time to appear before its absence is checked.
    w.t.world.StepFrames(3);
    EXPECT_FALSE(w.PopupShown("No internet connection."));

    w.Device().ConnectUsingSettings({});
    ASSERT_TRUE(w.Step([&] { return w.Device().IsConnectedAndReady(); }));
    // Set before the drop, so that the check made on the disconnection already finds no network.
    Engine::Application::SetInternetReachability(Engine::NetworkReachability::NotReachable);
    w.service.DropConnection(w.Device());
    ASSERT_TRUE(w.Step([&] { return w.Logged("ui:server:internet:open_disconnect_popup"); }));
    ASSERT_TRUE(w.Step([&] { return Engine::Object::FindInScene<BasePopUpItem>() != nullptr; }));

    // "Repeat" without internet: a second popup after the second's check.
    watchdog->Checker().Forget();
    w.t.world.StepFrame();
    EXPECT_TRUE(w.shell.Loading->IsShown());
    // The loading screen covers the one-second check; 1.1 seconds lie just past its end.
    w.t.world.StepSeconds(1.1);
    EXPECT_FALSE(w.shell.Loading->IsShown());
    EXPECT_TRUE(w.Logged("[Wi-Fi] No Internet Connection!"));
    // Nobody has closed the first popup, so the repeated check adds a second one to the scene.
    EXPECT_GE(w.t.world.GetWorld().FindAllInScene<BasePopUpItem>().size(), 2u);
    // Reachability is process-wide, so it is put back for the tests that follow.
    Engine::Application::SetInternetReachability(Engine::NetworkReachability::ViaLocalArea);
}

} // namespace
