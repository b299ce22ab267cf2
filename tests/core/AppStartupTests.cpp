// The start-up: its order and log lines, the forced-update decision (with a remote configuration
// that answers, refuses or stays silent), the first-launch gate, permissions, language, the daily
// check-in and the login streak on an injected clock.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "core/AppStartup.h"
#include "core/GameStartup.h"
#include "core/GameUpdateChecker.h"
#include "core/SceneLoader.h"
#include "engine/io/Clock.h"
#include "engine/io/Preferences.h"
#include "engine/loc/LocalizationDatabase.h"
#include "platform/EmbeddedAdNetwork.h"
#include "platform/EmbeddedServicesStartup.h"
#include "platform/LocalRemoteConfig.h"
#include "platform/vehiclekit/KitSettings.h"
#include "tests/core/LoadingTestWorld.h"

namespace {

using Engine::LogType;
using Platform::FetchBehaviour;

class RecordingTasks final : public IStartupTasks {
public:
    void UpdateCustomActionProgress(int amount, const std::string& target) override {
        Journal.push_back("progress " + std::to_string(amount) + " " + target);
    }
    std::optional<bool> IsTaskCompleted(int taskId) const override {
        // Three answers are possible: no value when the task is unknown or HasCheckIn is off,
        // otherwise true or false from CheckInCompleted. The streak tests need the missing task
        // and the uncompleted one as separate cases.
        if (taskId != 0 || !HasCheckIn) return std::nullopt;
        return CheckInCompleted;
    }
    void CustomAction(const std::string& action, int value) override {
        Journal.push_back(action + " " + std::to_string(value));
    }
    bool HasCheckIn = true;
    bool CheckInCompleted = true;
    std::vector<std::string> Journal;
};

class RecordingBackendCheck final : public IBackendStartupCheck {
public:
    void InitializeFyrlo() override { ++Calls; }
    int Calls = 0;
};

// Installs the process-wide hooks before a test body runs, so a component made by Boot finds the
// session, the scene loader, the tasks and the clock in place. Members are destroyed in reverse
// order of declaration, which is why the services stand before the world that uses them.
class Startup : public ::testing::Test {
protected:
    Startup() {
        session = &t.CreateSession();
        loader = GameStartup::EnsureSceneLoader();
        IStartupTasks::SetCurrent(&tasks);
        IBackendStartupCheck::SetCurrent(&backendCheck);
        Engine::Clock::SetSource(&clock);
        Engine::Clock::SetLocalOffset(Engine::TimeSpan::FromHours(3));
    }
    // The global clock reads from a member of this fixture, so it is reset here, before the
    // members are destroyed.
    ~Startup() override { Engine::Clock::Reset(); }

    // Without this or an agreement to the privacy policy, a first launch keeps the garage closed
    // even when no update is forced.
    void ReturningPlayer() { session->SetIsFirstLaunch(0); }
    AppStartup& Boot() {
        auto& go = t.world.CreateObject("AppStartup");
        // The component is added to an inactive object so that its start-up does not begin before
        // the menu scene, the time-out and the services are set; activating the object starts it.
        // The 5 second time-out is the limit against which the tests choose their waiting times.
        go.SetActive(false);
        auto& startup = go.AddComponent<AppStartup>();
        startup._menu = "Menu";
        startup.FetchTimeoutSeconds = 5.0;
        startup.SetServices(&remote, &services, &ads);
        go.SetActive(true);
        return startup;
    }
    bool GarageLoaded() { return t.IsLoaded("Menu"); }
    void RunFor(double seconds) { t.world.StepSeconds(seconds); }
    // Lets the running scene change end, then leaves the garage for the next case.
    void NextCase() {
        t.StepUntil([&] { return !loader->IsChangingScene(); });
        // Another scene has to replace the garage, otherwise GarageLoaded would still be true from
        // the row before and the next row would prove nothing. The earlier wait keeps this load
        // from overlapping a change that is still running.
        auto op = t.scenes.LoadSceneAsync("Level_01");
        t.StepUntil([&] { return op.IsDone(); });
        // Popups and log lines add up over a test, so a leftover line could satisfy the next row's
        // check.
        t.popups = {};
        t.world.Log().Clear();
    }

