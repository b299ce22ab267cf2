/*
 * Checks reputation rewards from the id and level rules up to the window where a player claims
 * them. The fixture joins a GameSession, a popup system and the overlay to one short reward table
 * and one save record, with no files or server behind them. Open sets the reputation and shows the
 * statistics window; a click on a tile then raises a reward popup, and its yes button puts coins
 * into the session and the award's id into the record. The table and the session must be in place
 * before the window opens, since rows and states are worked out from them. A last test follows the
 * fans bar on its own.
 */
#include <gtest/gtest.h>

#include "core/GameSession.h"
#include "core/IPlayerDataController.h"
#include "core/ReputationRewardService.h"
#include "core/catalog/PopupData.h"
#include "core/data/SaveUserData.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/tasks/Task.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "meta/tasks/TaskSystem.h"
#include "tests/support/TestWorld.h"
#include "ui/BasePopUpItem.h"
#include "ui/MainSettingSystem.h"
#include "ui/PopupSystem.h"
#include "ui/ProfileFansView.h"
#include "ui/ReputationWindowView.h"
#include "ui/SidePanelManager.h"
#include "ui/StatisticsWindowView.h"
#include "ui/shell/OverlayShellBuilder.h"
#include "ui/shell/PopupShellBuilder.h"

namespace {

// Given to the session in place of the real controller. It counts local saves, so a test can tell
// how many one action caused, and it ignores requests to sync.
class CountingController final : public IPlayerDataController {
public:
    int saves = 0;
    void SaveLocally() override { ++saves; }
    void TrySyncWithServer(bool) override {}
};

AwardItem Award(AwardType type, int value) {
    AwardItem a;
    a.AwardType = type;
    a.AwardValue = value;
    return a;
}

// Levels of 100 (two equal coin awards), 300 (gems) and 600 (a car).
PlayerReputationData ShortTable() {
    // Each row holds its awards and the reputation that reaches it. An award id is the row number,
    // counted from 1, times 1000 plus the award's position, so this table yields 1000, 1001, 2000,
    // 2001 and 3000.
    PlayerReputationData table;
    table.ReputationDatas.push_back({{Award(AwardType::Coin, 1000), Award(AwardType::Coin, 1000)}, 100});
    table.ReputationDatas.push_back({{Award(AwardType::Gem, 10), Award(AwardType::Gem, 5)}, 300});
    table.ReputationDatas.push_back({{Award(AwardType::Car, 0)}, 600});
    return table;
}

class ReputationWindowTest : public ::testing::Test {
protected:
    ReputationWindowTest() {
        session = &world.CreateObject("GameSession").AddComponent<GameSession>();
        session->SetContainerSaveWriter([](const Server::SaveUserData&) {});
        // Coins and gems start at zero so that the totals checked later are the grants alone. The
        // record must be filled before Init hands it to the session.
        record.Currency.Coins = 0;
        record.Currency.Gems = 0;
        record.Garage.Cars.resize(1);
        session->Init(record, controller);
        tasks = &world.CreateObject("TaskSystem").AddComponent<TaskSystem>();
        popupData.PopupDefinitions.push_back({"Reward", PopupType::Reward, {"PopupTexts", "Reward"}});
        popups = &PopupShellBuilder::Build(world.GetWorld().ActiveScene(), &popupData);
        // Returns the entry key itself as an already completed task, so popup titles need no
        // localization tables and no waiting.
        popups->_titleLoader = [](const LocalizedTextReference& ref) {
            return Engine::Task<std::string>::FromResult(ref.TableEntryReference);
        };
        overlay = &OverlayShellBuilder::Fill(world.CreateObject(OverlayShellBuilder::RootName));
        overlay->GetSceneObject().SetActive(true);
        window = Engine::Object::FindInScene<ReputationWindowView>(true);
        // Set while the window is still unopened, so the first opening already builds its rows
        // from the short table.
        window->_playerReputationData = &table;
        world.StepFrame();
    }

