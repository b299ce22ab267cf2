/*
 * Assembles the controls of the settings window in code and stores pointers to them in the views
 * that use them. Fill makes the tabs, graphics manager, page stack, footer and quit button in
 * turn, and the helpers above it build one page or control each. Most choices are rows made by
 * Row, where the order of the labels fixes both an option's position and, by default, its value,
 * so reordering labels changes what a press means. The graphics manager exists before the graphics
 * page because the page keeps a pointer to it.
 */
#include "ui/shell/SettingsShellBuilder.h"

#include <string>

#include "core/GameScenes.h"
#include "core/GameSession.h"
#include "core/catalog/GraphicsSettingsData.h"
#include "core/catalog/ServerRoomData.h"
#include "engine/content/ContentRegistry.h"
#include "engine/content/ContentSystem.h"
#include "engine/render/PostProcessVolume.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "platform/FrameRateCounterOverlay.h"
#include "ui/AudioSettingView.h"
#include "ui/CustomSettingButton.h"
#include "ui/GraphicsSettingView.h"
#include "ui/GraphicsSettingsManager.h"
#include "ui/LanguageSettingViews.h"
#include "ui/SelectableGroup.h"
#include "ui/SettingManager.h"
#include "ui/SettingWindowView.h"
#include "ui/SideNavigationPanel.h"
#include "ui/BuilderParts.h"

using BuilderParts::Child;
using BuilderParts::ChildWith;