    // The services outlive the world, as they must.
    Platform::LocalRemoteConfig remote;
    Platform::EmbeddedServicesStartup services;
    Platform::EmbeddedAdNetwork ads;
    LoadingTesting::LoadingTestWorld t;
    GameSession* session = nullptr;
    SceneLoader* loader = nullptr;
    RecordingTasks tasks;
    RecordingBackendCheck backendCheck;
    // With the 3 hour offset this is 12:00 local time, so the UTC date and the local date are the
    // same day.
    Engine::ManualClock clock{Engine::DateTime(2025, 3, 10, 9, 0, 0, Engine::DateTimeKind::Utc)};
};

TEST_F(Startup, UpdateDecisionPerRemoteValues) {
    struct Case {
        bool updating;
        bool showInfo;
        bool garage;
        std::vector<std::string> popups;
        std::vector<std::string> infos;
        const char* line;
    };
    // The two switches act independently: updating alone decides between the blocking popup and
    // the garage, while showInfo only adds the info text. The first row therefore shows both the
    // popup and the text and keeps the garage closed.
    const Case cases[] = {
        {true, true, false, {"GameUpdated"}, {"New cars!"}, "[AppStartup] Is game update?] True"},
        {true, false, false, {"GameUpdated"}, {}, "[AppStartup] Is game update?] True"},
        {false, true, true, {}, {"New cars!"}, "[AppStartup] Is game update?] False"},
        {false, false, true, {}, {}, "[AppStartup] Is game update?] False"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.line) + (c.showInfo ? " info" : ""));
        ReturningPlayer();
        remote.SetRemoteValue("IsGameUpdating", c.updating);
        remote.SetRemoteValue("ShowUpdateInfo", c.showInfo);
        remote.SetRemoteValue("GameUpdateInfo", "New cars!");
        t.popups = {};
        Boot();
        RunFor(3.0);
        EXPECT_EQ(GarageLoaded(), c.garage);
        EXPECT_EQ(t.popups.Shown, c.popups);
        EXPECT_EQ(t.popups.InfoTexts, c.infos);
        EXPECT_TRUE(t.world.Log().Has(c.line));
        EXPECT_EQ(t.world.Log().Has("Start loading menu scene"), c.garage);
        // Accepting the forced-update popup asks the application to quit. That request is global,
        // so it is cleared; otherwise it would still be set for the next updating row.
        if (c.updating) {
            t.popups.Accepts.at(0)();
            EXPECT_TRUE(Engine::Application::QuitRequested());
            Engine::Application::ClearQuitRequest();
        }
        NextCase();
    }
}