    // As the player opens it: the statistics window, whose first tab is the reputation panel.
    void Open(int reputation) {
        session->SetReputations(reputation);
        overlay->OpenWindow<StatisticsWindowView>();
        world.StepFrames(2);
        // The preview selection happens only after SelectDelaySeconds, so the clock is moved just
        // past it. Without this wait no tile would be selected yet.
        world.StepSeconds(ReputationWindowView::SelectDelaySeconds + 0.05);
    }
    // Gives null for an id without a tile, and the tests use the result directly, so they may pass
    // only ids that the table produces.
    ReputationAwardItem* Tile(int id) {
        for (ReputationAwardItem* t : window->Tiles())
            if (t->UniqueId() == id) return t;
        return nullptr;
    }
    std::vector<BasePopUpItem*> OpenPopups() {
        std::vector<BasePopUpItem*> found;
        // Destroyed or hidden popups are left out, so the count is of popups the player could
        // press now.
        for (BasePopUpItem* p : world.GetWorld().FindAllInScene<BasePopUpItem>(false))
            if (!p->GetSceneObject().IsDestroyed() && p->GetSceneObject().ActiveInHierarchy()) found.push_back(p);
        return found;
    }
    bool Logged(const std::string& text) {
        for (const auto& line : world.Log().Entries())
            if (line.message.find(text) != std::string::npos) return true;
        return false;
    }
    // Reads the record given to Init, not the session, so a claim shows up here only if the
    // session writes it into that same record.
    const std::vector<int> Claimed() const {
        return record.ReputationAward.ClaimedReputationRewardIds.Items();
    }

