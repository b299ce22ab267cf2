// The settings window as the garage's overlay builds it: the pages a player opens from the side
// navigation and the footer, what they store and what they change in the engine.
#include <gtest/gtest.h>

#include <string>

#include "core/GameSession.h"
#include "core/SettingsSystem.h"
#include "core/catalog/CatalogLoader.h"
#include "core/data/SaveUserData.h"
#include "engine/core/SceneObject.h"
#include "engine/io/Preferences.h"
#include "engine/loc/Localization.h"
#include "engine/render/AudioMixer.h"
#include "engine/render/Camera.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/RenderPipelineConfig.h"
#include "engine/io/Application.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "tests/core/LoadingTestWorld.h"
#include "ui/AudioSettingView.h"
#include "ui/CustomSettingButton.h"
#include "ui/GraphicsSettingView.h"
#include "ui/GraphicsSettingsManager.h"
#include "ui/LanguageSettingViews.h"
#include "ui/MainSettingSystem.h"
#include "ui/SelectableGroup.h"
#include "ui/SettingManager.h"
#include "ui/SettingWindowView.h"
#include "ui/shell/ShellBuilder.h"

namespace {

using Engine::Preferences;

// Presses the button at a zero-based position in a row. A null row gives false, while a position
// beyond the row throws from at().
bool Choose(SelectableGroup* row, int position) {
    return row && row->_customSettingButtons.at(position)->_button->Press();
}

class SettingsShellTest : public ::testing::Test {
protected:
    // As the first member, t is built from Hooks() before builds is initialised, so the hook only
    // captures this and does its counting when the menu scene is built.
    SettingsShellTest() : t(Hooks()) {
        const std::string root = std::string(VANTOR_SOURCE_DIR) + "/content";
        t.content.SetContentRoot(root);
        CatalogLoader::Register(t.content.Registry(), root);
        Engine::Localization::LoadFromFolder(root + "/localization");
        Engine::Localization::SetSelectedLocale("en-US");
        // Quality settings are process-wide. They are reset before the game's levels are
        // installed, so a level chosen by an earlier test cannot carry over.
        Engine::QualitySettings::ResetToDefaults();
        GraphicsSettingsManager::InstallQualityLevels();
        session = &t.CreateSession();
        // The session works on the fixture's own record, so these tests need no save to be loaded
        // first.
        session->SetGameSessionData(&record);
        session->SetIsFirstLaunch(0);
    }
    // The installed levels and the chosen one would outlive this fixture and reach later tests in
    // the same process.
    ~SettingsShellTest() override { Engine::QualitySettings::ResetToDefaults(); }

    GameScenes::Hooks Hooks() {
        GameScenes::Hooks hooks;
        hooks.Menu = [this](Engine::Scene& scene) {
            ShellBuilder::Build(scene);
            auto& camera = scene.GetWorld().CreateSceneObject("Main Camera", &scene);
            camera.SetTag("MainCamera");
            // The far clip starts at 777, which matches neither the stored default of 400 nor the
            // 1000 shown on the slider, so a test can tell which of them reached the camera.
            camera.AddComponent<Engine::Camera>().SetFarClipPlane(777.0f);
            ++builds;
        };
        return hooks;
    }

    // The garage loaded, the overlay shown on its settings window.
    void OpenSettings() {
        t.scenes.LoadSceneAsync(GameScenes::MenuScene);
        ASSERT_TRUE(t.StepUntil([&] { return builds == 1 && t.IsLoaded(GameScenes::MenuScene); }));
        t.world.StepFrames(2);
        overlay = MainSettingSystem::Instance();
        ASSERT_NE(overlay, nullptr);
        overlay->GetSceneObject().SetActive(true);
        overlay->OpenWindow<SettingWindowView>();
        // The stepped frames let the window come up before its page manager is read; the lookups
        // below need the overlay active and its window open.
        t.world.StepFrames(2);
        window = overlay->GetWindow<SettingWindowView>();
        pages = SettingManager::Instance();
        ASSERT_NE(window, nullptr);
        ASSERT_NE(pages, nullptr);
    }

    // Gives null when the page on top is of another type, so a null check on the result also
    // checks which page is open. OpenSettings must have run, since pages is null before it.
    template <typename Page>
    Page* Current() const {
        return dynamic_cast<Page*>(pages->CurrentWindow());
    }

    // v starts at 1, a level that no test expects, so a mixer value that was never filled in
    // cannot pass for a real one.
    float Mixer(AudioType type) const {
        float v = 1.0f;
        session->Mixer->GetFloat(SettingsSystem::GetMixerKey(type), v);
        return v;
    }