namespace {

// The registry is asked first, so an absent key gives null and no load is tried. Callers then
// leave the target member as it was, which makes a missing catalogue no obstacle to building the
// window.
template <typename T>
const T* Catalogue(const char* key) {
    Engine::ContentSystem* content = Engine::ContentSystem::Current();
    if (content == nullptr || content->Registry().FindDataAsset(key) == nullptr) return nullptr;
    return content->LoadResource<T>(key);
}

// The name doubles as object name and visible label. The button sits on the option's own object,
// with the label and the two state images as children; Option(row, "4096", 3) shows "4096" and
// carries the value 3.
CustomSettingButton& Option(Engine::SceneObject& row, const std::string& name, int value) {
    auto& option = ChildWith<CustomSettingButton>(row, name);
    Engine::SceneObject& go = option.GetSceneObject();
    option._button = &go.AddComponent<Engine::Button>();
    option._text = &ChildWith<Engine::Text>(go, "Label");
    option._text->SetText(name);
    option._onStateImage = &ChildWith<Engine::Image>(go, "On");
    option._offStateImage = &ChildWith<Engine::Image>(go, "Off");
    option._value = value;
    return option;
}

// A row whose buttons' values are their positions, unless `values` says otherwise.
SelectableGroup& Row(Engine::SceneObject& parent, const std::string& name, std::initializer_list<const char*> labels,
                     std::initializer_list<int> values = {}) {
    auto& row = ChildWith<SelectableGroup>(parent, name);
    int i = 0;
    for (const char* label : labels) {
        // When values are given there must be one for each label, since they are read by index
        // without a check. {"On", "Off"} with {1, 0} gives On the value 1 and Off the value 0;
        // with no list, three labels get 0, 1 and 2.
        const int value = values.size() == 0 ? i : *(values.begin() + i);
        row._customSettingButtons.emplace_back(&Option(row.GetSceneObject(), label, value));
        ++i;
    }
    return row;
}

Engine::Button& ButtonNamed(Engine::SceneObject& parent, const std::string& name) {
    return ChildWith<Engine::Button>(parent, name);
}

// The slider's position is left as the component has it; just the range is set here.
Engine::Slider& SliderNamed(Engine::SceneObject& parent, const std::string& name, float min, float max) {
    auto& slider = ChildWith<Engine::Slider>(parent, name);
    slider.SetMaxValue(max);
    slider.SetMinValue(min);
    return slider;
}

// Each row's label order is part of its meaning, as options carry their index and not the number
// they show. Insert new labels at the end, or check the code that reads the values.
void BuildGraphicsPage(GraphicsSettingView& page, GraphicsSettingsManager& manager) {
    Engine::SceneObject& go = page.GetSceneObject();
    page._settingsManager = &manager;
    // Custom has to stay at index 3: the settings walk selects it by position and expects quality
    // level 3 afterwards.
    page._qualityGroup = &Row(go, "Quality", {"Low", "Medium", "High", "Custom"});
    page._textureQualityGroup = &Row(go, "TextureQuality", {"Full", "Half", "Quarter"});
    // Choosing "2048" yields the value 2, not a pixel count; turning it into a resolution is left
    // to the code that receives it.
    page._shadowResolutionGroup = &Row(go, "ShadowResolution", {"256", "1024", "2048", "4096"});
    page._shadowDetailGroup = &Row(go, "ShadowDetail", {"Low", "Medium", "High"});
    page._renderScaleGroup = &Row(go, "RenderScale", {"0.5", "0.75", "1.0"});
    page._ssaoQualityGroup = &Row(go, "SSAOQuality", {"Low", "High"});
    page._mipMapStreamingGroup = &Row(go, "MipMapStreaming", {"Low", "Medium", "High"});
    page._occlusionGroup = &Row(go, "Occlusion", {"Off", "On"});
    page._hdrGroup = &Row(go, "HDR", {"Off", "On"});
    page._fxGroup = &Row(go, "FX", {"Off", "On"});
    page._fpsGroup = &Row(go, "FPS", {"Off", "On"});
    // The limits come from the view's own constants, so the slider and the view share one range.
    page._drawDistanceSlider = &SliderNamed(go, "DrawDistance", GraphicsSettingView::DrawDistanceMin,
                                            GraphicsSettingView::DrawDistanceMax);
    page._autoOptimizeButton = &ButtonNamed(go, "AutoOptimize");
}

void BuildAudioPage(AudioSettingView& page) {
    Engine::SceneObject& go = page.GetSceneObject();
    // Without a session the page is still built with its sliders and switches, but Construct is
    // not called.
    if (GameSession* session = GameSession::Instance()) page.Construct(*session);
    // The order decides the index of each group; SettingsScript relies on the radio being at index
    // 2.
    for (AudioType type : {AudioType::Music, AudioType::Effect, AudioType::Radio, AudioType::VoiceChat}) {
        // One string serves as the name of the line object and as the mixer parameter of the
        // group, so the two cannot drift apart.
        const std::string key = SettingsSystem::GetMixerKey(type);
        Engine::SceneObject& line = Child(go, key);
        // This reference is used within the current pass and not kept, because adding the next
        // group may move the earlier ones in memory.
        AudioControlGroup& group = page._audioGroups.emplace_back();
        group.Type = type;
        group.MixerParameter = key;
        auto& slider = SliderNamed(line, "Slider", 0.0f, 100.0f);
        group.Slider = &slider;
        // Position 0 switches the sound on (value 1), position 1 off (value 0).
        group.ButtonGroup = &Row(line, "OnOff", {"On", "Off"}, {1, 0});
    }
}

void BuildInterfacePage(InterfaceSettingView& page) {
    Engine::SceneObject& go = page.GetSceneObject();
    page._engButton = &ButtonNamed(go, "English");
    page._rusButton = &ButtonNamed(go, "Russian");
    page._kzButton = &ButtonNamed(go, "Kazakh");
    // Each mark is a child of its language button, so it moves and hides together with that
    // button.
    page._engToggle = &ChildWith<Engine::Image>(page._engButton->GetSceneObject(), "Mark");
    page._rusToggle = &ChildWith<Engine::Image>(page._rusButton->GetSceneObject(), "Mark");
    page._kzToggle = &ChildWith<Engine::Image>(page._kzButton->GetSceneObject(), "Mark");
    page._langLabel = &ChildWith<Engine::Text>(go, "Label");
}

void BuildLanguageWindow(LanguageWindowView& window) {
    Engine::SceneObject& go = window.GetSceneObject();
    // The window keeps its default language data when the content has no such catalogue; the rest
    // of it is built either way.
    if (const LanguageData* data = Catalogue<LanguageData>("LanguageData")) window._languageData = *data;
    window._confirmButton = &ButtonNamed(go, "Confirm");
    window._cancelButton = &ButtonNamed(go, "Cancel");
    window._content = &Child(go, "Content");
    // Created inactive so that the template does not appear as an entry itself. It sits beside
    // Content and not inside it, which keeps it out of the container's children.
    Engine::SceneObject& entry = Child(go, "LanguageItemTemplate", false);
    auto& item = entry.AddComponent<LanguageItemPrefab>();
    item._button = &ButtonNamed(entry, "Button");
    item._currentLanguage = &ChildWith<Engine::Text>(entry, "Language");
    item._selectedImage = &ChildWith<Engine::Image>(entry, "Selected", false);
    window._languageItemPrefab = &entry;
}

void BuildFooter(Engine::SceneObject& parent) {
    auto& footer = ChildWith<SettingFooterView>(parent, "Footer");
    Engine::SceneObject& go = footer.GetSceneObject();
    footer._profileButton = &ButtonNamed(go, "Profile");
    footer._languageButton = &ButtonNamed(go, "Language");
    footer._notificationButton = &ButtonNamed(go, "Notification");
    footer._versionLabel = &ChildWith<Engine::Text>(go, "Version");
    footer._worldVersionLabel = &ChildWith<Engine::Text>(go, "WorldVersion");
    footer._serverTimeLabel = &ChildWith<Engine::Text>(go, "ServerTime");
    // Both state images belong to the notification button and start active; this builder does not
    // choose between them.
    footer._notificationOnImage = &ChildWith<Engine::Image>(footer._notificationButton->GetSceneObject(), "On");
    footer._notificationOffImage = &ChildWith<Engine::Image>(footer._notificationButton->GetSceneObject(), "Off");
}

} // namespace