    Engine::Testing::TestWorld world;
    PlayerReputationData table = ShortTable();
    Server::SaveUserData record;
    CountingController controller;
    PopupData popupData;
    GameSession* session = nullptr;
    TaskSystem* tasks = nullptr;
    PopupSystem* popups = nullptr;
    MainSettingSystem* overlay = nullptr;
    ReputationWindowView* window = nullptr;
};

TEST(ReputationRules, AwardIdsAndTheLevelOfAReputation) {
    EXPECT_EQ(ReputationRewardService::AwardId(1, 0), 1000);
    EXPECT_EQ(ReputationRewardService::AwardId(2, 1), 2001);
    const PlayerReputationData table = ShortTable();
    // The level is the index of the row being worked towards. A threshold counts as reached at its
    // exact value, so 99 gives 0 and 100 gives 1. The result stops at the last row: 5000 is past
    // 600 yet gives 2, the last index of three.
    const std::vector<std::pair<int, int>> levels = {{0, 0}, {99, 0}, {100, 1}, {299, 1}, {300, 2}, {5000, 2}};
    for (auto [points, level] : levels) EXPECT_EQ(ReputationRewardService::LevelOf(table, points), level) << points;
}

TEST(ReputationRules, FansBarFillsToTheShareOfTheMostReputation) {
    // 250000 filling a quarter puts the full bar at 1000000; twice that amount is held at 1
    // instead of overfilling.
    EXPECT_FLOAT_EQ(ProfileFansView::TargetFill(250000), 0.25f);
    EXPECT_FLOAT_EQ(ProfileFansView::TargetFill(2000000), 1.0f);
    EXPECT_FLOAT_EQ(ProfileFansView::TargetFill(0), 0.0f);
}

TEST_F(ReputationWindowTest, RowsLabelsAndStatesFollowTheReputation) {
    Open(150);
    ASSERT_EQ(window->Containers().size(), 3u);
    // 150 points pass 100 but not 300, so the level index is 1. The label shows the index plus
    // one, and the target is the threshold of row 1, which is 300.
    EXPECT_EQ(window->_levelLabel->GetText(), "Lvl 2");
    EXPECT_EQ(window->_reputationLabel->GetText(), "150/300");
    EXPECT_STREQ(window->Containers()[0]->Look(), "disabled");
    EXPECT_STREQ(window->Containers()[1]->Look(), "current");
    EXPECT_STREQ(window->Containers()[2]->Look(), "next");
    EXPECT_EQ(Tile(1000)->State(), AwardState::Claimable); // reached: a click claims it
    EXPECT_EQ(Tile(2000)->State(), AwardState::Inactive);
    EXPECT_EQ(Tile(3000)->_titleLabel->GetText(), "Car");
    // The first award not reached yet is previewed.
    EXPECT_TRUE(Tile(2000)->Selected());
    EXPECT_EQ(window->_titleAwardLabel->GetText(), "Gem");
}

TEST_F(ReputationWindowTest, ClaimGrantsOnTheRewardPopupAndEqualAwardsAreClaimedOneByOne) {
    Open(150);
    // A popup closed without taking the reward leaves the award to claim.
    Tile(1000)->_button->OnClick().Invoke();
    world.StepFrames(2);
    ASSERT_EQ(OpenPopups().size(), 1u);
    Engine::Object::Destroy(&OpenPopups()[0]->GetSceneObject());
    world.StepFrames(2);
    EXPECT_TRUE(Claimed().empty());
    EXPECT_EQ(session->Coins(), 0);

    Tile(1000)->_button->OnClick().Invoke();
    world.StepFrames(2);
    ASSERT_EQ(OpenPopups().size(), 1u);
    // The popup carries only the award that was clicked, although its level holds two equal ones.
    EXPECT_EQ(OpenPopups()[0]->Items.size(), 1u);
    // Taken after the popup is up, so that only saves caused by the yes button are counted.
    const int savesBefore = controller.saves;
    ASSERT_TRUE(OpenPopups()[0]->YesButton.Button->Press());
    world.StepFrames(2);
    EXPECT_EQ(session->Coins(), 1000);
    EXPECT_EQ(Claimed(), std::vector<int>{1000});
    EXPECT_EQ(controller.saves, savesBefore + 1); // the grant and the mark in one save
    EXPECT_EQ(Tile(1000)->State(), AwardState::Claimed);
    EXPECT_FALSE(Tile(1000)->Usable());

    // Its twin of equal type and value is an award of its own.
    Tile(1001)->_button->OnClick().Invoke();
    world.StepFrames(2);
    ASSERT_EQ(OpenPopups().size(), 1u);
    ASSERT_TRUE(OpenPopups()[0]->YesButton.Button->Press());
    world.StepFrames(2);
    EXPECT_EQ(session->Coins(), 2000);
    EXPECT_EQ(Claimed(), (std::vector<int>{1000, 1001}));

    // Claimed once: a second click grants nothing; an unreached level refuses.
    Tile(1000)->OnButtonClick();
    // The claimed tile is no longer usable, so its handler is called directly; the refusal has to
    // come from the handler itself. The message says that the award was already received.
    EXPECT_TRUE(Logged("[Reputation] Уже получено."));
    Tile(2000)->OnButtonClick();
    // This message says that there is not enough reputation: row 2 needs 300 and the player has
    // 150.
    EXPECT_TRUE(Logged("[Reputation] Недостаточно репутации."));
    world.StepFrames(2);
    EXPECT_TRUE(OpenPopups().empty());
    EXPECT_EQ(session->Coins(), 2000);
    EXPECT_EQ(session->Gems(), 0);
}

TEST_F(ReputationWindowTest, FansBarStartsEmptyAndFillsOverItsTime) {
    session->SetReputations(250000);
    Engine::SceneObject& go = world.CreateObject("ProfileFansView");
    // The object is inactive while the component is added, so the image can be assigned before
    // activation starts the fill. The image is preset to full, so reading 0 afterwards proves that
    // activation emptied it.
    go.SetActive(false);
    auto& fans = go.AddComponent<ProfileFansView>();
    fans._progressImage = &world.CreateObject("Progress").AddComponent<Engine::Image>();
    fans._progressImage->SetFillAmount(1.0f);
    go.SetActive(true);
    EXPECT_FLOAT_EQ(fans._progressImage->FillAmount(), 0.0f);
    world.StepSeconds(ProfileFansView::FillSeconds + 0.1);
    EXPECT_FLOAT_EQ(fans._progressImage->FillAmount(), 0.25f);
}

} // namespace
