/*
 * Drives the overlay's settings and statistics windows through their own buttons and sliders and
 * logs what comes of it. Walk carries the loop, frame length and result through the settings run;
 * a step presses a control, often lets frames pass, then checks or reports. StateLine sets stored
 * preferences beside live engine values, so a value that was stored but not applied shows up
 * within one line. Order matters: the overlay is activated before a window opens, and a page has
 * to be the current one before its controls can be reached. Failed checks are recorded and the
 * walk goes on, while a missing overlay, settings window or graphics, control or sound page ends
 * it.
 */
#include "ui/shell/SettingsScript.h"

#include "core/GameSession.h"
#include "core/SettingsSystem.h"
#include "engine/core/MainLoop.h"
#include "engine/core/Object.h"
#include "engine/core/SceneObject.h"
#include "engine/format/CultureInfo.h"
#include "engine/format/StringFormat.h"
#include "engine/io/Preferences.h"
#include "engine/loc/Localization.h"
#include "engine/log/Debug.h"
#include "engine/render/AudioMixer.h"
#include "engine/render/Camera.h"
#include "engine/render/PostProcessVolume.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/RenderPipelineConfig.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "platform/FrameRateCounterOverlay.h"
#include "platform/vehiclekit/KitSettings.h"
#include "ui/AudioSettingView.h"
#include "ui/CustomSettingButton.h"
#include "ui/GraphicsSettingView.h"
#include "ui/GraphicsSettingsManager.h"
#include "ui/LanguageSettingViews.h"
#include "ui/MainSettingSystem.h"
#include "ui/SelectableGroup.h"
#include "ui/SettingManager.h"
#include "ui/SettingWindowView.h"
#include "ui/StatUI.h"
#include "ui/StatisticsWindowView.h"
#include "core/data/SavedCarContainer.h"
#include "engine/core/Transform.h"
#include "engine/ui/Text.h"
#include "ui/stats/StatElementUI.h"
#include "ui/stats/StatMaster.h"

using Engine::Preferences;

namespace {

// The invariant culture keeps the decimal point the same in each report, even after the walk has
// switched the language, so lines from two runs can be compared as text.
std::string N(float v) { return Engine::StringFormat::Format(Engine::CultureInfo::Invariant(), "{0}", v); }

// Presses the button at `position` of a row; false when there is none.
bool Choose(SelectableGroup* row, int position) {
    // Callers pass the unchecked result of Get(), so a null row is an ordinary case. The size is
    // cast to int so that the comparison stays signed; on a row of four, positions 0 to 3 pass and
    // 4 gives false.
    if (row == nullptr || position < 0 || position >= static_cast<int>(row->_customSettingButtons.size())) return false;
    CustomSettingButton* option = row->_customSettingButtons[position].Get();
    // Evaluated from left to right, so an empty option or one without a button gives false before
    // anything is pressed. Otherwise the answer is whatever Press reports.
    return option && option->_button && option->_button->Press();
}

// Keeps references to the loop and the result, so both must outlive it; SettingsScript::Run uses
// it as a temporary within one statement.
class Walk {
public:
    Walk(Engine::MainLoop& loop, double frame, SettingsScriptResult& result) : loop_(loop), frame_(frame), result_(result) {}

    // The frame length stays the same for the whole walk; at the default 1/60 s, two frames
    // advance the loop by about 0.033 s.
    void Frames(int n) { loop_.RunFrames(n, frame_); }
    // Records and logs without stopping. Run ends early by writing "return Fail(...)", which
    // compiles because both functions return void.
    void Fail(const std::string& what) {
        result_.Failures.push_back(what);
        Engine::Debug::LogError("[SettingsScript] " + what);
    }
    // The state is read at the moment of the call. A report made straight after a press, with no
    // Frames between, shows just what the press itself changed.
    void Report(const std::string& step) {
        const std::string line = step + " | " + SettingsScript::StateLine();
        result_.Reports.push_back(line);
        Engine::Debug::Log("[SettingsScript] " + line);
    }
    // An ordinary function, so its first argument is evaluated in any build. Many callers put the
    // press itself there; turning this into a macro that can compile to nothing would drop those
    // presses.
    void Expect(bool ok, const std::string& what) {
        if (!ok) Fail(what);
    }