    LoadingTesting::LoadingTestWorld t;
    Server::SaveUserData record;
    GameSession* session = nullptr;
    int builds = 0;
    MainSettingSystem* overlay = nullptr;
    SettingWindowView* window = nullptr;
    SettingManager* pages = nullptr;
};

TEST_F(SettingsShellTest, WindowOpensOnTheGraphicsPageAndItsTabsOpenTheirPages) {
    OpenSettings();
    auto* graphics = Current<GraphicsSettingView>();
    ASSERT_NE(graphics, nullptr);
    EXPECT_EQ(window->_headerInfoLabel->GetText(), "Graphics");
    EXPECT_TRUE(t.world.Log().Has("[Analytics] Sending event: ui:window:settingwindowview:open") ||
                t.world.Log().Contains("ui:window:settingwindowview:open"));

    ASSERT_TRUE(window->_controlButton->Press());
    EXPECT_NE(Current<AutoModeSettingView>(), nullptr);
    EXPECT_EQ(window->_headerInfoLabel->GetText(), "Control");
    EXPECT_TRUE(t.world.Log().Contains("ui:window:automodesettingview:open"));
    ASSERT_TRUE(window->_audioButton->Press());
    EXPECT_NE(Current<AudioSettingView>(), nullptr);
    EXPECT_EQ(window->_headerInfoLabel->GetText(), "Sound");

    // Shown again, the header names the graphics page whatever page the stack shows.
    overlay->GetSceneObject().SetActive(false);
    // The frame between hiding and showing lets the overlay go through both changes; the header
    // was "Sound" before and has to be set anew when the overlay is shown.
    t.world.StepFrame();
    overlay->GetSceneObject().SetActive(true);
    t.world.StepFrame();
    EXPECT_EQ(window->_headerInfoLabel->GetText(), "Graphics");
}

TEST_F(SettingsShellTest, OpeningTheGraphicsPageStoresNothingAndLeavesTheFarClip) {
    OpenSettings();
    auto* graphics = Current<GraphicsSettingView>();
    ASSERT_NE(graphics, nullptr);
    GraphicsSettingsManager* manager = graphics->_settingsManager.Get();
    ASSERT_NE(manager, nullptr);
    ASSERT_NE(manager->mainCamera.Get(), nullptr);
    // The load applied the default 400; the page then shows 1000 on the slider without applying it.
    EXPECT_FLOAT_EQ(manager->mainCamera->FarClipPlane(), 400.0f);
    EXPECT_FLOAT_EQ(graphics->_drawDistanceSlider->Value(), 1000.0f);
    // The default of -1 tells a missing key from a stored one. The store keeps 400 although the
    // slider stands at 1000, so setting the slider when the page opened was not taken for a change
    // by the player.
    EXPECT_FLOAT_EQ(Preferences::GetFloat("DrawDistance", -1.0f), 400.0f);

    // Preset: the rows but quality and frame-rate counter are locked, the slider read-only.
    EXPECT_FALSE(graphics->_drawDistanceSlider->Interactable());
    EXPECT_FALSE(graphics->_hdrGroup->_customSettingButtons[0]->_button->Interactable());
    EXPECT_TRUE(graphics->_fpsGroup->_customSettingButtons[0]->_button->Interactable());
    // Position 3 is the custom level: it unlocks the draw distance slider and the rows that a
    // preset keeps locked.
    ASSERT_TRUE(Choose(graphics->_qualityGroup.Get(), 3));
    EXPECT_EQ(Engine::QualitySettings::GetQualityLevel(), 3);
    EXPECT_TRUE(graphics->_drawDistanceSlider->Interactable());
    EXPECT_TRUE(graphics->_hdrGroup->_customSettingButtons[0]->_button->Interactable());

    // The custom rows remember what the page showed once a preset is chosen after them.
    ASSERT_TRUE(Choose(graphics->_renderScaleGroup.Get(), 0));
    // Position 0 of the render scale row stands for a scale of 0.5, applied to the pipeline at
    // once.
    EXPECT_FLOAT_EQ(Engine::QualitySettings::RenderPipeline()->RenderScale(), 0.5f);
    ASSERT_TRUE(Choose(graphics->_qualityGroup.Get(), 2));
    // What is stored is the position in the row, 0, and not the scale of 0.5. Moving to a preset
    // must not lose it.
    EXPECT_EQ(Preferences::GetInt("CustomRenderScale", -1), 0);
    EXPECT_FLOAT_EQ(graphics->_drawDistanceSlider->Value(), 600.0f); // the High preset's draw distance
}

TEST_F(SettingsShellTest, AutoOptimiseReadsTheMeasuredFrameRate) {
    OpenSettings();
    auto* graphics = Current<GraphicsSettingView>();
    ASSERT_NE(graphics, nullptr);
    GraphicsSettingsManager* manager = graphics->_settingsManager.Get();
    // Sixty frames are one second on the test clock, enough for the manager to have a measured
    // rate. At about 60 the choice is level 2, as 45 and above gives.
    t.world.StepFrames(60);
    EXPECT_NEAR(manager->CurrentFps(), 60.0f, 0.5f); // the test clock's 60 frames a second
    ASSERT_TRUE(graphics->_autoOptimizeButton->Press());
    EXPECT_EQ(Engine::QualitySettings::GetQualityLevel(), 2);
    EXPECT_EQ(graphics->_qualityGroup->GetCurrentIndex(), 2);

    struct Case {
        float fps;
        int level;
    };
    // The cases sit on both sides of each limit: below 30 gives level 0, from 30 to below 45 level
    // 1, and from 45 level 2. No frame is stepped between setting the rate and using it, so a new
    // measurement cannot replace the value.
    for (const Case c : {Case{29.9f, 0}, Case{30.0f, 1}, Case{44.9f, 1}, Case{45.0f, 2}}) {
        manager->SetCurrentFps(c.fps);
        graphics->OnAutoOptimize();
        EXPECT_EQ(Engine::QualitySettings::GetQualityLevel(), c.level) << c.fps;
    }
}

TEST_F(SettingsShellTest, SoundPageOnAFreshInstallKeepsFullVolume) {
    OpenSettings();
    ASSERT_NE(session->Settings(), nullptr);
    // Mixer level 0 is full volume and matches 100 on the slider. It is checked before the sound
    // page opens and again after, so opening the page must not change what is heard.
    for (AudioType type : {AudioType::Music, AudioType::Effect, AudioType::Radio, AudioType::VoiceChat})
        EXPECT_FLOAT_EQ(Mixer(type), 0.0f);
    ASSERT_TRUE(window->_audioButton->Press());
    auto* audio = Current<AudioSettingView>();
    ASSERT_NE(audio, nullptr);
    ASSERT_EQ(audio->_audioGroups.size(), 4u);
    for (const AudioControlGroup& group : audio->_audioGroups) {
        EXPECT_FLOAT_EQ(Mixer(group.Type), 0.0f) << SettingsSystem::GetMixerKey(group.Type);
        EXPECT_FLOAT_EQ(group.Slider->Value(), 100.0f);
        EXPECT_EQ(group.ButtonGroup->GetCurrentIndex(), 0); // on
    }

    // This refers into the page's own list and is used again after the page has been left and
    // reopened, so it holds only while the page object and its list stay the same.
    AudioControlGroup& music = audio->_audioGroups[0];
    // The slider runs linearly from -80 at 0 to 0 at 100, which is 0.8 per step: 60 gives -80 + 60
    // * 0.8 = -32. The store keeps the mixer level and not the slider position.
    music.Slider->SetValue(60.0f);
    EXPECT_FLOAT_EQ(Preferences::GetFloat("MusicVolume"), -32.0f);
    EXPECT_FLOAT_EQ(Mixer(AudioType::Music), -32.0f);
    // Position 1 switches the group off. Mixer and slider drop to their lowest, but the level of
    // -32 must be remembered apart from them, or switching on again would have nothing to return
    // to.
    ASSERT_TRUE(Choose(music.ButtonGroup.Get(), 1));
    EXPECT_FLOAT_EQ(Mixer(AudioType::Music), -80.0f);
    EXPECT_FLOAT_EQ(music.Slider->Value(), 0.0f);
    ASSERT_TRUE(Choose(music.ButtonGroup.Get(), 0));
    EXPECT_FLOAT_EQ(Mixer(AudioType::Music), -32.0f);

    // Reopened while off: the row shows off, and switching on brings back the last level heard.
    ASSERT_TRUE(Choose(music.ButtonGroup.Get(), 1));
    ASSERT_TRUE(window->_graphicButton->Press());
    ASSERT_TRUE(window->_audioButton->Press());
    // The row was rebuilt from stored state here. The slider reads 0 while off, so the 60 that
    // returns below cannot have come from the slider.
    EXPECT_EQ(music.ButtonGroup->GetCurrentIndex(), 1);
    EXPECT_FLOAT_EQ(music.Slider->Value(), 0.0f);
    ASSERT_TRUE(Choose(music.ButtonGroup.Get(), 0));
    EXPECT_FLOAT_EQ(Mixer(AudioType::Music), -32.0f);
    EXPECT_FLOAT_EQ(music.Slider->Value(), 60.0f);
}

TEST_F(SettingsShellTest, LanguagePagesMarkConfirmAndCancel) {
    OpenSettings();
    pages->OpenWindow<InterfaceSettingView>();
    auto* page = Current<InterfaceSettingView>();
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(page->_engToggle->GetSceneObject().ActiveSelf()); // empty store: English
    EXPECT_FALSE(page->_kzToggle->GetSceneObject().ActiveSelf());
    // The language buttons of this page apply at once: one press stores the locale, switches the
    // texts and moves the mark, with no confirmation.
    ASSERT_TRUE(page->_kzButton->Press());
    EXPECT_EQ(Preferences::GetString("SelectedLocale"), "kk-KZ");
    EXPECT_EQ(Engine::Localization::SelectedLocale()->Code, "kk-KZ");
    EXPECT_TRUE(page->_kzToggle->GetSceneObject().ActiveSelf());
    EXPECT_FALSE(page->_engToggle->GetSceneObject().ActiveSelf());
    EXPECT_EQ(page->_langLabel->GetText(), "Now: Қазақша");

    // The footer opens the list over the page; cancel goes back, confirm applies the chosen entry.
    auto* footer = Engine::Object::FindInScene<SettingFooterView>();
    ASSERT_NE(footer, nullptr);
    ASSERT_TRUE(footer->_languageButton->Press());
    auto* list = Current<LanguageWindowView>();
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->_spawnedLanguageItems.size(), 3u);
    // The list marks the current locale as it opens: entry 2 is Kazakh, chosen on the page before.
    EXPECT_TRUE(list->_spawnedLanguageItems[2]->_selectedImage->GetSceneObject().ActiveSelf());
    EXPECT_FALSE(list->_spawnedLanguageItems[0]->_selectedImage->GetSceneObject().ActiveSelf());
    EXPECT_TRUE(page->GetSceneObject().ActiveSelf()); // still open beneath
    ASSERT_TRUE(list->_confirmButton->Press());        // nothing chosen: nothing changes
    EXPECT_EQ(Preferences::GetString("SelectedLocale"), "kk-KZ");
    // Confirm closes the list even when nothing was chosen, and the page on top is the same object
    // as before.
    EXPECT_EQ(Current<InterfaceSettingView>(), page);

