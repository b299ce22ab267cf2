/*
 * Plays rewarded adverts through the shop facade against a scripted ad network, with frames and
 * clock moved by hand. Loads and answers are scripted before Start, because the first load already
 * happens during start-up. Watching tests then read the outcome from coins, lock states, events
 * and the log. The day tests call the chain's reset methods directly and move the clock, with the
 * reset days kept in Preferences.
 */
#include <gtest/gtest.h>

#include "engine/io/Preferences.h"
#include "tests/meta/ShopFixture.h"

using namespace ShopTesting;
using Engine::LogType;
using Platform::AdKind;

namespace {

class Adverts : public ShopWorld {
protected:
    // Watches `item` to the end of the show; the awaited result.
    bool Watch(const ShopItemData& item) {
        // The show must finish within these five frames; a slower one fails the expectation here.
        auto t = facade->ShowRewardedAdAsync(item);
        world.StepFrames(5);
        EXPECT_TRUE(t.IsCompleted());
        // The short-circuit keeps Result from being read on an unfinished task.
        return t.IsCompleted() && t.Result();
    }
    // Leaves item 0 open and the later ones locked, the state from which the watching tests count.
    void OpenChain() { facade->ResetAllRewardItems(catalogue.RewardItem); }
};

} // namespace

TEST_F(Adverts, AWatchedAdvertPaysItsRewardAndOpensTheNextItemOfTheChain) {
    Start();
    OpenChain();
    EXPECT_TRUE(Watch(catalogue.RewardItem[0]));
    // 600 is the starting 100 plus the item's 500.
    EXPECT_EQ(session->Coins(), 600);
    // True means locked: the watched item closes behind the player as the next one opens.
    EXPECT_TRUE(facade->GetRewardItemLockState(0));
    EXPECT_FALSE(facade->GetRewardItemLockState(1));
    EXPECT_EQ(facade->ActiveRewardItemIndex(), 1);
    EXPECT_TRUE(HasDesign("ads:started:rewarded"));
    EXPECT_TRUE(HasDesign("ads:rewarded:success:Ad coins"));
    EXPECT_EQ(applied, std::vector<std::string>{"Ad coins"});
    // A fresh advert is loaded after the close.
    EXPECT_TRUE(facade->IsAdReady(AdType::Rewarded));
}

TEST_F(Adverts, AShowWithoutRewardEndsWithFalseAndTellsTheFacadeWhy) {
    struct Case {
        Platform::AdShowOutcome outcome;
        MonetizationEventType event;
        const char* design;
    };
    const Case cases[] = {
        {Platform::AdShowOutcome::Skipped, MonetizationEventType::AdCompleted, "ads:rewarded:skipped"},
        {Platform::AdShowOutcome::Failed, MonetizationEventType::AdFailed, "ads:failed:rewarded"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.design);
        // Scripted outcomes are used up in order, one per show, so this loop and the watching loop
        // must walk the same table.
        ads.ScriptShow(AdKind::Rewarded, c.outcome);
    }
    Start();
    OpenChain();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.design);
        // Without this, back() could still return an event of the previous case.
        events.clear();
        EXPECT_FALSE(Watch(catalogue.RewardItem[0]));
        EXPECT_EQ(session->Coins(), 100);
        ASSERT_FALSE(events.empty());
        // A skipped advert still arrives as AdCompleted, so a listener has to look at Success and
        // not at the type alone.
        EXPECT_EQ(events.back().Type, c.event);
        EXPECT_FALSE(events.back().Success);
        EXPECT_TRUE(HasDesign(c.design));
        EXPECT_FALSE(facade->GetRewardItemLockState(0)); // the chain did not move
        world.StepFrames(3); // the next advert loads
    }
}

