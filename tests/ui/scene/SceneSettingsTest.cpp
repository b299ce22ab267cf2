// The scene settings panel's stored keys and what they set in the engine, and the race-time label.
#include <gtest/gtest.h>

#include "engine/io/Preferences.h"
#include "engine/render/AudioClip.h"
#include "engine/render/AudioSource.h"
#include "engine/render/Camera.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/Screen.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestWorld.h"
#include "ui/scene/SceneSettings.h"

namespace {

using Engine::Preferences;

// Gives each test a settings panel with two resolutions and its own preference folder. Quality and
// screen settings are static, so they are reset before and after each test to keep one from
// changing the next.
class SceneSettings : public ::testing::Test {
protected:
    SceneSettings() {
        Preferences::UseFolder(folder.Path());
        Engine::QualitySettings::ResetToDefaults();
        Engine::Screen::ResetSettings();
        auto& go = world.CreateObject("Settings");
        // Kept inactive while its fields are filled, so the panel does not start half wired. Open
        // activates it.
        go.SetActive(false);
        panel = &go.AddComponent<Settings>();
        // Width and height share an index, and the dropdown options below follow the same order: a
        // stored 1 means 1920x1080.
        panel->resolutionListWidth = {1280, 1920};
        panel->resolutionListHeight = {720, 1080};
        panel->vSync = &world.CreateObject("vSync").AddComponent<Engine::Toggle>();
        panel->bloom = &world.CreateObject("Bloom").AddComponent<Engine::Toggle>();
        panel->resolutionDrop = &world.CreateObject("Resolution").AddComponent<Engine::Dropdown>();
        panel->resolutionDrop->AddOptions(std::vector<std::string>{"1280x720", "1920x1080"});
    }
    ~SceneSettings() override {
        // This body runs before the members are destroyed, so the preferences let go of the folder
        // while it still exists.
        Preferences::Reset();
        Engine::QualitySettings::ResetToDefaults();
        Engine::Screen::ResetSettings();
    }
    // Activating the panel and stepping one frame runs its start code, so a test must store its
    // preferences before calling this.
    void Open() {
        panel->GetSceneObject().SetActive(true);
        world.StepFrame();
    }