    // An early return leaves Ok at its default false, with the reason as the last entry in
    // Failures.
    void Run() {
        MainSettingSystem* overlay = MainSettingSystem::Instance();
        if (overlay == nullptr) return Fail("no overlay");
        overlay->GetSceneObject().SetActive(true);
        overlay->OpenWindow<SettingWindowView>();
        Frames(2);
        auto* window = overlay->GetWindow<SettingWindowView>();
        auto* pages = SettingManager::Instance();
        if (window == nullptr || pages == nullptr) return Fail("no settings window");
        // The cast gives null both when no page is current and when the current one is of another
        // type, so one check covers the two cases.
        auto* graphics = dynamic_cast<GraphicsSettingView*>(pages->CurrentWindow());
        if (graphics == nullptr) return Fail("the settings window did not open on the graphics page");
        Report("opened");

        // Positions 0 to 2 are Low, Medium and High on the row the shell builds, and each must
        // equal the engine quality level it selects. Custom, the fourth option, is handled apart
        // because it needs further values.
        for (int level = 0; level < 3; ++level) {
            Expect(Choose(graphics->_qualityGroup.Get(), level), "quality " + std::to_string(level) + " not chosen");
            Frames(1);
            Expect(Engine::QualitySettings::GetQualityLevel() == level, "quality level " + std::to_string(level));
            Report("quality " + std::to_string(level));
        }

        Frames(60); // a second of frames to measure
        GraphicsSettingsManager* manager = graphics->_settingsManager.Get();
        // Read before the press, so the report shows the rate going into the optimisation. A
        // missing manager gives 0, which the check after the report turns into a failure.
        const float fps = manager ? manager->CurrentFps() : 0.0f;
        Expect(graphics->_autoOptimizeButton && graphics->_autoOptimizeButton->Press(), "auto-optimise not pressed");
        Frames(1);
        Report("auto-optimise at " + N(fps) + " fps");
        Expect(fps > 0.0f, "no frame rate measured");

        // The constant serves as a row position here, so it has to match the place of Custom in
        // the row; the level expected further down is 3.
        Expect(Choose(graphics->_qualityGroup.Get(), GraphicsSettingView::CUSTOM_QUALITY_VALUES), "custom not chosen");
        Frames(1);
        // These are positions, not values: 3 is the "4096" option, 1 is "0.75", 1 is "Half" and 0
        // is "Off". The results of these presses are not checked, so a missing option shows up in
        // the state part of the report.
        Choose(graphics->_shadowResolutionGroup.Get(), 3);
        Choose(graphics->_renderScaleGroup.Get(), 1);
        Choose(graphics->_textureQualityGroup.Get(), 1);
        Choose(graphics->_hdrGroup.Get(), 0);
        if (Engine::Slider* slider = graphics->_drawDistanceSlider.Get()) slider->SetValue(1500.0f);
        Frames(1);
        Expect(Engine::QualitySettings::GetQualityLevel() == 3, "custom level");
        // The text before the bar is fixed and names what was asked for; what was really stored
        // and applied follows from StateLine.
        Report("custom: shadow map 4096, render scale 0.75, texture 1, HDR off, draw distance 1500");

        Expect(window->_controlButton && window->_controlButton->Press(), "control tab not pressed");
        Frames(1);
        // The tab press changes the current page, so it is fetched again after a frame instead of
        // being kept from the previous step.
        auto* control = dynamic_cast<AutoModeSettingView*>(pages->CurrentWindow());
        if (control == nullptr) return Fail("the control page did not open");
        // The row position must equal the numeric control mode. No frame runs between press and
        // check, so the mode has to change within the press. Ending on 0 leaves the first mode
        // selected after the walk.
        for (int mode : {1, 2, 3, 0}) {
            Choose(control->_controllerGroup.Get(), mode);
            Expect(static_cast<int>(Platform::VehicleKit::KitSettings::ControlMode()) == mode, "control mode");
            Report("control mode " + std::to_string(mode));
        }

        Expect(window->_audioButton && window->_audioButton->Press(), "sound tab not pressed");
        Frames(1);
        auto* audio = dynamic_cast<AudioSettingView*>(pages->CurrentWindow());
        if (audio == nullptr) return Fail("the sound page did not open");
        Report("sound page");
        const float positions[] = {50.0f, 75.0f, 100.0f, 25.0f};
        // Bounded by the groups that exist and by the four positions. In the order the shell
        // builds them, music gets 50, effects 75, radio 100 and voice chat 25; with two groups the
        // loop stops after 75.
        for (std::size_t i = 0; i < audio->_audioGroups.size() && i < 4; ++i)
            if (Engine::Slider* slider = audio->_audioGroups[i].Slider.Get()) slider->SetValue(positions[i]);
        Report("volumes 50, 75, 100, 25");
        // Index 2 is the radio in the builder's order, so at least three groups are needed.
        if (audio->_audioGroups.size() >= 3) {
            // Takes a position, not the option's value: position 1 is "Off" with value 0, position
            // 0 is "On" with value 1.
            Choose(audio->_audioGroups[2].ButtonGroup.Get(), 1); // radio off
            Report("radio off");
            Choose(audio->_audioGroups[2].ButtonGroup.Get(), 0);
            Report("radio on");
            // The last press leaves the radio off, so the switched-off state is the one that
            // remains after the walk.
            Choose(audio->_audioGroups[2].ButtonGroup.Get(), 1);
            Report("radio off");
        }

        // The interface page is reached by a control of the scene; the footer opens the window.
        pages->OpenWindow<InterfaceSettingView>();
        Frames(1);
        if (auto* language = dynamic_cast<InterfaceSettingView*>(pages->CurrentWindow())) {
            Expect(language->_kzButton && language->_kzButton->Press(), "Kazakh not pressed");
            Report("language kk-KZ");
        } else {
            Fail("the interface page did not open");
        }
        // The footer is built under the settings window and not as a page, so it is searched for
        // in the scene instead of being asked of SettingManager.
        auto* footer = Engine::Object::FindInScene<SettingFooterView>();
        if (footer && footer->_languageButton && footer->_languageButton->Press()) {
            Frames(1);
            auto* list = dynamic_cast<LanguageWindowView*>(pages->CurrentWindow());
            Expect(list != nullptr, "the language window did not open");
            if (list) {
                Engine::Debug::Log("[SettingsScript] language window: " + std::to_string(list->_spawnedLanguageItems.size()) +
                                   " languages");
                // Cancel is pressed instead of confirm, so the walk chooses nothing from this
                // list.
                if (list->_cancelButton) list->_cancelButton->Press();
            }
        } else {
            Fail("no footer language button");
        }
        Frames(1);
        overlay->GetSceneObject().SetActive(false);
        Frames(1);
        // Reached at the end of the full walk, so Ok needs both a complete run and an empty
        // failure list.
        result_.Ok = result_.Failures.empty();
    }

private:
    Engine::MainLoop& loop_;
    double frame_;
    SettingsScriptResult& result_;
};

} // namespace