TEST_F(Adverts, ALockedItemCannotBeWatchedAndAnItemOutsideTheChainLeavesItAlone) {
    Start();
    OpenChain();
    EXPECT_FALSE(Watch(catalogue.RewardItem[1]));
    EXPECT_TRUE(world.Log().Has("[MonetizationSystem] Reward item 1 is locked"));
    EXPECT_EQ(ads.ShowCount(AdKind::Rewarded), 0);

    ShopItemData plain = catalogue.CoinsItem[0]; // rewarded, but no step of the chain
    // An amount of its own makes the payment recognisable: 100 + 7 = 107. The item is a copy, so
    // the catalogue keeps its value.
    plain.Amount = 7;
    EXPECT_TRUE(Watch(plain));
    EXPECT_EQ(session->Coins(), 107);
    EXPECT_EQ(facade->ActiveRewardItemIndex(), 0);
    EXPECT_FALSE(facade->GetRewardItemLockState(0));
}

TEST_F(Adverts, FailedLoadsAreRetriedWithAGrowingPause) {
    // Two failures are scripted; the third load has no script and succeeds.
    ads.ScriptLoad(AdKind::Rewarded, Platform::AdLoadOutcome::Fails);
    ads.ScriptLoad(AdKind::Rewarded, Platform::AdLoadOutcome::Fails);
    Start();
    EXPECT_FALSE(facade->IsAdReady(AdType::Rewarded));
    EXPECT_TRUE(world.Log().Has(LogType::Error, "[AdwellService] Rewarded ad failed to load: No fill"));
    world.StepSeconds(2.5); // first retry after 2 s fails again
    EXPECT_EQ(ads.LoadCount(AdKind::Rewarded), 2);
    EXPECT_FALSE(facade->IsAdReady(AdType::Rewarded));
    world.StepSeconds(2.0); // the second waits 4 s
    // 4.5 s have passed since Start. A constant 2 s pause would have brought the third load at
    // about 4 s; with 2 s and then 4 s it comes at about 6 s.
    EXPECT_EQ(ads.LoadCount(AdKind::Rewarded), 2);
    world.StepSeconds(1.5);
    EXPECT_EQ(ads.LoadCount(AdKind::Rewarded), 3);
    EXPECT_TRUE(facade->IsAdReady(AdType::Rewarded));
}

TEST_F(Adverts, ANetworkReadyAfterTheWaitStillLoadsItsAdverts) {
    // Has to precede Start, which already asks the network to initialize.
    ads.SetInitializeAnswers(false);
    Start();
    world.StepSeconds(11.0);
    EXPECT_FALSE(adwell->IsInitialized());
    EXPECT_EQ(facade->GetInitializationStatus(), "MonetizationSystem: True, PurchaseService: True, AdService: False");
    ads.CompleteInitialization();
    world.StepFrames(3);
    EXPECT_TRUE(adwell->IsInitialized());
    EXPECT_TRUE(facade->IsAdReady(AdType::Rewarded));
    EXPECT_TRUE(facade->IsAdReady(AdType::Interstitial));
    // Start-up loads rewarded and interstitial adverts, but makes no banner ready.
    EXPECT_FALSE(facade->IsAdReady(AdType::Banner));
}

TEST_F(Adverts, TheNetworkIsStartedWithThePlayersConsentOrNonPersonalised) {
    Create();
    world.StepSeconds(1.0);
    ASSERT_TRUE(ads.Consent().has_value());
    EXPECT_FALSE(ads.Consent()->PersonalizedAds);

    Platform::EmbeddedAdNetwork other;
    auto& service = world.CreateObject("AdwellSystem").AddComponent<AdwellService>();
    service.Constructor(&other);
    // Set before InitializeAsync, which hands the consent to the network as it starts.
    service._consent = Platform::AdConsent{true, false};
    auto t = service.InitializeAsync();
    world.StepSeconds(0.5);
    EXPECT_TRUE(t.Result());
    EXPECT_TRUE(other.Consent()->PersonalizedAds);
    // The service points at `other`, a local of this test, so it is destroyed while that network
    // still exists.
    Engine::Object::DestroyImmediate(&service.GetSceneObject());
}

