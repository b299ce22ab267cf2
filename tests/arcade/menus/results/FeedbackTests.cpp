// The race-end feedbacks: time-trial place and coins, the gifts and their reminders, the podium
// and interface switches, and the small race-end components.
#include <gtest/gtest.h>

#include "arcade/menus/core/LoadingCanvas.h"
#include "arcade/menus/core/Pause.h"
#include "arcade/menus/results/RaceEndPages.h"
#include "arcade/menus/results/RewardFeedback.h"
#include "arcade/vehicles/car/RaceLinks.h"
#include "engine/input/InputSource.h"
#include "engine/core/MethodRegistry.h"
#include "engine/render/AudioSource.h"
#include "tests/arcade/menus/results/ResultFixture.h"

namespace Arcade::Testing {
namespace {

// A one-car race in mode 1 with a feedback page. Gifts are created below pivot, so its child count
// tells how many are alive, and the badge starts hidden so that a test can see the feedback turn
// it on.
struct FeedbackScene : RaceScene {
    Engine::SceneObject& page = Object("TimeTrialPage");
    Engine::SceneObject& pivot = Object("Gifts", &page);
    RewardFeedback& feedback = page.AddComponent<RewardFeedback>();
    Engine::SceneObject& badge = Object("BestBadge", &page);

