/*
 * Checks the reputation board against profiles stored by up to twelve players. OpenBoard attaches
 * a view to one reader's backend, and the tests then change the stored profiles and step a few
 * frames, so the rows must follow the database without a reload. Names and points are read back
 * from the spawned rows in their order. The last test calls the parser of stored reputation values
 * directly, with no scene.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/ui/Text.h"
#include "online/ProfileRaitingView.h"
#include "tests/online/SocialTestWorld.h"

namespace {

using SocialTesting::Account;
using SocialTesting::SocialTestWorld;

struct Board {
    ProfileRaitingView* view = nullptr;
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (ReputationViewItem* row : view->_spawnedReputationItems) names.push_back(row->PlayerName()->GetText());
        return names;
    }
    std::vector<std::string> Points() const {
        std::vector<std::string> points;
        for (ReputationViewItem* row : view->_spawnedReputationItems) points.push_back(row->PlayerReputation()->GetText());
        return points;
    }
};

// The view is added to an inactive object and enabled after its backend and content are set. The
// frames stepped at the end let the first rows arrive before a test looks at them.
Board OpenBoard(SocialTestWorld& t, Account& reader) {
    Engine::SceneObject& go = t.world.CreateObject("ProfileRaitingView");
    go.SetActive(false);
    Board b;
    b.view = &go.AddComponent<ProfileRaitingView>();
    b.view->Backend = reader.backend.get();
    b.view->_content = &t.world.CreateObject("Content").GetTransform();
    go.SetActive(true);
    t.world.StepFrames(3);
    return b;
}

TEST(RatingBoard, TopTenByReputationWithTheOwnRowMarkedAndKeptCurrent) {
    SocialTestWorld t;
    std::vector<Account*> players;
    // P3 gets 1200, P5 gets 900 and the rest ten times their index. The order is therefore P3, P5,
    // P11 (110), P10 (100) and so on down to P4 (40) and P2 (20).
    for (int i = 0; i < 12; ++i) players.push_back(&t.AddPlayer("P" + std::to_string(i), i == 3 ? 1200 : i == 5 ? 900 : i * 10));
    Board board = OpenBoard(t, *players[5]);
    ASSERT_EQ(board.view->_spawnedReputationItems.size(), 10u);
    EXPECT_EQ(board.Names().front(), "P3");
    EXPECT_EQ(board.Points()[0], "1200");
    EXPECT_EQ(board.Points()[1], "900"); // numeric order, not text order
    EXPECT_EQ(board.Points()[2], "110");
    EXPECT_EQ(board.Names().back(), "P2"); // P0 and P1 are not among the ten best
    for (ReputationViewItem* row : board.view->_spawnedReputationItems)
        EXPECT_EQ(row->YouShown(), row->PlayerId() == players[5]->uid) << row->PlayerName()->GetText();
    // The order under the content is the display order.
    EXPECT_EQ(board.view->_spawnedReputationItems[0]->GetTransform().GetSiblingIndex(), 0);

    // A player climbing into the ten pushes the last one out; a change re-sorts.
    SocialTestWorld::WriteProfile(*players[0], 5000);
    // P0 enters at the top, so P2 with 20 drops out and P4 with 40 becomes the tenth.
    t.world.StepFrames(2);
    ASSERT_EQ(board.view->_spawnedReputationItems.size(), 10u);
    EXPECT_EQ(board.Names().front(), "P0");
    EXPECT_EQ(board.Names().back(), "P4");
    // 1000 puts P4 behind P0 (5000) and P3 (1200) but ahead of P5 (900), so it moves from the last
    // place to index 2.
    SocialTestWorld::WriteProfile(*players[4], 1000);
    t.world.StepFrames(2);
    EXPECT_EQ(board.Names()[2], "P4");

    // A removed player's row goes and the next best takes the place.
    players[0]->Db().Child("profiles").Child(players[0]->uid).RemoveValueAsync().Result();
    // Nine rows remain once P0 is gone, and P2 with 20 beats P1 with 10 for the free place.
    t.world.StepFrames(2);
    ASSERT_EQ(board.view->_spawnedReputationItems.size(), 10u);
    EXPECT_EQ(board.Names().front(), "P3");
    EXPECT_EQ(board.Names().back(), "P2");
    // Without an avatar the default is asked for, with the warning.
    EXPECT_TRUE(t.Logged("Error loading player avatar: "));
    EXPECT_TRUE(t.Logged(", setting default image."));
}

TEST(RatingBoard, NobodySignedInMarksNoRowAndNoDatabaseAddressShowsNothing) {
    SocialTestWorld t;
    Account& ana = t.AddPlayer("Ana", 10);
    // Signed out before the board opens: the row still loads from the stored profile, but there is
    // no own id to match it with.
    ana.backend->GetAuth().SignOut();
    Board board = OpenBoard(t, ana);
    ASSERT_EQ(board.view->_spawnedReputationItems.size(), 1u);
    EXPECT_FALSE(board.view->_spawnedReputationItems[0]->YouShown());

    Platform::AppOptions noDatabase;
    noDatabase.DatabaseUrl.clear();
    // Shares the store that holds Ana's profile, so the empty board comes from the missing address
    // and not from missing data.
    Platform::CloudBackend bare(*t.store, noDatabase);
    Engine::SceneObject& go = t.world.CreateObject("Board");
    go.SetActive(false);
    auto& view = go.AddComponent<ProfileRaitingView>();
    view.Backend = &bare;
    view._content = &t.world.CreateObject("Content").GetTransform();
    go.SetActive(true);
    t.world.StepFrames(3);
    EXPECT_TRUE(view._spawnedReputationItems.empty());
    EXPECT_TRUE(t.Logged("Fyrlo Database URL Not Found"));
}

TEST(RatingBoard, ReputationIsReadSafely) {
    struct Case {
        nlohmann::json value;
        std::optional<int> expected;
    };
    // Whole numbers and strings that are numbers from end to end are accepted, and values above
    // the int range are held at 2147483647. A string with trailing letters, an object or a boolean
    // gives no value instead of 0.
    const std::vector<Case> cases = {
        {1200, 1200},
        {"900", 900},
        {"99999999999", 2147483647},
        {5000000000LL, 2147483647},
        {-3, -3},
        {"12abc", std::nullopt},
        {"", std::nullopt},
        {nlohmann::json::object(), std::nullopt},
        {true, std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(ProfileRaitingView::ParseReputation(c.value), c.expected) << c.value.dump();
}

} // namespace