// Expects a window without these children, as apart from the page manager nothing is looked up
// before it is created; a second call would add a second set.
void SettingsShellBuilder::Fill(SettingWindowView& window) {
    Engine::SceneObject& go = window.GetSceneObject();
    window._backGround = &Child(go, "Background");
    window._graphicText = "Graphics";
    window._controlText = "Control";
    window._audioText = "Sound";
    window._headerInfoLabel = &ChildWith<Engine::Text>(go, "Header");

    auto& nav = ChildWith<SideNavigationPanel>(go, "SideNavigation");
    // The three indices below follow this label order. Swapping "Control" and "Sound" here without
    // swapping the indices would make each button open the other's page.
    SelectableGroup& tabs = Row(nav.GetSceneObject(), "Tabs", {"Graphics", "Control", "Sound"});
    nav._selectableGroup = &tabs;
    window._sideNavigationPanel = &nav;
    window._graphicButton = tabs._customSettingButtons[0]->_button;
    window._controlButton = tabs._customSettingButtons[1]->_button;
    window._audioButton = tabs._customSettingButtons[2]->_button;

    // The graphics manager acts on the scene's volume and counter; the overlay carries its own.
    auto& manager = ChildWith<GraphicsSettingsManager>(go, "GraphicsSettings");
    // As with the languages, the manager keeps its default settings when the catalogue is absent.
    if (const GraphicsSettingsData* data = Catalogue<GraphicsSettingsData>("GraphicsSettingsData"))
        manager.settingsData = *data;
    manager.globalVolume = &ChildWith<Engine::PostProcessVolume>(go, "GlobalVolume");
    // The counter starts inactive, while the volume above it starts active.
    manager._fpsCounter = &ChildWith<Platform::FrameRateCounterOverlay>(go, "FPSCounter", false);

    // A page manager already present under the window is reused, and one is created just when the
    // search finds none. This keeps the pages in a single stack.
    auto* pages = go.GetComponentInChildren<SettingManager>(true);
    if (pages == nullptr) pages = &ChildWith<SettingManager>(go, "Pages");
    Engine::SceneObject& stack = pages->GetSceneObject();
    // Pages are created inactive and filled before AddWindow, so the manager receives a page whose
    // controls are already set.
    auto& graphics = ChildWith<GraphicsSettingView>(stack, "GraphicsPage", false);
    BuildGraphicsPage(graphics, manager);
    pages->AddWindow(graphics);
    auto& control = ChildWith<AutoModeSettingView>(stack, "ControlPage", false);
    // The positions 0 to 3 stand for the control modes of the same number: "Tilt" is mode 1 and
    // "Joystick" is mode 3.
    control._controllerGroup = &Row(control.GetSceneObject(), "Controller", {"Buttons", "Tilt", "SteeringWheel", "Joystick"});
    pages->AddWindow(control);
    auto& audio = ChildWith<AudioSettingView>(stack, "SoundPage", false);
    BuildAudioPage(audio);
    pages->AddWindow(audio);
    auto& interfacePage = ChildWith<InterfaceSettingView>(stack, "InterfacePage", false);
    BuildInterfacePage(interfacePage);
    pages->AddWindow(interfacePage);
    auto& language = ChildWith<LanguageWindowView>(stack, "LanguageWindow", false);
    BuildLanguageWindow(language);
    pages->AddWindow(language);
    // Added as it is, since no controls are wired into this page here.
    pages->AddWindow(ChildWith<OtherSettingView>(stack, "OtherPage", false));

    BuildFooter(go);
    auto& quit = ChildWith<GameSettingView>(go, "QuitToMenu");
    quit._quitButton = &ButtonNamed(quit.GetSceneObject(), "Quit");
    // The quit view gets its target scene from GameScenes, so the scene name is kept in one place.
    quit._menuScene = GameScenes::MenuScene;
}
