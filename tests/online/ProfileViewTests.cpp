/*
 * Checks the name, level and short id that two profile headers show, for a signed-in player and
 * after a sign-out. Both tests build the view on an inactive object, fill in its labels and data,
 * and activate it last, so the view wakes with its references set. The first test drives the view
 * by hiding and showing it while the session's reputation changes. The second drives it through
 * the shared ServerStarted event.
 */
#include <gtest/gtest.h>

#include "core/GameSession.h"
#include "core/IPlayerDataController.h"
#include "core/data/SaveUserData.h"
#include "engine/ui/Text.h"
#include "online/ProfileView.h"
#include "tests/online/SocialTestWorld.h"
#include "ui/ServerStartup.h"

namespace {

using SocialTesting::Account;
using SocialTesting::SocialTestWorld;

class QuietController final : public IPlayerDataController {
public:
    void SaveLocally() override {}
    void TrySyncWithServer(bool) override {}
};

AwardItem Coin() { return AwardItem{}; }

// Makes the account's backend the default instance, which is how ProfileView reaches it here,
// since the test hands that view no backend.
struct SessionOver {
    SessionOver(SocialTestWorld& t, Account& a) {
        Platform::CloudBackend::SetDefaultInstance(a.backend.get());
        session = &t.world.CreateObject("GameSession").AddComponent<GameSession>();
        // The writer does nothing, so a save of the session leaves no trace outside the test.
        session->SetContainerSaveWriter([](const Server::SaveUserData&) {});
        record.Garage.Cars.resize(1);
        session->Init(record, controller);
    }
    // A SessionOver declared after the world is destroyed before it, so the default instance is
    // cleared while the account's backend still exists.
    ~SessionOver() { Platform::CloudBackend::SetDefaultInstance(nullptr); }
    Server::SaveUserData record;
    QuietController controller;
    GameSession* session = nullptr;
};

TEST(ProfileView, NameAndLevelFromTheReputationAndTheSessionsLevelWrittenAlsoForAGuest) {
    SocialTestWorld t;
    Account& ana = t.AddPlayer("Ana");
    SessionOver s(t, ana);
    PlayerReputationData table;
    table.ReputationDatas = {{{Coin()}, 100}, {{Coin()}, 300}, {{Coin()}, 600}};
    Engine::SceneObject& go = t.world.CreateObject("ProfileView");
    go.SetActive(false);
    auto& view = go.AddComponent<ProfileView>();
    view._playerReputationData = &table;
    view._userName = &t.world.CreateObject("Name").AddComponent<Engine::Text>();
    view._userLevel = &t.world.CreateObject("Level").AddComponent<Engine::Text>();
    struct Case {
        int points;
        int level;
        const char* label;
    };
    // Reaching a threshold counts: 100 points give level 1, shown one higher as Lvl2. 5000 points
    // pass the last threshold, 600, yet the level stops at 2, the last index of the table.
    for (const Case& c : std::vector<Case>{{0, 0, "Lvl1"}, {100, 1, "Lvl2"}, {5000, 2, "Lvl3"}}) {
        s.session->SetReputations(c.points);
        go.SetActive(true);
        t.world.StepFrames(2);
        EXPECT_EQ(view._userLevel->GetText(), c.label) << c.points;
        EXPECT_EQ(s.session->CurrentLevel, c.level) << c.points;
        EXPECT_EQ(view._userName->GetText(), "Ana");
        go.SetActive(false);
    }
    // No avatar uploaded: the default is asked for after the error line.
    EXPECT_TRUE(t.Logged("Error fetching user avatar: "));

    ana.backend->GetAuth().SignOut();
    // 150 lies between 100 and 300, so the level must drop from 2 to 1. No frame is stepped after
    // the activation, so both values have to be written at once.
    s.session->SetReputations(150);
    go.SetActive(true);
    EXPECT_EQ(view._userName->GetText(), "Guest");
    EXPECT_EQ(s.session->CurrentLevel, 1);
}

TEST(ServerProfileView, ShortIdAndDisplayNameOnEveryServerStart) {
    SocialTestWorld t;
    Account& ana = t.AddPlayer("Ana");
    Engine::SceneObject& go = t.world.CreateObject("ServerProfileView");
    go.SetActive(false);
    auto& header = go.AddComponent<ServerProfileView>();
    header.Backend = ana.backend.get();
    header.Client = ana.client.get();
    header._profileEmail = &t.world.CreateObject("Name").AddComponent<Engine::Text>();
    header._profileId = &t.world.CreateObject("Id").AddComponent<Engine::Text>();
    go.SetActive(true);
    ServerStartup::ServerStarted.Invoke();
    t.world.StepFrames(2);
    EXPECT_EQ(header._profileEmail->GetText(), "Ana");
    EXPECT_EQ(header._profileId->GetText(), "ID:" + ana.shortId);
    EXPECT_TRUE(t.Logged("[Server] Server started and now we load our user info"));
    EXPECT_TRUE(t.Logged("[Profile] Avatar URL not found in Nimbra properties"));

    // Hidden after a sign-out: it lets go of the event all the same.
    ana.backend->GetAuth().SignOut();
    go.SetActive(false);
    // The label is blanked by hand, so a listener still attached would show itself by filling it
    // again.
    header._profileId->SetText("");
    ServerStartup::ServerStarted.Invoke();
    t.world.StepFrames(2);
    EXPECT_EQ(header._profileId->GetText(), "");
}

} // namespace