// Reads and changes nothing. A key that was never stored prints "-", which keeps it apart from a
// stored 0; objects that are absent simply leave their fields out.
std::string SettingsScript::StateLine() {
    using GSM = GraphicsSettingsManager;
    std::string line = "stored:";
    for (const char* key : {GSM::KEY_QUALITY_LEVEL, GSM::KEY_SHADOW_QUALITY, GSM::KEY_SHADOW_RESOLUTION,
                            GSM::KEY_TEXTURE_QUALITY, GSM::KEY_FX, GSM::KEY_FPS, GSM::KEY_HDR, GSM::KEY_SSAO_QUALITY})
        line += std::string(" ") + key + "=" + (Preferences::HasKey(key) ? std::to_string(Preferences::GetInt(key)) : "-");
    // Kept apart from the loop above because these keys are read as floats; a key listed in the
    // wrong loop would go through the wrong getter.
    for (const char* key : {GSM::KEY_RENDER_SCALE, GSM::KEY_DRAW_DISTANCE, GSM::KEY_SHADOW_DISTANCE})
        line += std::string(" ") + key + "=" + (Preferences::HasKey(key) ? N(Preferences::GetFloat(key)) : "-");
    for (const char* key : {"CustomShadowResolution", "CustomRenderScale", "CustomTextureQuality", "CustomHDR"})
        line += std::string(" ") + key + "=" + (Preferences::HasKey(key) ? std::to_string(Preferences::GetInt(key)) : "-");
    // Unlike the keys above it, this one is left out altogether while nothing is stored.
    if (Preferences::HasKey("CustomDrawDistance")) line += " CustomDrawDistance=" + N(Preferences::GetFloat("CustomDrawDistance"));
    for (AudioType t : {AudioType::Music, AudioType::Effect, AudioType::Radio, AudioType::VoiceChat}) {
        const std::string key = SettingsSystem::GetMixerKey(t);
        line += " " + key + "=" + (Preferences::HasKey(key) ? N(Preferences::GetFloat(key)) : "-");
    }
    line += " SelectedLocale=" + (Preferences::HasKey("SelectedLocale") ? Preferences::GetString("SelectedLocale") : "-");

    // From the bar onwards the values come from the live engine, so the two halves of the line can
    // be compared.
    line += " | engine: level=" + std::to_string(Engine::QualitySettings::GetQualityLevel());
    line += " shadows=" + std::to_string(static_cast<int>(Engine::QualitySettings::Shadows()));
    line += " shadowDistance=" + N(Engine::QualitySettings::ShadowDistance());
    line += " textureLimit=" + std::to_string(Engine::QualitySettings::GlobalTextureMipmapLimit());
    if (auto pipeline = Engine::QualitySettings::RenderPipeline()) {
        line += " hdr=" + std::string(pipeline->SupportsHDR() ? "1" : "0");
        line += " shadowMap=" + std::to_string(pipeline->MainLightShadowmapResolution());
        line += " renderScale=" + N(pipeline->RenderScale());
        line += " pipelineShadowDistance=" + N(pipeline->ShadowDistance());
    }
    if (auto* manager = Engine::Object::FindInScene<GraphicsSettingsManager>(true); manager && manager->mainCamera)
        line += " farClip=" + N(manager->mainCamera->FarClipPlane());
    if (auto* volume = Engine::Object::FindInScene<Engine::PostProcessVolume>(true))
        line += " volume=" + std::string(volume->Enabled() ? "on" : "off");
    if (auto* counter = Engine::Object::FindInScene<Platform::FrameRateCounterOverlay>(true))
        line += " fpsCounter=" + std::string(counter->IsShown() ? "shown" : "hidden");
    line += " control=" + std::to_string(static_cast<int>(Platform::VehicleKit::KitSettings::ControlMode()));
    if (GameSession* session = GameSession::Instance(); session && session->Mixer)
        for (AudioType t : {AudioType::Music, AudioType::Effect, AudioType::Radio, AudioType::VoiceChat}) {
            // Starts at 0, so that is what gets printed if the mixer does not fill the value in.
            float v = 0.0f;
            session->Mixer->GetFloat(SettingsSystem::GetMixerKey(t), v);
            line += " mixer." + SettingsSystem::GetMixerKey(t) + "=" + N(v);
        }
    const auto locale = Engine::Localization::SelectedLocale();
    line += " locale=" + (locale ? locale->Code : std::string("-"));
    return line;
}