    FeedbackScene() : RaceScene(1, 1) {
        feedback.objPivotInstantiatePos = Engine::Ref<Engine::SceneObject>(&pivot);
        feedback.objBestScore = Engine::Ref<Engine::SceneObject>(&badge);
        badge.SetActive(false);
        world.StepFrame();
    }
    // A gift template with its behaviour, kept hidden.
    template <typename Gift>
    Gift& Template(const std::string& name) {
        // Frame is child 0 and Label child 1, an order the tests rely on when they read a gift's
        // text by index. The gift grows from zero scale in half a second, so a one-second step
        // covers the growth. The template is hidden last, so that only its copies are seen.
        Engine::SceneObject& o = Object(name);
        Object("Frame", &o);
        TextObject("Label", &o);
        Gift& gift = o.AddComponent<Gift>();
        gift.ScaleStart = {0.0f, 0.0f, 0.0f};
        gift.ScaleDuration = 0.5f;
        o.SetActive(false);
        return gift;
    }
    // The extra 0.4 ms keeps the float from landing just under the wanted millisecond. 59000 is
    // stored as about 59.0004 s, which gives 59000 again whether the reader cuts or rounds.
    void RaceTimeMs(int ms) { counter->posList[0].globalTime = static_cast<float>(ms) / 1000.0f + 0.0004f; }
    int Gifts() { return pivot.GetTransform().ChildCount(); }
};

TEST(TimeTrialFeedback, ThePlaceCountsEqualStoredTimesAhead) {
    FeedbackScene scene;
    scene.timeTrial.listLeaderboardByTrack[0].listLeadEntry = {{"A", 60000}, {"B", 62000}};
    struct Case {
        int ms, place;
    };
    // The place is the number of stored times less than or equal to the new one. 60000 ties with A
    // and lands behind it at 1, 61999 is still ahead of B, and 70000 is behind both.
    for (const Case c : {Case{59999, 0}, Case{60000, 1}, Case{61999, 1}, Case{70000, 2}})
        EXPECT_EQ(RewardFeedback::ReturnPlayerPositionInTheLeaderboard(c.ms), c.place) << c.ms;
}

TEST(TimeTrialFeedback, ABestTimePlaysItsGiftThenShowsTheBadge) {
    FeedbackScene scene;
    scene.feedback.objBestScoreBig = Engine::Ref<Engine::SceneObject>(&scene.Template<GiftBestScoreTT>("BestBig").GetSceneObject());
    scene.timeTrial.listLeaderboardByTrack[0].listLeadEntry = {{"A", 60000}};
    scene.RaceTimeMs(59000);
    scene.feedback.BestScoreFeedback();
    // The flag is up as soon as the call returns, before a frame has run, so the page never looks
    // free while the gift is still to come.
    EXPECT_TRUE(scene.gate.b_IsPageCustomPartInProcess);
    scene.world.StepFrames(2);
    EXPECT_EQ(scene.Gifts(), 1);
    scene.world.StepSeconds(1.0);
    // The order matters here: the copy is removed, the badge takes its place and the page is
    // released.
    EXPECT_EQ(scene.Gifts(), 0);
    EXPECT_TRUE(scene.badge.ActiveSelf());
    EXPECT_FALSE(scene.gate.b_IsPageCustomPartInProcess);

    // The badge is hidden by hand, so it could only come back through another best time, and 61000
    // is behind the stored 60000.
    scene.badge.SetActive(false);
    scene.RaceTimeMs(61000);
    scene.feedback.BestScoreFeedback();
    scene.world.StepSeconds(1.0);
    EXPECT_FALSE(scene.badge.ActiveSelf()) << "not a best time";
}

TEST(TimeTrialFeedback, CoinsAreCreditedAndSavedAtOnceAndNoneBeyondTheTable) {
    struct Case {
        int ms, coins;
    };
    // The place indexes the coin table: 50000 beats all three stored times and earns entry 0, 300.
    // 61000 is behind A and earns entry 1, 200. 99000 is behind all three, so its place 3 lies
    // past the table and earns nothing.
    for (const Case c : {Case{50000, 300}, Case{61000, 200}, Case{99000, 0}}) {
        FeedbackScene scene;
        GiftCoinsTT& coinGift = scene.Template<GiftCoinsTT>("CoinsBig");
        // This links the template's own label. The amount is read from the copy further down, so
        // the link has to point into the copy once it is made.
        coinGift.txtCoin = Engine::Ref<CurrentText>(coinGift.GetTransform().GetChild(1)->GetSceneObject().GetComponent<CurrentText>());
        scene.feedback.objCoinBig = Engine::Ref<Engine::SceneObject>(&coinGift.GetSceneObject());
        scene.data.tracksData.listTrackParams[0].listTimeTrialCoins = {300, 200, 100};
        scene.timeTrial.listLeaderboardByTrack[0].listLeadEntry = {{"A", 60000}, {"B", 62000}, {"C", 63000}};
        scene.RaceTimeMs(c.ms);
        scene.feedback.TimeTrialAddCoinToTheWallet();
        EXPECT_EQ(scene.wallet.currentPlayerCoins, c.coins);
        // No frame has run since the call, so the wallet was written inside it, as the amount and
        // a bar. Without coins nothing is stored, and loading gives an empty text.
        EXPECT_EQ(scene.store.LoadDAT("PP_0"), c.coins > 0 ? std::to_string(c.coins) + "|" : std::string()) << "saved before any name";
        scene.world.StepFrames(2);
        EXPECT_EQ(scene.Gifts(), c.coins > 0 ? 1 : 0);
        if (c.coins > 0) {
            EXPECT_EQ(RaceScene::Shown(scene.pivot.GetTransform().GetChild(0)->GetSceneObject(), 1), "+" + std::to_string(c.coins));
        }
        // The case without coins also has to reach the end with the page flag down, although no
        // gift ever played.
        scene.world.StepSeconds(1.0);
        EXPECT_EQ(scene.Gifts(), 0);
        EXPECT_FALSE(scene.gate.b_IsPageCustomPartInProcess);
    }
}

TEST(Gifts, ACoinGiftWaitsHiddenUntilToldAndLeavesCoinReminders) {
    FeedbackScene scene;
    GiftCoinsTT& reminder = scene.Template<GiftCoinsTT>("CoinReminder");
    Engine::SceneObject& place = scene.Object("CoinsPlace", &scene.page);
    // Tag id 2 marks the place for coin reminders. The place with id 0 is a second tag that the
    // gift has to pass over.
    place.AddComponent<GiftPositonTag>().id = 2;
    scene.Object("TimePlace", &scene.page).AddComponent<GiftPositonTag>().id = 0;
    GiftCoinsTT& gift = scene.Template<GiftCoinsTT>("CoinsBig");
    Engine::SceneObject& ui = scene.Object("CoinsUI", &gift.GetSceneObject());
    gift.grp_UI = Engine::Ref<Engine::SceneObject>(&ui);
    gift.objReminderReward = Engine::Ref<Engine::SceneObject>(&reminder.GetSceneObject());
    // The test makes the copy itself, so nothing gives the gift an amount until UpdateCoin. A copy
    // of a hidden template is hidden too and has to be switched on.
    Engine::SceneObject& copy = Engine::Object::Instantiate(gift.GetSceneObject(), &scene.pivot.GetTransform());
    copy.SetActive(true);
    // Two seconds are four times the growth time, so a gift that is still not done is waiting for
    // its amount and not for its animation.
    scene.world.StepSeconds(2.0);
    auto* live = copy.GetComponent<GiftCoinsTT>();
    EXPECT_FALSE(live->ISGiftAnimDone());
    EXPECT_FALSE(live->grp_UI->ActiveSelf());
    live->UpdateCoin(250);
    scene.world.StepSeconds(1.0);
    EXPECT_TRUE(live->ISGiftAnimDone());
    EXPECT_TRUE(live->grp_UI->ActiveSelf());
    EXPECT_EQ(copy.GetTransform().LocalScale(), (Engine::Vector3{1.0f, 1.0f, 1.0f}));
    ASSERT_EQ(place.GetTransform().ChildCount(), 1);
    // The reminder is a copy of another template, and the gift hands its own amount over to it.
    EXPECT_EQ(place.GetTransform().GetChild(0)->GetSceneObject().GetComponent<GiftCoinsTT>()->howManyCoins, 250);
}

TEST(Gifts, APlacesGiftWithoutASoundDoesNotWaitForOne) {
    FeedbackScene scene;
    GiftPlayerPosition& templ = scene.Template<GiftPlayerPosition>("Places");
    Engine::SceneObject& panel = scene.Object("Player1", &templ.GetSceneObject());
    Engine::SceneObject& label = scene.TextObject("Place1", &panel);
    Engine::SceneObject& group2 = scene.Object("Group2", &templ.GetSceneObject());
    Engine::SceneObject& panel2 = scene.Object("Player2", &group2);
    templ.playersList = {Engine::Ref<Engine::SceneObject>(&panel), Engine::Ref<Engine::SceneObject>(&panel2)};
    // Only the first player has a label. The second panel is there without one, and the gift has
    // to cope with the shorter list.
    templ.textPosList = {Engine::Ref<CurrentText>(label.GetComponent<CurrentText>())};
    scene.feedback.objPlayerPosition = Engine::Ref<Engine::SceneObject>(&templ.GetSceneObject());
    scene.counter->posList[0].RacePos = 0;
    scene.feedback.ArcadePlayersRacePosition();
    // No sound is set up in this scene. A gift that waited for one to end would still be below the
    // pivot and hold the page flag.
    scene.world.StepSeconds(1.0);
    EXPECT_EQ(scene.Gifts(), 0) << "done and removed";
    EXPECT_FALSE(scene.gate.b_IsPageCustomPartInProcess);
}

TEST(PodiumSwitches, OnlyTheFirstPodiumChangesAndNoPodiumLeavesThePageFree) {
    FeedbackScene scene;
    // There is no podium yet. The call must still leave the flag down, or the page would wait for
    // a switch that never comes.
    scene.feedback.PodiumGroupState(true);
    EXPECT_FALSE(scene.gate.b_IsPageCustomPartInProcess);

    std::vector<Engine::SceneObject*> models;
    for (int id : {0, 1}) {
        Engine::SceneObject& podium = scene.Object(std::string("Podium") + std::to_string(id));
        Engine::SceneObject& m = scene.Object("Models", &podium);
        Engine::SceneObject& cam = scene.Object("Camera", &podium);
        auto& tag = podium.AddComponent<GrpPodiumTag>();
        tag.id = id;
        tag.grp3DModels = Engine::Ref<Engine::SceneObject>(&m);
        tag.grp_Camera = Engine::Ref<Engine::SceneObject>(&cam);
        models.push_back(&m);
    }
    // The tags hide their models when they start, so this frame has to run before the switch is
    // tested.
    scene.world.StepFrame();
    EXPECT_FALSE(models[0]->ActiveSelf()) << "hidden when the tag starts";
    scene.feedback.PodiumGroupState(true);
    EXPECT_TRUE(models[0]->ActiveSelf());
    EXPECT_FALSE(models[1]->ActiveSelf());
    EXPECT_FALSE(scene.gate.b_IsPageCustomPartInProcess);
}

// Counts the events bound to it.
class Cheer : public Engine::Component {
public:
    int count = 0;
    void Hear() { ++count; }
    // Registers Hear under its name and returns a one-entry list that finds it by component and
    // method name. Registering here means that no test can raise the event before the name is
    // known.
    static MethodList Event(Engine::SceneObject& obj) {
        Engine::MethodRegistry::Register("Hear", &Cheer::Hear);
        MethodsList e;
        e.obj = Engine::Ref<Engine::SceneObject>(&obj);
        e.scriptRef = "Cheer";
        e.methodInfoName = "Hear";
        return {e};
    }
};

TEST(Congratulation, TheDelayedCelebrationCountsUnpausedTimeAndNotAfterTheRaceIsOver) {
    RaceScene scene;
    auto& cheer = scene.Object("Cheer").AddComponent<Cheer>();
    auto& pause = scene.Object("Pause").AddComponent<PauseManager>();
    auto& c = scene.Object("Congratulation").AddComponent<Congratulation>();
    c.CongratulationEvents = Cheer::Event(cheer.GetSceneObject());
    bool looped = true, over = false;
    // Both hooks outlive this scope but capture the two locals by reference, which lets the test
    // change the answers midway. The resets at the end keep later code from calling them once the
    // locals are gone.
    RaceLinks::Current().trackLooped = [&looped] { return looped; };
    Congratulation::raceDeclaredOver = [&over] { return over; };
    scene.world.StepFrame();

    c.CongratulationSeqWithDelay(0.5f);
    scene.world.StepSeconds(1.0);
    EXPECT_EQ(cheer.count, 0) << "a circuit has no delayed celebration";

    looped = false;
    c.CongratulationSeqWithDelay(1.0f);
    // The two paused seconds add nothing. The next half second is short of the one-second delay,
    // and the second after that passes it, so the count rises only then.
    pause.Bool_IsGamePaused = true;
    scene.world.StepSeconds(2.0);
    pause.Bool_IsGamePaused = false;
    scene.world.StepSeconds(0.5);
    EXPECT_EQ(cheer.count, 0) << "paused time does not count";
    scene.world.StepSeconds(1.0);
    EXPECT_EQ(cheer.count, 1);

    c.CongratulationSeqWithDelay(1.0f);
    // The flag is set after the call, so it has to be read while the delay runs or at its end. A
    // check at the call alone would let the celebration through.
    over = true;
    scene.world.StepSeconds(1.5);
    EXPECT_EQ(cheer.count, 1) << "the race was declared over first";

    // The cars' race end celebrates the panels of the finishing player.
    ASSERT_TRUE(RaceLinks::Current().congratulate);
    // The component keeps its default player, so a call for player 1 passes it by and a call for
    // player 0 raises its events at once, without a frame. The race is still marked as over, which
    // does not hold back this direct call.
    RaceLinks::Current().congratulate(1);
    EXPECT_EQ(cheer.count, 1);
    RaceLinks::Current().congratulate(0);
    EXPECT_EQ(cheer.count, 2);
    RaceLinks::Reset();
    Congratulation::raceDeclaredOver = {};
}

TEST(PressAnyKey, TheFirstAcceptedPressRaisesTheEventOnce) {
    RaceScene scene;
    Engine::InputSource input(scene.world.Loop());
    auto& cheer = scene.Object("Cheer").AddComponent<Cheer>();
    auto& loading = scene.Object("Loading").AddComponent<CanvasLoadingManager>();
    auto& press = scene.Object("Waiting").AddComponent<PressAnyKey>();
    press.loadNextTrack = Cheer::Event(cheer.GetSceneObject());
    scene.world.StepFrame();
    // Press and release each get a frame of their own, so the next tap is read as a new press and
    // not as a key still held.
    const auto tap = [&] {
        input.PressKey(Engine::KeyCode::Space);
        scene.world.StepFrame();
        input.ReleaseKey(Engine::KeyCode::Space);
        scene.world.StepFrame();
    };
    // A press is ignored while the page's custom part runs, and likewise while the loading canvas
    // is shown. Each flag is raised for one tap only, so the two conditions are tested apart.
    scene.gate.b_IsPageCustomPartInProcess = true;
    tap();
    scene.gate.b_IsPageCustomPartInProcess = false;
    loading.b_CanvasLoadingIsDisplayed = true;
    tap();
    loading.b_CanvasLoadingIsDisplayed = false;
    EXPECT_EQ(cheer.count, 0) << "ignored, not queued";
    // The count goes to 1 and not to 3, so the two earlier taps were dropped for good.
    tap();
    EXPECT_EQ(cheer.count, 1);
    EXPECT_TRUE(press.bOnce);
    // The flag bOnce is now set, and it keeps a further press from raising the event again.
    tap();
    EXPECT_EQ(cheer.count, 1);
}

TEST(ChooseModePage, SoloChoicesShowForOnePlayerOnly) {
    for (int players : {1, 2}) {
        // Mode and car count stay fixed, so only the number of players can change the outcome.
        RaceScene scene(0, 4, players);
        auto& assistant = scene.Object("ModePage").AddComponent<ChooseModePageAssistant>();
        Engine::SceneObject& solo = scene.Object("SoloOnly");
        assistant.objsList = {Engine::Ref<Engine::SceneObject>(&solo)};
        EXPECT_TRUE(assistant.SoloOrVersus());
        EXPECT_EQ(solo.ActiveSelf(), players == 1);
    }
}

} // namespace
} // namespace Arcade::Testing