    Engine::Testing::TempFolder folder;
    Engine::Testing::TestWorld world;
    Settings* panel = nullptr;
};

TEST_F(SceneSettings, AFreshInstallReadsEveryKeyAsZero) {
    // Non-zero values are set first, so the zeros expected below prove that the panel wrote them.
    Engine::QualitySettings::SetVSyncCount(1);
    Engine::QualitySettings::SetAntiAliasing(8);
    Open();
    EXPECT_FALSE(panel->vSync->IsOn());
    EXPECT_EQ(Engine::Screen::Width(), 1280);
    EXPECT_EQ(Engine::Screen::Height(), 720);
    EXPECT_EQ(Engine::QualitySettings::AntiAliasing(), 0);
    EXPECT_EQ(Engine::QualitySettings::GlobalTextureMipmapLimit(), 0);
    EXPECT_EQ(Engine::QualitySettings::VSyncCount(), 0);
}

TEST_F(SceneSettings, StoredValuesAreAppliedAtStart) {
    struct Case {
        int vSync, antiAliasing;
        // Expected engine values: a stored vSync of 3 gives a count of 1 and 0 gives 0, while a
        // stored antiAliasing of 1 gives 2 samples and 3 gives 8.
        int vSyncCount, samples;
    } cases[] = {{3, 1, 1, 2}, {0, 3, 0, 8}, {2, 7, 4, 4}}; // 2 and 7 are not values: left as they were
    for (const Case& c : cases) {
        SCOPED_TRACE(c.vSync);
        // Neither valid vSync row yields 4, so finding it afterwards shows that the setting was
        // left alone.
        Engine::QualitySettings::SetVSyncCount(4);
        Engine::QualitySettings::SetAntiAliasing(4);
        Preferences::SetInt("vSync", c.vSync);
        Preferences::SetInt("AntiAliasing", c.antiAliasing);
        // Called directly on the inactive panel, so one panel can be started again for each row.
        panel->Start();
        EXPECT_EQ(Engine::QualitySettings::VSyncCount(), c.vSyncCount);
        EXPECT_EQ(Engine::QualitySettings::AntiAliasing(), c.samples);
        // Only a stored 3 turns the toggle on. For the stored 2 it reads off even though the
        // engine's count stays at 4.
        EXPECT_EQ(panel->vSync->IsOn(), c.vSync == 3);
    }
}

TEST_F(SceneSettings, AStoredResolutionPastTheListIsClampedToIt) {
    // With two entries the valid indices are 0 and 1, so 7 becomes 1 and -2 becomes 0. The warning
    // names both the stored number and the index used.
    for (int stored : {7, -2}) {
        SCOPED_TRACE(stored);
        Preferences::SetInt("Resolution", stored);
        panel->UpdateSettings("Resolution");
        EXPECT_EQ(Engine::Screen::Width(), stored > 0 ? 1920 : 1280);
        EXPECT_TRUE(world.Log().Has(Engine::LogType::Warning, "[Settings] Stored resolution " + std::to_string(stored) +
                                                                  " is not in the list; using " +
                                                                  std::to_string(stored > 0 ? 1 : 0)));
    }
}

TEST_F(SceneSettings, TogglesStoreThreeOrZeroAtTheEndOfTheFrame) {
    Open();
    // Setting the toggle without notifying leaves the explicit Set_vSync call as the one that
    // triggers the store.
    panel->vSync->SetIsOnWithoutNotify(true);
    panel->Set_vSync();
    panel->bloom->SetIsOnWithoutNotify(false);
    panel->Set_bloom();
    // The Set_ call defers its work, so the key does not exist until the frame has been stepped.
    EXPECT_FALSE(Preferences::HasKey("vSync"));
    world.StepFrame();
    EXPECT_EQ(Preferences::GetInt("vSync", -1), 3);
    // The default of -1 tells a stored 0 from a missing key.
    EXPECT_EQ(Preferences::GetInt("Bloom", -1), 0);
    EXPECT_EQ(Engine::QualitySettings::VSyncCount(), 1);

    panel->resolutionDrop->SetValueWithoutNotify(1);
    // Unlike the toggles, the resolution is stored and applied inside the call, with no frame
    // needed.
    panel->SetResolution();
    EXPECT_EQ(Preferences::GetInt("Resolution"), 1);
    EXPECT_EQ(Engine::Screen::Height(), 1080);
}

TEST(RaceTimer, ShowsMinutesSecondsAndHundredthsWithoutWrappingTheMinutes) {
    Engine::Testing::TestWorld world;
    auto& timer = world.CreateObject("Timer").AddComponent<Timer>();
    timer.timerLabel = &world.CreateObject("Label").AddComponent<Engine::Text>();
    world.StepFrame();
    // Moved back after the first frame, which sets the start time. 6062.5 seconds are 101 full
    // minutes (6060) and 2.5 seconds, so the minutes run past 99 and past the hour.
    timer.starttime -= 6000.0f + 62.5f; // 101 minutes, 2.5 seconds ago
    // A frame of zero length refreshes the label without adding to the elapsed time.
    world.StepFrame(0.0);
    EXPECT_EQ(timer.minutes, 101);
    // The first 11 characters end just before the hundredths, which are left out of the
    // comparison.
    EXPECT_EQ(timer.timerLabel->GetText().substr(0, 11), "101 : 02 : ");
}

TEST_F(SceneSettings, AResolutionChangeSetsEveryCameraTo16By9AndReadsTheWheelAgain) {
    auto& cameraObject = world.CreateObject("Camera");
    auto& camera = cameraObject.AddComponent<Engine::Camera>();
    auto& wheelObject = world.CreateObject("Wheel");
    auto& wheelRect = wheelObject.AddComponent<Engine::RectTransform>();
    wheelRect.SetSizeDelta({200, 200});
    auto& wheel = wheelObject.AddComponent<SteeringWheel>();
    Open();
    EXPECT_FLOAT_EQ(camera.Aspect(), 1.7777778f);
    EXPECT_FLOAT_EQ(wheel.wheelArea.width, 200.0f);

    // The new screen moves and grows the wheel's picture; a held touch is let go.
    wheelRect.SetSizeDelta({300, 300});
    wheelRect.SetAnchoredPosition({40, 10});
    wheel.wheelBeingHeld = true;
    // Puts the aspect off 16:9, so the value checked below has to come from the second change and
    // not from Open.
    camera.SetAspect(1.0f);
    panel->resolutionDrop->SetValueWithoutNotify(1);
    panel->SetResolution();
    EXPECT_FLOAT_EQ(camera.Aspect(), 1.7777778f);
    EXPECT_EQ(wheel.wheelArea.width, wheelRect.GetRect().width);
    EXPECT_FLOAT_EQ(wheel.wheelArea.width, 300.0f);
    EXPECT_EQ(wheel.centerPoint.x, wheelRect.GetRect().Center().x);
    EXPECT_FALSE(wheel.wheelBeingHeld);
}

TEST_F(SceneSettings, TheAmbientSoundFollowsItsStoredToggleAtStartAndWhenSwitched) {
    auto& loaderObject = world.CreateObject("Ambient");
    auto& sound = loaderObject.AddComponent<Engine::AudioSource>();
    sound.SetClip(Engine::AudioClip::Create("Wind", 10.0f));
    sound.SetLoop(true);
    auto& cameraObject = world.CreateObject("Main Camera");
    cameraObject.SetTag("MainCamera");
    auto& mainCamera = cameraObject.AddComponent<Engine::Camera>();
    // Deactivated before the loader is added, so its start waits until the sound is assigned and
    // the preference is stored.
    loaderObject.SetActive(false);
    auto& loader = loaderObject.AddComponent<SettingsLoader>();
    loader.AmbiantSound = &sound;
    panel->AmbientSound = &world.CreateObject("AmbientToggle").AddComponent<Engine::Toggle>();

    Preferences::SetInt("AmbientSound", 3);
    loaderObject.SetActive(true);
    // The frame stepped here starts both the loader and the panel, each reading the same stored 3.
    Open();
    EXPECT_TRUE(sound.IsPlaying());
    EXPECT_EQ(loader.mainCamera.Get(), &mainCamera);
    EXPECT_TRUE(panel->AmbientSound->IsOn());

    panel->AmbientSound->SetIsOnWithoutNotify(false);
    panel->Set_AmbientSound();
    // The switch takes effect at the end of this frame, which stores 0 and stops the running
    // sound.
    world.StepFrame();
    EXPECT_EQ(Preferences::GetInt("AmbientSound", -1), 0);
    EXPECT_FALSE(sound.IsPlaying());

    // A stored 0 (or a fresh install) starts the scene silent.
    sound.Play();
    loader.Start();
    EXPECT_FALSE(sound.IsPlaying());
}

TEST_F(SceneSettings, StatisticsShowTheStoredCountersAndClampTheExperience) {
    auto text = [this](const char* name) { return &world.CreateObject(name).AddComponent<Engine::Text>(); };
    auto& go = world.CreateObject("Statistics");
    // Stays inactive until the labels, the slider and the stored counters are in place, because
    // the first frame after activation fills the labels.
    go.SetActive(false);
    auto& stats = go.AddComponent<Statistics>();
    stats.TotalPassed = text("Passed");
    stats.TotalFailed = text("Failed");
    stats.PassedLevels = text("Levels");
    stats.TotalCollisions = text("Collisions");
    stats.TotalScores = text("Scores");
    stats.levelXpTXT = text("XpText");
    auto& slider = world.CreateObject("Xp").AddComponent<Engine::Slider>();
    // This maximum is the upper end of the clamp: a stored 250 shows as 100 on both the slider and
    // its label.
    slider.SetMaxValue(100.0f);
    stats.levelXP = &slider;
    Preferences::SetInt("TotalPassed", 12);
    Preferences::SetInt("TotalFailed", 3);
    Preferences::SetInt("PassedLevels", 7);
    Preferences::SetInt("TotalCollisions", 41);
    // The scores label takes its number from the "Coins" key and adds " $".
    Preferences::SetInt("Coins", 2500);
    Preferences::SetInt("LevelXP", 250);
    go.SetActive(true);
    world.StepFrame();
    EXPECT_EQ(stats.TotalPassed->GetText(), "12");
    EXPECT_EQ(stats.TotalFailed->GetText(), "3");
    EXPECT_EQ(stats.PassedLevels->GetText(), "7");
    EXPECT_EQ(stats.TotalCollisions->GetText(), "41");
    EXPECT_EQ(stats.TotalScores->GetText(), "2500 $");
    EXPECT_FLOAT_EQ(slider.Value(), 100.0f);
    EXPECT_EQ(stats.levelXpTXT->GetText(), "100");

    // LoadState can be called again to refresh the label without a frame. -5 is raised to 0, and
    // 42 lies in range and is shown as it is.
    for (const auto& [stored, shown] : {std::pair{-5, "0"}, std::pair{42, "42"}}) {
        Preferences::SetInt("LevelXP", stored);
        stats.LoadState();
        EXPECT_EQ(stats.levelXpTXT->GetText(), shown);
    }
}

} // namespace
