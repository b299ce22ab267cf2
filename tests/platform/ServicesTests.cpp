#include <gtest/gtest.h>

#include "engine/format/Jpeg.h"
#include "engine/format/Png.h"
#include "engine/io/Files.h"
#include "platform/EmbeddedAdNetwork.h"
#include "platform/EmbeddedServicesStartup.h"
#include "platform/FileWebRequest.h"
#include "platform/RecordingAnalytics.h"
#include "engine/log/Debug.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestWorld.h"

namespace Platform::Testing {
namespace {

// Sign-in depends on initialisation: the same call faults before it and succeeds after it.
// Initialising alone signs nobody in.
TEST(ServicesStartupTest, InitialiseThenSignInAnonymously) {
    Engine::Testing::TestWorld world;
    EmbeddedServicesStartup core;
    EXPECT_TRUE(core.Authentication().SignInAnonymouslyAsync().IsFaulted()); // not initialised yet
    auto init = core.InitializeAsync({"development"});
    ASSERT_TRUE(init.IsCompletedSuccessfully());
    EXPECT_EQ(core.State(), ServicesState::Initialized);
    EXPECT_EQ(core.EnvironmentName(), "development");
    EXPECT_FALSE(core.Authentication().IsSignedIn());
    ASSERT_TRUE(core.Authentication().SignInAnonymouslyAsync().IsCompletedSuccessfully());
    EXPECT_EQ(core.Authentication().PlayerId().size(), 24u);
}

// A failed start returns to Uninitialized, which lets the same object be initialised again; the
// second half relies on this. The 150 ms step covers the scripted delay of 100 ms, and until then
// the state reads Initializing.
TEST(ServicesStartupTest, ScriptedInitialisationFailsOrIsLate) {
    Engine::Testing::TestWorld world;
    EmbeddedServicesStartup core;
    core.SetInitializeBehaviour(ServicesBehaviour::Fail, 0, "no network");
    auto failed = core.InitializeAsync();
    ASSERT_TRUE(failed.IsFaulted());
    EXPECT_THROW(failed.Result(), ServicesException);
    EXPECT_EQ(core.State(), ServicesState::Uninitialized);

    core.SetInitializeBehaviour(ServicesBehaviour::Succeed, 100);
    auto late = core.InitializeAsync();
    EXPECT_EQ(core.State(), ServicesState::Initializing);
    world.StepSeconds(0.15);
    EXPECT_TRUE(late.IsCompletedSuccessfully());
    EXPECT_EQ(core.State(), ServicesState::Initialized);
}

// An event sent before Initialize() is kept and marked, not dropped, so it takes index 0 and the
// four later ones follow in call order.
TEST(AnalyticsTest, RecordsEveryKindInOrder) {
    Engine::CapturingLogSink log;
    RecordingAnalytics analytics;
    analytics.NewDesignEvent("early");
    analytics.Initialize();
    analytics.NewDesignEvent("ui:window:open");
    analytics.NewDesignEvent("game:score", 2.5f);
    analytics.NewProgressionEvent(ProgressionStatus::Complete, "Circuit", "3");
    analytics.NewResourceEvent(ResourceFlow::Sink, "real_money", 1, "coins_100", "default");
    ASSERT_EQ(analytics.Events().size(), 5u);
    EXPECT_TRUE(analytics.Events()[0].BeforeInitialize);
    EXPECT_EQ(analytics.DesignIds(), (std::vector<std::string>{"early", "ui:window:open", "game:score"}));
    // Value is optional and is read here for the design event that was sent with a number.
    EXPECT_EQ(*analytics.Events()[2].Value, 2.5f);
    // The parts of a progression event are joined with a colon: "Circuit" and "3" become
    // "Circuit:3".
    EXPECT_EQ(analytics.Events()[3].Id, "Circuit:3");
    EXPECT_EQ(analytics.Events()[4].ItemType, "coins_100");
    EXPECT_TRUE(log.Has(Engine::LogType::Debug, "[AnalyticsBackend] design ui:window:open"));
}

// Initialising, loading and showing each report through callbacks once a frame has been stepped,
// so every call here is followed by StepFrame() before its result is read.
TEST(AdNetworkTest, ScriptedLoadsAndShows) {
    Engine::Testing::TestWorld world;
    EmbeddedAdNetwork ads;
    bool ready = false;
    ads.Initialize({true, false}, [&] { ready = true; });
    world.StepFrame();
    ASSERT_TRUE(ready);
    EXPECT_TRUE(ads.Consent()->PersonalizedAds);

    // A scripted load outcome covers one load: the loads in the loop below get a handle again
    // without a new script.
    ads.ScriptLoad(AdKind::Rewarded, AdLoadOutcome::Fails, "No fill");
    std::string loadError;
    ads.Load(AdKind::Rewarded, "unit", [&](AdHandle, const std::optional<AdError>& e) { loadError = e ? e->Message : ""; });
    world.StepFrame();
    EXPECT_EQ(loadError, "No fill");

    struct Case {
        AdShowOutcome outcome;
        std::vector<std::string> expected;
    } cases[] = {
        {AdShowOutcome::Completed, {"impression", "paid", "reward", "closed"}},
        {AdShowOutcome::Skipped, {"impression", "closed"}},
        {AdShowOutcome::Failed, {"failed"}},
        {AdShowOutcome::NotReady, {"failed"}},
    };
    for (auto& c : cases) {
        ads.ScriptShow(AdKind::Rewarded, c.outcome);
        // Zero stands for "no advert", so the assertion below also catches a load whose callback
        // never came.
        AdHandle ad = 0;
        ads.Load(AdKind::Rewarded, "unit", [&](AdHandle h, const std::optional<AdError>&) { ad = h; });
        world.StepFrame();
        ASSERT_NE(ad, 0u);
        // NotReady shows up before the show: the load gives a handle, yet CanShow() denies it. A
        // scripted Failed still reports ready and fails only when shown.
        EXPECT_EQ(ads.CanShow(ad), c.outcome != AdShowOutcome::NotReady);
        std::vector<std::string> seen;
        AdEvents events;
        events.ImpressionRecorded = [&] { seen.push_back("impression"); };
        events.Paid = [&](std::int64_t, const std::string&) { seen.push_back("paid"); };
        events.Closed = [&] { seen.push_back("closed"); };
        events.FailedToShow = [&](const AdError&) { seen.push_back("failed"); };
        // The handlers are set before Show() so that no event is missed. They write to a vector
        // local to this turn of the loop, so the events have to arrive within the step below.
        ads.SetEvents(ad, events);
        ads.Show(ad, [&](const AdReward&) { seen.push_back("reward"); });
        world.StepFrame();
        // Order counts as well as content: the reward comes before the closing, and a skipped
        // advert brings neither payment nor reward.
        EXPECT_EQ(seen, c.expected);
        EXPECT_FALSE(ads.CanShow(ad)); // an advert is shown once
    }
}

// Covers plain bytes, decoded pictures and injected faults. Without a fault, a request is complete
// as soon as the call returns, with no frame stepped.
TEST(WebRequestTest, FileAddressesBytesTexturesAndFaults) {
    Engine::Testing::TestWorld world;
    Engine::Testing::TempFolder temp;
    FileWebRequest web;
    std::vector<std::uint8_t> rgba(4 * 4 * 4, 200);
    auto png = Engine::Png::Encode(4, 4, rgba);
    Engine::Files::WriteAllBytes(temp.File("a b.png"), png);
    // The file on disk has a space in its name while the address has %20, so the request succeeds
    // only if the path is decoded first.
    std::string url = "file://" + temp.File("a%20b.png");

    std::vector<float> progress;
    auto texture = web.GetTextureAsync(url, [&](float p) { progress.push_back(p); });
    ASSERT_TRUE(texture.IsCompletedSuccessfully());
    auto result = texture.Result();
    EXPECT_TRUE(result.Success);
    EXPECT_EQ(result.Image.Width, 4);
    EXPECT_EQ(progress, (std::vector<float>{0.0f, 1.0f}));

    // A missing file is reported as HTTP would report it, with 404, and an address of another
    // scheme fails instead of going out to the network.
    EXPECT_EQ(web.GetAsync("file://" + temp.File("none.png")).Result().StatusCode, 404);
    EXPECT_FALSE(web.GetAsync("https://example.com/x.png").Result().Success);
    Engine::Files::WriteAllText(temp.File("x.jpg"), "not a png");
    // The file is found and read but is no picture, so the failure comes from decoding.
    EXPECT_FALSE(web.GetTextureAsync("file://" + temp.File("x.jpg")).Result().Success);
    // JPEG pictures (the avatars) come back as textures too.
    Engine::Files::WriteAllBytes(temp.File("avatar.jpg"), Engine::Jpeg::Encode(4, 4, rgba, 80));
    auto avatar = web.GetTextureAsync("file://" + temp.File("avatar.jpg")).Result();
    EXPECT_TRUE(avatar.Success) << avatar.Error;
    EXPECT_EQ(avatar.Image.Width, 4);

    // Faults are matched against the address, and this text covers all file addresses. The delay
    // is 100 ms, so the request is open at first and done after 150 ms.
    web.AddFault("file://", WebFault::Delay, 100);
    auto late = web.GetAsync(url);
    EXPECT_FALSE(late.IsCompleted());
    world.StepSeconds(0.15);
    EXPECT_TRUE(late.Result().Success);
    // Cleared first, so that the delay does not also apply to the next request.
    web.ClearFaults();
    web.AddFault("file://", WebFault::NeverAnswer);
    auto never = web.GetAsync(url);
    world.StepSeconds(1);
    EXPECT_FALSE(never.IsCompleted());
}

} // namespace
} // namespace Platform::Testing