// --- the chain's days: 2024-03-06 10:00 UTC is 15:00 local (+05:00) ---

TEST_F(Adverts, TheChainStartsOpenAndRelocksAtLocalMidnightNotBefore) {
    Create();
    const auto& list = catalogue.RewardItem;
    EXPECT_FALSE(facade->GetRewardItemLockState(0));
    EXPECT_TRUE(facade->GetRewardItemLockState(1));
    int resets = 0;
    facade->OnRewardItemsReset.AddListener([&] { ++resets; });
    EXPECT_TRUE(facade->IsRewardResetNeeded());
    // Each of the two calls raises the event, so the first does not use up the second's reset: 2
    // now, 4 after the next midnight.
    facade->TryAutoResetRewardItems(list);
    facade->ResetAllRewardItemsIfNeeded(list);
    EXPECT_EQ(resets, 2);
    facade->UnlockNextRewardItem(list, 0);
    facade->UnlockNextRewardItem(list, 1);
    facade->UnlockNextRewardItem(list, 2);
    // -1 means that no step is open: all three have been passed.
    EXPECT_EQ(facade->ActiveRewardItemIndex(), -1);
    EXPECT_EQ(Engine::Preferences::GetString("rewarditem_reset_date"), "2024-03-06");

    struct Step {
        const char* name;
        Engine::TimeSpan advance;
        bool due;
    };
    // The steps add up: 15:00 + 8 h 59 min = 23:59, and one minute more is midnight. UTC is then
    // 19:00 on the same day, so comparing UTC dates would miss the reset.
    const Step steps[] = {
        {"23:59 local", Engine::TimeSpan::FromMinutes(8 * 60 + 59), false},
        {"00:00 local next day", Engine::TimeSpan::FromMinutes(1), true},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.name);
        clock.Advance(s.advance);
        EXPECT_EQ(facade->IsRewardResetNeeded(), s.due);
        EXPECT_EQ(facade->ShouldResetAdsItem(list[0]), s.due);
    }
    facade->TryAutoResetRewardItems(list);
    facade->ResetAllRewardItemsIfNeeded(list);
    EXPECT_EQ(facade->ActiveRewardItemIndex(), 0);
    EXPECT_FALSE(facade->GetRewardItemLockState(0));
    EXPECT_TRUE(facade->GetRewardItemLockState(2));
    EXPECT_EQ(resets, 4);
}

TEST_F(Adverts, AClockSetBackMakesNoResetDueUntilTheStoredDayHasPassed) {
    Create();
    const auto& list = catalogue.RewardItem;
    facade->TryAutoResetRewardItems(list);
    facade->ResetAllRewardItemsIfNeeded(list);
    clock.Advance(Engine::TimeSpan::FromDays(-3));
    // Today is now 03-03 and the stored day 03-06. A reset needs a later day, not merely a
    // different one; four days on, 03-07 qualifies.
    EXPECT_FALSE(facade->IsRewardResetNeeded());
    EXPECT_FALSE(facade->ShouldResetAdsItem(list[0]));
    clock.Advance(Engine::TimeSpan::FromDays(4));
    EXPECT_TRUE(facade->IsRewardResetNeeded());
}

TEST_F(Adverts, UnreadableStoredDaysCountAsDue) {
    Create();
    // Stored days are written as year-month-day. One that cannot be parsed counts as due, so a
    // damaged value cannot hold the chain locked.
    Engine::Preferences::SetString("rewarditem_reset_date", "06.03.2024");
    Engine::Preferences::SetString("rewarditem_0_date", "garbage");
    EXPECT_TRUE(facade->IsRewardResetNeeded());
    EXPECT_TRUE(facade->ShouldResetAdsItem(catalogue.RewardItem[0]));
}