SettingsScriptResult SettingsScript::Run(Engine::MainLoop& loop, double frameSeconds) {
    SettingsScriptResult result;
    Walk(loop, frameSeconds, result).Run();
    return result;
}

// Also false when the list is found but has no rows. The frames between the steps separate opening
// the window, pressing the tab and reading the list.
bool SettingsScript::RunStatistics(Engine::MainLoop& loop, double frameSeconds) {
    MainSettingSystem* overlay = MainSettingSystem::Instance();
    if (overlay == nullptr) {
        Engine::Debug::LogError("[StatsScript] no overlay");
        return false;
    }
    overlay->GetSceneObject().SetActive(true);
    overlay->OpenWindow<StatisticsWindowView>();
    loop.RunFrames(1, frameSeconds);
    auto* window = overlay->GetWindow<StatisticsWindowView>();
    // Checked from left to right, so one message covers a missing window, a missing button and a
    // refused press.
    if (window == nullptr || !window->_statisticsButton || !window->_statisticsButton->Press()) {
        Engine::Debug::LogError("[StatsScript] the statistics tab could not be opened");
        return false;
    }
    loop.RunFrames(2, frameSeconds);
    auto* list = Engine::Object::FindInScene<Tallyon::StatUI>();
    if (list == nullptr || !list->parentListObject) {
        Engine::Debug::LogError("[StatsScript] the statistics list is not shown");
        return false;
    }
    const Engine::Transform& rows = list->parentListObject->GetTransform();
    Engine::Debug::Log("[StatsScript] " + std::to_string(rows.ChildCount()) + " rows");
    for (int i = 0; i < rows.ChildCount(); ++i) {
        Engine::SceneObject& row = rows.GetChild(i)->GetSceneObject();
        auto* element = row.GetComponent<Tallyon::StatElementUI>();
        // An unset text gives an empty string, while "?" in the log marks a row that has no stat
        // element at all.
        const auto text = [](const Engine::Ref<Engine::Text>& t) { return t ? t->GetText() : std::string(); };
        Engine::Debug::Log("[StatsScript] " + std::to_string(i) + ": " + (element ? text(element->statTitle) : "?") +
                           " = " + (element ? text(element->valueText) : "?") + (row.ActiveSelf() ? "" : " (hidden)"));
    }
    GameSession* session = GameSession::Instance();
    SavedCarContainer* cars = session ? session->SavedCarContainer() : nullptr;
    // Statistics 1 and 4 are logged next to the session's own car count and reputation for
    // comparison by eye; a difference does not change the return value. Without a session both
    // counterparts print as 0.
    const float owned = Tallyon::StatMaster::ReturnStatCurrentValue(1);
    const float reputation = Tallyon::StatMaster::ReturnStatCurrentValue(4);
    Engine::Debug::Log("[StatsScript] statistic 1 = " + N(owned) + " (owned cars " +
                       std::to_string(cars ? cars->Cars().size() : 0) + "), statistic 4 = " + N(reputation) +
                       " (reputation " + std::to_string(session ? session->Reputations() : 0) + ")");
    overlay->GetSceneObject().SetActive(false);
    loop.RunFrames(1, frameSeconds);
    // Hiding the overlay deactivates it without destroying the list in this function, and the row
    // count is read through the same reference as before.
    return rows.ChildCount() > 0;
}