TEST_F(Startup, FailedOrSilentFetchLetsAReturningPlayerIntoTheGarage) {
    struct Case {
        FetchBehaviour behaviour;
        std::string line;
        double seconds;
    };
    // A refused fetch is settled well within 2 seconds because nothing waits for the time-out. A
    // silent one is settled only by the 5 second limit, so that row runs for 8 seconds to leave
    // time for the scene change.
    const Case cases[] = {
        {FetchBehaviour::Fail, "[GameUpdateChecker] Remote configuration fetch failed: Fetch failed; no forced update",
         2.0},
        {FetchBehaviour::NeverAnswer,
         "[GameUpdateChecker] Remote configuration did not answer in time: no forced update", 8.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        ReturningPlayer();
        remote.SetFetchBehaviour(c.behaviour);
        Boot();
        RunFor(c.seconds);
        EXPECT_TRUE(t.world.Log().Has(LogType::Warning, c.line));
        EXPECT_TRUE(GarageLoaded());
        NextCase();
    }
}

TEST_F(Startup, ForcedUpdateAnnouncedAfterTheTimeOutStillStopsAFirstLaunch) {
    session->SetIsFirstLaunch(1);
    remote.SetRemoteValue("IsGameUpdating", true);
    // The answer comes after 8 seconds, 3 past the limit set in Boot. At 6 seconds the checker has
    // given up and no popup is shown; at 6 + 3 = 9 the late answer has arrived and must replace
    // the earlier decision, so agreeing afterwards no longer opens the garage.
    remote.SetFetchBehaviour(FetchBehaviour::Answer, 8000);
    Boot();
    RunFor(6.0); // timed out: no forced update so far
    EXPECT_TRUE(t.popups.Shown.empty());
    RunFor(3.0);
    EXPECT_EQ(t.popups.Shown, std::vector<std::string>{"GameUpdated"});
    loader->PrivacyPolicyOnApplied();
    RunFor(3.0);
    EXPECT_FALSE(GarageLoaded());
}

TEST_F(Startup, FirstLaunchLoadsNothingAndAgreeingUnderAForcedUpdateStaysOnTheBootScene) {
    for (bool forced : {false, true}) {
        SCOPED_TRACE(forced);
        session->SetIsFirstLaunch(1);
        remote.SetRemoteValue("IsGameUpdating", forced);
        auto& boot = Boot();
        RunFor(2.0);
        // The decision must already be made here, so that the closed garage below is due to the
        // first-launch gate and not to a check still in progress. The reference is used before the
        // agreement, which may replace the boot scene.
        ASSERT_TRUE(boot.UpdateChecker()->HasDecided());
        EXPECT_FALSE(GarageLoaded());
        EXPECT_FALSE(t.world.Log().Has("Start loading menu scene"));
        loader->PrivacyPolicyOnApplied();
        RunFor(3.0);
        EXPECT_EQ(GarageLoaded(), !forced);
        NextCase();
    }
}

TEST_F(Startup, AgreeingBeforeTheDecisionWaitsForIt) {
    session->SetIsFirstLaunch(1);
    // The decision comes after about 2 seconds, the agreement after 3 frames. One second later the
    // garage is still closed; 3 seconds after that it is open without a second agreement, so the
    // early one has been remembered.
    remote.SetFetchBehaviour(FetchBehaviour::Answer, 2000);
    Boot();
    t.world.StepFrames(3);
    loader->PrivacyPolicyOnApplied();
    RunFor(1.0);
    EXPECT_FALSE(GarageLoaded());
    RunFor(3.0);
    EXPECT_TRUE(GarageLoaded());
}

TEST_F(Startup, SequenceRunsEveryStepInOrderAndSurvivesAFailingServicesStartup) {
    ReturningPlayer();
    services.SetInitializeBehaviour(Platform::ServicesBehaviour::Fail);
    // Switched off first, so that finding it on right after Boot shows the start-up turned it on.
    // No frame is stepped in between, so this belongs to the part that runs on activation.
    Platform::VehicleKit::KitSettings::SetMobileController(false);
    auto& boot = Boot();
    EXPECT_NE(boot.UpdateChecker(), nullptr); // made before the first wait
    EXPECT_TRUE(Platform::VehicleKit::KitSettings::MobileController());
    RunFor(3.0);
    EXPECT_TRUE(t.world.Log().Has(LogType::Error, "Failed to initialize Corvu Services: Services unavailable"));
    EXPECT_TRUE(t.world.Log().Has("[Check Update Addressable] Is have new content? False"));
    EXPECT_TRUE(GarageLoaded());
    EXPECT_EQ(backendCheck.Calls, 1);
    // Stops the test when the journal is empty, since front() on an empty vector is undefined
    // behaviour.
    ASSERT_FALSE(tasks.Journal.empty());
    EXPECT_EQ(tasks.Journal.front(), "progress 1 Check-In");
    EXPECT_FALSE(t.world.Log().Contains("All dependencies are initialized"));
}

TEST_F(Startup, AsksOnlyForPermissionsNotGrantedInOrder) {
    Boot();
    // Read directly after Boot with no frame stepped, so the requests must be made during
    // activation. The comparison also fixes their order.
    EXPECT_EQ(Engine::Permissions::Requests(),
              (std::vector<std::string>{"android.permission.READ_EXTERNAL_STORAGE",
                                        "android.permission.WRITE_EXTERNAL_STORAGE", "android.permission.CAMERA",
                                        "android.permission.RECORD_AUDIO"}));
    RunFor(1.0); // lets the sequence end
    // Requests from the first start must be gone before the second, because the list is then
    // expected to be empty once everything is granted.
    Engine::Permissions::ResetSettings();
    for (const char* p : {Engine::Permissions::ExternalStorageRead, Engine::Permissions::ExternalStorageWrite,
                          Engine::Permissions::Camera, Engine::Permissions::Microphone})
        Engine::Permissions::SetAuthorized(p, true);
    Boot();
    EXPECT_TRUE(Engine::Permissions::Requests().empty());
    RunFor(1.0);
}

TEST_F(Startup, LanguagePrefersEnUsThenEnThenTheFirstLocale) {
    struct Case {
        std::vector<std::string> locales;
        std::string selected;
    };
    // In the first row en-US wins although it was added last, so preference beats position.
    // Position counts only in the last row, where neither English locale exists and the first one
    // added is taken.
    const Case cases[] = {
        {{"ru-RU", "en", "en-US"}, "en-US"},
        {{"ru-RU", "en"}, "en"},
        {{"ru-RU", "de-DE"}, "ru-RU"},
    };
    for (const Case& c : cases) {
        Engine::Localization::Reset();
        for (const auto& code : c.locales) Engine::Localization::Database().AddLocale(Engine::Locale{code, {}, {}});
        ReturningPlayer();
        // The first journal entry serves as the sign that the language step is over. An entry left
        // from the row before would end the wait at once and the old state would be checked.
        tasks.Journal.clear();
        Boot(); // replaced by the garage while its sequence runs on
        ASSERT_TRUE(t.StepUntil([&] { return !tasks.Journal.empty(); })); // the check-in follows the language
        ASSERT_TRUE(Engine::Localization::SelectedLocale());
        EXPECT_EQ(Engine::Localization::SelectedLocale()->Code, c.selected);
        NextCase();
    }
}

TEST_F(Startup, TheStoredLanguageIsAppliedWhileTheTablesHaveIt) {
    struct Case {
        std::string stored;
        std::string selected;
    };
    // A stored kk-KZ is among the three locales added below and is selected. A stored de-DE is
    // not, so the choice falls back to en-US.
    const Case cases[] = {{"kk-KZ", "kk-KZ"}, {"de-DE", "en-US"}, {"", "en-US"}};
    for (const Case& c : cases) {
        Engine::Localization::Reset();
        for (const char* code : {"en-US", "ru-RU", "kk-KZ"}) Engine::Localization::Database().AddLocale(Engine::Locale{code, {}, {}});
        ReturningPlayer();
        if (!c.stored.empty()) Engine::Preferences::SetString("SelectedLocale", c.stored);
        tasks.Journal.clear();
        Boot();
        ASSERT_TRUE(t.StepUntil([&] { return !tasks.Journal.empty(); }));
        ASSERT_TRUE(Engine::Localization::SelectedLocale());
        EXPECT_EQ(Engine::Localization::SelectedLocale()->Code, c.selected) << c.stored;
        NextCase();
    }
}

TEST_F(Startup, LoginStreakRules) {
    // The device's local date is 2025-03-10 (09:00 UTC + 3 h).
    struct Case {
        const char* lastDate; // nullptr: no stored date
        int streak;
        int expectedStreak;
        std::string expectedDate;
        std::string line;
        bool reported;
    };
    // The distance from the stored date to 2025-03-10 decides. One day back gives 4 + 1 = 5; the
    // same day or a later date leaves both streak and date alone; three days back restarts at 1. A
    // missing or unreadable date also starts at 1, whatever number was stored, so the 7 in the
    // last row is dropped.
    const Case cases[] = {
        {"2025-03-09", 4, 5, "2025-03-10", "[AppStartup] Login streak increased to 5", true},
        {"2025-03-10", 4, 4, "2025-03-10", "[AppStartup] Already counted today, skipping streak update", false},
        {"2025-03-14", 4, 4, "2025-03-14", "[AppStartup] Already counted today, skipping streak update", false},
        {"2025-03-07", 4, 1, "2025-03-10", "[AppStartup] Login streak reset to 1", true},
        {nullptr, 0, 1, "2025-03-10", "[AppStartup] First login streak initialized to 1", true},
        {"not a date", 7, 1, "2025-03-10", "[AppStartup] First login streak initialized to 1", true},
    };
    auto& go = t.world.CreateObject("Probe");
    // Kept inactive so that the start-up sequence does not run and write to the same preferences
    // and journal while the method is called by hand.
    go.SetActive(false);
    auto& startup = go.AddComponent<AppStartup>();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line + " from " + (c.lastDate ? c.lastDate : "nothing"));
        // The row before leaves its own date behind, so the key is deleted first; the row without
        // a date depends on that.
        Engine::Preferences::DeleteKey("LastLoginDate");
        if (c.lastDate) Engine::Preferences::SetString("LastLoginDate", c.lastDate);
        Engine::Preferences::SetInt("LoginStreak", c.streak);
        tasks.Journal.clear();
        t.world.Log().Clear();
        startup.TrackLoginStreak();
        EXPECT_EQ(Engine::Preferences::GetInt("LoginStreak", 0), c.expectedStreak);
        EXPECT_EQ(Engine::Preferences::GetString("LastLoginDate", ""), c.expectedDate);
        EXPECT_TRUE(t.world.Log().Has(c.line));
        // The task system hears of the streak only when it was raised, reset or started, with the
        // new number as the value. A day already counted reports nothing.
        EXPECT_EQ(tasks.Journal, c.reported ? std::vector<std::string>{"LoginStreak " + std::to_string(c.expectedStreak)}
                                            : std::vector<std::string>{});
    }
}

TEST_F(Startup, StreakStaysWithoutACompletedCheckIn) {
    auto& go = t.world.CreateObject("Probe");
    go.SetActive(false);
    auto& startup = go.AddComponent<AppStartup>();
    // This date is one day back, which would raise the streak to 5 if the check-in were done.
    // Staying at 4 therefore shows that the check-in condition holds it back, both for an
    // uncompleted task and for a missing one.
    Engine::Preferences::SetString("LastLoginDate", "2025-03-09");
    Engine::Preferences::SetInt("LoginStreak", 4);
    for (bool hasTask : {true, false}) {
        tasks.HasCheckIn = hasTask;
        tasks.CheckInCompleted = false;
        startup.TrackLoginStreak();
        EXPECT_TRUE(t.world.Log().Has("[AppStartup] Check-In not completed today. Streak not updated."));
        EXPECT_EQ(Engine::Preferences::GetInt("LoginStreak", 0), 4);
        EXPECT_TRUE(tasks.Journal.empty());
    }
}

} // namespace