    ASSERT_TRUE(footer->_languageButton->Press());
    // The list pointer from the first opening is used again, so reopening must show the same
    // object with its entries still in place.
    list->_spawnedLanguageItems[1]->OnButtonClick(); // a control of the scene picks Russian
    EXPECT_TRUE(list->_spawnedLanguageItems[1]->_selectedImage->GetSceneObject().ActiveSelf());
    EXPECT_FALSE(list->_spawnedLanguageItems[2]->_selectedImage->GetSceneObject().ActiveSelf());
    ASSERT_TRUE(list->_confirmButton->Press());
    EXPECT_EQ(Preferences::GetString("SelectedLocale"), "ru-RU");
    EXPECT_EQ(Engine::Localization::SelectedLocale()->Code, "ru-RU");
}

TEST_F(SettingsShellTest, FooterTextsAndNotificationButton) {
    OpenSettings();
    auto* footer = Engine::Object::FindInScene<SettingFooterView>();
    ASSERT_NE(footer, nullptr);
    EXPECT_EQ(footer->_versionLabel->GetText(), "Version number: " + Engine::Application::Version());
    EXPECT_EQ(footer->_worldVersionLabel->GetText(), "World: 1.0");
    // rfind with a start of 0 can match only at the beginning, so this is a test for the prefix.
    EXPECT_EQ(footer->_serverTimeLabel->GetText().rfind("Server time: ", 0), 0u);
    // The time itself changes from run to run, so only the length is compared, which pins the
    // number of digits and separators.
    EXPECT_EQ(footer->_serverTimeLabel->GetText().size(), std::string("Server time: 2026.03.07 09:05:33").size());

    // Notifications start switched on, so the first press logs False and shows the off image, and
    // the second reverses both.
    ASSERT_TRUE(footer->_notificationButton->Press());
    EXPECT_TRUE(t.world.Log().Has("Notification mode is: False"));
    EXPECT_TRUE(footer->_notificationOffImage->GetSceneObject().ActiveSelf());
    EXPECT_FALSE(footer->_notificationOnImage->GetSceneObject().ActiveSelf());
    ASSERT_TRUE(footer->_notificationButton->Press());
    EXPECT_TRUE(t.world.Log().Has("Notification mode is: True"));
    EXPECT_TRUE(footer->_notificationOnImage->GetSceneObject().ActiveSelf());
}

} // namespace
