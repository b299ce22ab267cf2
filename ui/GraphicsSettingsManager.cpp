/*
 * Applies graphics choices to the engine, the render pipeline, the camera and the post-processing
 * volume, and carries them between runs in the preference store. OnEnable gathers the scene
 * references; Start looks up the ambient-occlusion settings and then loads the stored state. A
 * level change goes through SetQualityLevel, which picks up the new level's pipeline before a
 * preset record or the stored custom values are applied to it. Several methods write the same live
 * value, such as the pipeline's shadow distance, so the later call wins and the order of calls in
 * LoadSettings matters.
 */
#include "ui/GraphicsSettingsManager.h"

#include <exception>

#include "core/catalog/GraphicsSettingsData.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/format/StringFormat.h"
#include "engine/io/Application.h"
#include "engine/io/DeviceInfo.h"
#include "engine/io/Preferences.h"
#include "engine/log/Debug.h"
#include "engine/render/Camera.h"
#include "engine/render/PostProcessVolume.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/RenderPipelineConfig.h"
#include "engine/render/Screen.h"
#include "platform/FrameRateCounterOverlay.h"

using Engine::Preferences;
using Engine::QualitySettings;

namespace {

// Length of the averaging window in real seconds; a longer one gives a steadier but slower
// reading.
constexpr float kFpsWindowSeconds = 0.5f;

// Only a stored 1 counts as on; any other number reads as off.
bool StoredFlag(const char* key, int fallback) { return Preferences::GetInt(key, fallback) == 1; }
void StoreFlag(const char* key, bool value) { Preferences::SetInt(key, value ? 1 : 0); }

// Maps a stored or preset number to an engine shadow mode: 0 is off, 2 is all shadows, and 1 or
// any unknown number gives hard shadows only.
Engine::ShadowQuality ShadowMode(int mode) {
    switch (mode) {
    case 0: return Engine::ShadowQuality::Disable;
    case 2: return Engine::ShadowQuality::All;
    default: return Engine::ShadowQuality::HardOnly;
    }
}


} // namespace

// The event's listeners, the frame-rate measurement and the ambient-occlusion pointers are left
// out, so a copy starts with no listeners and looks up its own occlusion settings. The pipeline
// pointer is shared with the source, not cloned.
GraphicsSettingsManager::GraphicsSettingsManager(const GraphicsSettingsManager& other)
    : Engine::Component(other),
      settingsData(other.settingsData),
      _fpsCounter(other._fpsCounter),
      globalVolume(other.globalVolume),
      mainCamera(other.mainCamera),
      _pipeline(other._pipeline) {}

GraphicsSettingsManager::~GraphicsSettingsManager() = default;


// The position in the name list is the level number, so Custom must stay fourth to match
// CustomLevel, 3. Every level gets a separate pipeline object, which is why the cached pipeline
// has to be read again after a level change.
void GraphicsSettingsManager::InstallQualityLevels() {
    std::vector<Engine::QualityLevel> levels;
    for (const char* name : {"Low", "Medium", "High", "Custom"}) {
        Engine::QualityLevel level;
        level.Name = name;
        auto pipeline = std::make_shared<Engine::RenderPipelineConfig>(std::string(name) + "Pipeline");
        // SsaoConfigurator searches this same list by type name; without the entry the lookup
        // fails and ambient occlusion stays unconfigured.
        pipeline->Renderer()->Get<Engine::FieldRecordList>("m_RendererFeatures")
            .push_back(Engine::RendererFeatureTypes::MakeAmbientOcclusion());
        level.RenderPipeline = std::move(pipeline);
        levels.push_back(std::move(level));
    }
    QualitySettings::SetLevels(std::move(levels), 1);
}

// --- lifecycle ---

void GraphicsSettingsManager::OnCreate() {
    const GraphicsSettingsData& data = SettingsData();
    if (!data.EnableMobileOptimization()) return;
    // These are starting values: when Start loads the settings, the applied level brings its own
    // frame rate and vertical sync count.
    if (const QualityLevelData* q = GetCurrentQualityData()) Engine::Screen::SetTargetFrameRate(q->targetFrameRate);
    QualitySettings::SetVSyncCount(0);
    if (Engine::Application::IsMobilePlatform()) {
        QualitySettings::SetPixelLightCount(2);
        QualitySettings::SetSoftParticles(false);
    }
}

void GraphicsSettingsManager::OnEnable() { InitializeComponents(); }

void GraphicsSettingsManager::Start() {
    try {
        // Runs before LoadSettings because loading calls ToggleSSAO, which needs the settings
        // record found here.
        SsaoConfigurator();
    } catch (const std::exception& e) {
        Engine::Debug::LogWarning(std::string("SSAO initialization failed: ") + e.what() +
                                  ". SSAO features will be disabled.");
    }
    LoadSettings();
}

void GraphicsSettingsManager::Update() {
    // What the auto-optimise button reads: the frame rate the player actually gets.
    fpsSeconds_ += Engine::Time::unscaledDeltaTime();
    // Counts frames and unscaled time together and divides at the end of the window: 30 frames in
    // 0.5 seconds give 60. Unscaled time keeps the reading right while the game is paused or
    // slowed.
    ++fpsFrames_;
    if (fpsSeconds_ >= kFpsWindowSeconds) {
        currentFps_ = static_cast<float>(fpsFrames_) / fpsSeconds_;
        fpsSeconds_ = 0.0f;
        fpsFrames_ = 0;
    }
}

void GraphicsSettingsManager::OnDestroy() {
    // Before Start the stored settings have not been loaded, so saving then would replace the
    // player's choices with whatever the engine currently holds.
    if (HasStarted()) SaveSettings();
}

// Fills only the references that are still empty, so those assigned by the scene are kept and
// enabling again is harmless to them.
void GraphicsSettingsManager::InitializeComponents() {
    if (!mainCamera) mainCamera = Engine::Camera::Main();
    if (!globalVolume) globalVolume = Engine::Object::FindInScene<Engine::PostProcessVolume>(true);
    if (!_fpsCounter) _fpsCounter = Engine::Object::FindInScene<Platform::FrameRateCounterOverlay>(true);
    if (!_pipeline) ReadPipeline();
}

void GraphicsSettingsManager::ReadPipeline() { _pipeline = QualitySettings::RenderPipeline(); }

// --- levels ---

const QualityLevelData* GraphicsSettingsManager::GetCurrentQualityData() const {
    return SettingsData().GetCurrentQualityLevel(QualitySettings::GetQualityLevel());
}

// Gives the editable record in this component's own catalogue copy. A level outside the list falls
// back to record 0, and an empty list gives null, which callers must check.
QualityLevelData* GraphicsSettingsManager::CurrentQualityRecord() {
    if (settingsData.qualityLevels.empty()) return nullptr;
    const int level = QualitySettings::GetQualityLevel();
    const bool inside = level >= 0 && level < static_cast<int>(settingsData.qualityLevels.size());
    return &settingsData.qualityLevels[inside ? level : 0];
}

// Applies a level and tells the listeners, but does not store the level number; SaveSettings does
// that.
void GraphicsSettingsManager::SetQualityLevel(int level) {
    const int records = static_cast<int>(SettingsData().QualityLevels().size());
    // The upper bound is the record count itself, not one less, because the custom level has no
    // record: with three records, 0 to 3 pass and 4 is refused with a warning.
    if (level < 0 || level > records) {
        Engine::Debug::LogWarning(Engine::StringFormat::Format("Invalid quality level: {0}", level));
        return;
    }
    if (level == CustomLevel) {
        ApplyCustomQualitySettings();
    } else {
        QualitySettings::SetQualityLevel(level, true);
        // The pipeline must be read after the engine has switched level; otherwise the preset
        // would be written into the previous level's pipeline.
        ReadPipeline();
        ApplyQualitySettings(SettingsData().GetQualityLevel(level));
    }
    OnSettingsChanged.Invoke();
}

// Pushes one preset record to the engine without writing preferences or raising the event. It
// overwrites values set singly before it, such as shadow and draw distance, so stored overrides
// have to be applied afterwards. A null record changes nothing.
void GraphicsSettingsManager::ApplyQualitySettings(const QualityLevelData* q) {
    if (q == nullptr) return;
    QualitySettings::SetShadows(ShadowMode(static_cast<int>(q->shadowQuality)));
    QualitySettings::SetAntiAliasing(q->antialiasingLevel);
    QualitySettings::SetGlobalTextureMipmapLimit(q->textureQuality);
    QualitySettings::SetShadowDistance(q->shadowDistance);
    QualitySettings::SetSoftParticles(q->enableSoftParticles);
    QualitySettings::SetVSyncCount(q->vSyncCount);
    QualitySettings::SetStreamingMipmapsActive(q->mipMapStreaming);
    QualitySettings::SetStreamingMipmapsMemoryBudget(q->mipMapStreamingMemoryBudget);
    QualitySettings::SetStreamingMipmapsMaxLevelReduction(q->mipMapStreamingMaxLevelReduction);
    Engine::Screen::SetTargetFrameRate(q->targetFrameRate);
    if (_pipeline) {
        _pipeline->SetSupportsHDR(q->enableHDR);
        _pipeline->SetMainLightShadowmapResolution(q->shadowResolution);
    }
    // The camera and the pipeline each hold an HDR switch, so both are set from the same value.
    if (Engine::Camera* camera = mainCamera.Get()) {
        camera->SetFarClipPlane(q->drawDistance);
        camera->SetAllowHDR(q->enableHDR);
    }
}

// Rebuilds the custom level from the store, since it has no preset record; the second argument of
// each read is the value used when the key was never written.
void GraphicsSettingsManager::ApplyCustomQualitySettings() {
    // The level switch comes first so that the stored values land on top of it and go into the
    // custom level's own pipeline.
    QualitySettings::SetQualityLevel(CustomLevel, true);
    ReadPipeline();
    QualitySettings::SetShadows(ShadowMode(Preferences::GetInt(KEY_SHADOW_QUALITY, 1)));
    QualitySettings::SetAntiAliasing(Preferences::GetInt(KEY_ANTIALIASING, 0));
    QualitySettings::SetGlobalTextureMipmapLimit(Preferences::GetInt(KEY_TEXTURE_QUALITY, 0));
    QualitySettings::SetShadowDistance(Preferences::GetFloat(KEY_SHADOW_DISTANCE, 50.0f));
    // Any positive stored count becomes 1, so a stored 2 still means one sync per frame.
    QualitySettings::SetVSyncCount(Preferences::GetInt(KEY_VSYNC, 1) > 0 ? 1 : 0);
    Engine::Screen::SetTargetFrameRate(Preferences::GetInt(KEY_TARGET_FRAME_RATE, 60));
    const bool hdr = StoredFlag(KEY_HDR, 1);
    if (_pipeline) {
        _pipeline->SetSupportsHDR(hdr);
        _pipeline->SetMainLightShadowmapResolution(
            GetShadowResolutionFromIndex(Preferences::GetInt(KEY_SHADOW_RESOLUTION, 1)));
        _pipeline->SetRenderScale(Preferences::GetFloat(KEY_RENDER_SCALE, 1.0f));
        // The engine and the pipeline take their shadow distances from two different keys here, so
        // the two can differ.
        _pipeline->SetShadowDistance(Preferences::GetFloat(KEY_SHADOW_MAX_DISTANCE, 50.0f));
    }
    if (Engine::Camera* camera = mainCamera.Get()) {
        camera->SetFarClipPlane(Preferences::GetFloat(KEY_DRAW_DISTANCE, 500.0f));
        camera->SetAllowHDR(hdr);
    }
    if (Engine::PostProcessVolume* volume = globalVolume.Get()) volume->SetEnabled(StoredFlag(KEY_FX, 1));
    // This call also writes both values back to the store and raises the settings event, so a
    // switch to the custom level can notify listeners more than once.
    ToggleSSAO(StoredFlag(KEY_SSAO, 1), Preferences::GetInt(KEY_SSAO_QUALITY, 1));
    if (Platform::FrameRateCounterOverlay* counter = _fpsCounter.Get()) counter->SetShown(StoredFlag(KEY_FPS, 0));
}

// Applies the default level, then repeats some of its values through the setters, because applying
// a record alone leaves the old preferences in place. A missing record ends the reset after the
// level change.
void GraphicsSettingsManager::ResetToDefaults() {
    const int level = SettingsData().DefaultQualityLevel();
    SetQualityLevel(level);
    const QualityLevelData* q = SettingsData().GetQualityLevel(level);
    if (q == nullptr) return;
    TogglePostProcessing(q->enablePostProcessing);
    ToggleShadows(q->shadowQuality != ShadowQuality::Disable);
    ToggleFpsCounter(false);
    SetShadowDistance(q->shadowDistance);
    SetDrawDistance(q->drawDistance);
}

// --- setters ---

void GraphicsSettingsManager::TogglePostProcessing(bool enabled) {
    // Searches again in case the volume was not in the scene when the component was enabled. If
    // there is still none, the flag is not stored either.
    if (!globalVolume) globalVolume = Engine::Object::FindInScene<Engine::PostProcessVolume>(true);
    Engine::PostProcessVolume* volume = globalVolume.Get();
    if (volume == nullptr) return;
    volume->SetEnabled(enabled);
    StoreFlag(KEY_POST_PROCESSING, enabled);
    Preferences::Save();
}

// Switches the same volume as TogglePostProcessing but under its own key, so when both run the
// later one decides. Unlike that method it stores the flag even without a volume.
void GraphicsSettingsManager::ToggleFX(bool enabled) {
    if (Engine::PostProcessVolume* volume = globalVolume.Get()) volume->SetEnabled(enabled);
    StoreFlag(KEY_FX, enabled);
    Preferences::Save();
    OnSettingsChanged.Invoke();
}

// On means hard shadows only, whatever mode was set before. Nothing is stored here.
void GraphicsSettingsManager::ToggleShadows(bool enabled) {
    QualitySettings::SetShadows(enabled ? Engine::ShadowQuality::HardOnly : Engine::ShadowQuality::Disable);
}

void GraphicsSettingsManager::ToggleFpsCounter(bool enabled) {
    Platform::FrameRateCounterOverlay* counter = _fpsCounter.Get();
    // Without a counter the method leaves the stored flag as it was.
    if (counter == nullptr) return;
    counter->SetShown(enabled);
    StoreFlag(KEY_FPS, enabled);
    Preferences::Save();
}

void GraphicsSettingsManager::ToggleHDR(bool enabled) {
    if (_pipeline) _pipeline->SetSupportsHDR(enabled);
    if (Engine::Camera* camera = mainCamera.Get()) camera->SetAllowHDR(enabled);
    StoreFlag(KEY_HDR, enabled);
    Preferences::Save();
    OnSettingsChanged.Invoke();
}

void GraphicsSettingsManager::ToggleOcclusion(bool enabled) {
    // The flag is changed in the catalogue copy, so it lasts as long as this component. Applying
    // the record again also resets the other values that the preset covers.
    if (QualityLevelData* q = CurrentQualityRecord()) {
        q->enableOcclusion = enabled;
        ApplyQualitySettings(q);
    }
    StoreFlag(KEY_OCCLUSION, enabled);
    Preferences::Save();
    OnSettingsChanged.Invoke();
}

// The quality level selects the change to the live settings, 0 or 1; other levels leave them
// alone. The enabled flag is only stored.
void GraphicsSettingsManager::ToggleSSAO(bool enabled, int qualityLevel) {
    try {
        if (!_ssaoSettings) SsaoConfigurator();
        if (qualityLevel == 0) SetSSAOEnabled(false);
        else if (qualityLevel == 1) SetSSAOEnabled(true);
        StoreFlag(KEY_SSAO, enabled);
        Preferences::SetInt(KEY_SSAO_QUALITY, qualityLevel);
        Preferences::Save();
        OnSettingsChanged.Invoke();
    } catch (const std::exception& e) {
        Engine::Debug::LogWarning(std::string("Failed to configure SSAO: ") + e.what() +
                                  ". SSAO may not be available in this project.");
        // The choice is stored even after a failure, so it is kept for the next run; the event is
        // not raised on this path.
        StoreFlag(KEY_SSAO, enabled);
        Preferences::SetInt(KEY_SSAO_QUALITY, qualityLevel);
        Preferences::Save();
    }
}

// Sets the engine's and the pipeline's distance together but raises no event. SetShadowMaxDistance
// changes the pipeline alone, so calling it afterwards replaces half of this.
void GraphicsSettingsManager::SetShadowDistance(float distance) {
    QualitySettings::SetShadowDistance(distance);
    if (_pipeline) _pipeline->SetShadowDistance(distance);
    Preferences::SetFloat(KEY_SHADOW_DISTANCE, distance);
    Preferences::Save();
}

void GraphicsSettingsManager::SetShadowMaxDistance(float distance) {
    if (!_pipeline) return;
    _pipeline->SetShadowDistance(distance);
    Preferences::SetFloat(KEY_SHADOW_MAX_DISTANCE, distance);
    Preferences::Save();
    OnSettingsChanged.Invoke();
}

void GraphicsSettingsManager::SetDrawDistance(float distance) {
    Engine::Camera* camera = mainCamera.Get();
    // With no camera the distance is neither applied nor stored.
    if (camera == nullptr) return;
    camera->SetFarClipPlane(distance);
    Preferences::SetFloat(KEY_DRAW_DISTANCE, distance);
    Preferences::Save();
}

void GraphicsSettingsManager::SetRenderScale(float scale) {
    if (!_pipeline) return;
    _pipeline->SetRenderScale(scale);
    Preferences::SetFloat(KEY_RENDER_SCALE, scale);
    Preferences::Save();
    OnSettingsChanged.Invoke();
}

void GraphicsSettingsManager::SetShadowResolution(int index) {
    if (!_pipeline) return;
    // The pipeline takes texels while the store keeps the index: index 2 sets 2048 and stores 2.
    _pipeline->SetMainLightShadowmapResolution(GetShadowResolutionFromIndex(index));
    Preferences::SetInt(KEY_SHADOW_RESOLUTION, index);
    Preferences::Save();
    OnSettingsChanged.Invoke();
}

void GraphicsSettingsManager::SetShadowLevel(int level) {
    // Level 0 gives 15, level 2 gives 75, and any other level gives 25. The shadow mode is not
    // touched here; the stored level is read as a mode when the custom level is applied.
    const float distance = level == 0 ? 15.0f : (level == 2 ? 75.0f : 25.0f);
    QualitySettings::SetShadowDistance(distance);
    if (_pipeline) _pipeline->SetShadowDistance(distance);
    Preferences::SetInt(KEY_SHADOW_QUALITY, level);
    Preferences::Save();
    OnSettingsChanged.Invoke();
}

void GraphicsSettingsManager::SetTextureQualityLevel(int level) {
    QualitySettings::SetGlobalTextureMipmapLimit(level);
    Preferences::SetInt(KEY_TEXTURE_QUALITY, level);
    Preferences::Save();
    OnSettingsChanged.Invoke();
}

// Only stores the number and notifies; no engine value is set here.
void GraphicsSettingsManager::SetDetailDistance(float distance) {
    Preferences::SetFloat(KEY_DETAIL_DISTANCE, distance);
    Preferences::Save();
    OnSettingsChanged.Invoke();
}

void GraphicsSettingsManager::SetMipMapStreaming(int level) {
    struct Budget {
        float megabytes;
        int reduction, requests;
    };
    // Levels 0 and 2 pick the smallest and largest budgets, and any other level the middle one,
    // 128 megabytes. Nothing is stored and no event is raised, so a caller that wants the choice
    // kept must store it.
    const Budget b = level == 0 ? Budget{64.0f, 3, 16} : (level == 2 ? Budget{256.0f, 2, 64} : Budget{128.0f, 2, 32});
    QualitySettings::SetStreamingMipmapsMemoryBudget(b.megabytes);
    QualitySettings::SetStreamingMipmapsMaxLevelReduction(b.reduction);
    QualitySettings::SetStreamingMipmapsMaxFileIORequests(b.requests);
}

// --- readers ---

float GraphicsSettingsManager::GetRenderScale() const {
    // The live pipeline wins over the stored number, which serves only when there is no pipeline.
    return _pipeline ? _pipeline->RenderScale() : Preferences::GetFloat(KEY_RENDER_SCALE, 1.0f);
}

float GraphicsSettingsManager::GetShadowMaxDistance() const {
    return _pipeline ? _pipeline->ShadowDistance() : Preferences::GetFloat(KEY_SHADOW_MAX_DISTANCE, 200.0f);
}

int GraphicsSettingsManager::GetShadowResolution() const {
    return _pipeline ? ShadowResolutionIndex(_pipeline->MainLightShadowmapResolution())
                     : Preferences::GetInt(KEY_SHADOW_RESOLUTION, 1);
}

// Inverse of ShadowResolutionIndex for indices 0 to 3. A size outside the four does not survive
// the round trip: 512 texels is saved as index 1 and comes back as 1024.
int GraphicsSettingsManager::GetShadowResolutionFromIndex(int index) {
    switch (index) {
    case 0: return 256;
    case 2: return 2048;
    case 3: return 4096;
    default: return 1024;
    }
}

int GraphicsSettingsManager::ShadowResolutionIndex(int texels) {
    switch (texels) {
    case 256: return 0;
    case 2048: return 2;
    case 4096: return 3;
    default: return 1;
    }
}

// Answers from the current level's record, not from the stored quality key; without a record it
// gives 1.
int GraphicsSettingsManager::GetSSAOQuality() const {
    const QualityLevelData* q = GetCurrentQualityData();
    return q ? q->ssaoQuality : 1;
}

float GraphicsSettingsManager::GetDetailDistance() const { return Preferences::GetFloat(KEY_DETAIL_DISTANCE, 1000.0f); }

bool GraphicsSettingsManager::IsMobileDevice() { return Engine::Application::IsMobilePlatform(); }

std::string GraphicsSettingsManager::GetDeviceInfo() {
    return "Device: " + Engine::DeviceInfo::DeviceModel() + "\nOS: " + Engine::DeviceInfo::OperatingSystem() +
           "\nGPU: " + Engine::DeviceInfo::GraphicsDeviceName() + "\n" +
           Engine::StringFormat::Format("Memory: {0}MB", Engine::DeviceInfo::SystemMemorySize());
}

// --- ambient occlusion, by field name ---

void GraphicsSettingsManager::SsaoConfigurator() {
    // Each missing link in the chain from pipeline to feature to settings is thrown as an error
    // and caught below, so callers see no exception and must test _ssaoSettings instead.
    try {
        const std::string type = Engine::RendererFeatureTypes::AmbientOcclusion;
        if (!Engine::RendererFeatureTypes::Exists(type)) throw Engine::FieldAccessError("No type " + type);
        if (!_pipeline || !_pipeline->Renderer()) throw Engine::FieldAccessError("No render pipeline of the expected kind");
        std::shared_ptr<Engine::FieldRecord> feature;
        for (const auto& f : _pipeline->Renderer()->Get<Engine::FieldRecordList>("m_RendererFeatures"))
            if (f && f->TypeName == type) {
                feature = f;
                break;
            }
        if (!feature)
            throw Engine::FieldAccessError("Could not find instance of " + type + " in the renderer features list");
        auto settings = feature->Get<std::shared_ptr<Engine::FieldRecord>>("m_Settings");
        if (!settings) throw Engine::FieldAccessError("ssaoFeature.m_Settings was null");
        _ssaoSettings = settings;
        // This pointer leads into the record that _ssaoSettings keeps alive, so the two must be
        // set and cleared together.
        _fRadius = settings->Find("Radius");
        Engine::Debug::Log("SSAO initialized successfully via reflection");
    } catch (const std::exception& e) {
        Engine::Debug::LogError(std::string("Failed to initialize SSAO: ") + e.what());
        _ssaoSettings.reset();
        _fRadius = nullptr;
    }
}

void GraphicsSettingsManager::SetSSAOEnabled(bool enabled) {
    if (!_ssaoSettings) return;
    try {
        // The switch is kept inverted in the Downsample field: enabled true writes false.
        // IsSSAOEnabled inverts it back, so the two must change together.
        _ssaoSettings->Get<bool>("Downsample") = !enabled;
    } catch (const std::exception& e) {
        Engine::Debug::LogWarning(std::string("Failed to set SSAO enabled: ") + e.what());
    }
}

bool GraphicsSettingsManager::IsSSAOEnabled() const {
    if (!_ssaoSettings) return false;
    Engine::FieldValue* value = _ssaoSettings->Find("Downsample");
    // A missing field reads as off without a message, while a field of another type also logs a
    // warning.
    if (value == nullptr) return false;
    if (!std::holds_alternative<bool>(*value)) {
        Engine::Debug::LogWarning("Failed to get SSAO enabled: " + _ssaoSettings->MissingMessage("Downsample"));
        return false;
    }
    return !std::get<bool>(*value);
}

void GraphicsSettingsManager::SetSSAORadius(float radius) {
    if (!_ssaoSettings || _fRadius == nullptr) return;
    // Assigning to a variant replaces the type it holds, so without this check a radius could turn
    // a field of another type into a float.
    if (!std::holds_alternative<float>(*_fRadius)) {
        Engine::Debug::LogWarning("Failed to set SSAO radius: " + _ssaoSettings->MissingMessage("Radius"));
        return;
    }
    *_fRadius = radius;
}

float GraphicsSettingsManager::GetSSAORadius() const {
    // Falls back to 0.5 when the settings were not found or the field is not a float.
    if (!_ssaoSettings || _fRadius == nullptr || !std::holds_alternative<float>(*_fRadius)) return 0.5f;
    return std::get<float>(*_fRadius);
}

void GraphicsSettingsManager::SetSSAOIntensity(float intensity) {
    if (!_ssaoSettings) return;
    // The field is looked up by name on every call; an access error becomes a warning and leaves
    // the rest of the settings unchanged.
    try {
        _ssaoSettings->Get<float>("Intensity") = intensity;
    } catch (const std::exception& e) {
        Engine::Debug::LogWarning(std::string("Failed to set SSAO intensity: ") + e.what());
    }
}

void GraphicsSettingsManager::SetSSAOSampleCount(int count) {
    if (!_ssaoSettings) return;
    try {
        _ssaoSettings->Get<int>("SampleCount") = count;
    } catch (const std::exception& e) {
        Engine::Debug::LogWarning(std::string("Failed to set SSAO sample count: ") + e.what());
    }
}

// --- load and save ---

void GraphicsSettingsManager::LoadSettings() {
    const int level = Preferences::GetInt(KEY_QUALITY_LEVEL, SettingsData().DefaultQualityLevel());
    // The custom level reads its own keys while being applied, so the preset steps below must not
    // run over it.
    if (level == CustomLevel) {
        SetQualityLevel(CustomLevel);
        return;
    }
    // An invalid stored level is refused with a warning, and the steps below then work on
    // whichever level the engine has current.
    SetQualityLevel(level);
    TogglePostProcessing(StoredFlag(KEY_POST_PROCESSING, 1));
    ToggleShadows(Preferences::GetInt(KEY_SHADOW_QUALITY, 1) > 0);
    ToggleFpsCounter(StoredFlag(KEY_FPS, 0));
    ToggleFX(StoredFlag(KEY_FX, 1));
    ToggleHDR(StoredFlag(KEY_HDR, 1));
    ToggleOcclusion(StoredFlag(KEY_OCCLUSION, 1));
    ToggleSSAO(StoredFlag(KEY_SSAO, 1), Preferences::GetInt(KEY_SSAO_QUALITY, 1));
    // The preset goes on before the stored distances, resolution and texture level, which would
    // otherwise be overwritten by its values.
    ApplyQualitySettings(GetCurrentQualityData());
    SetShadowDistance(Preferences::GetFloat(KEY_SHADOW_DISTANCE, 40.0f));
    // Must follow SetShadowDistance, which also writes the pipeline's distance; in the other order
    // the stored maximum would be lost.
    SetShadowMaxDistance(Preferences::GetFloat(KEY_SHADOW_MAX_DISTANCE, 200.0f));
    SetDrawDistance(Preferences::GetFloat(KEY_DRAW_DISTANCE, 400.0f));
    SetRenderScale(Preferences::GetFloat(KEY_RENDER_SCALE, 1.0f));
    SetShadowResolution(Preferences::GetInt(KEY_SHADOW_RESOLUTION, 1));
    SetDetailDistance(Preferences::GetFloat(KEY_DETAIL_DISTANCE, 1000.0f));
    SetTextureQualityLevel(Preferences::GetInt(KEY_TEXTURE_QUALITY, 0));
}

// Reads the live engine state back rather than remembered choices, so values changed elsewhere are
// saved too.
void GraphicsSettingsManager::SaveSettings() {
    Preferences::SetInt(KEY_QUALITY_LEVEL, QualitySettings::GetQualityLevel());
    Preferences::SetInt(KEY_SHADOW_QUALITY, static_cast<int>(QualitySettings::Shadows()));
    Preferences::SetInt(KEY_SHADOW_RESOLUTION, GetShadowResolution());
    Preferences::SetInt(KEY_ANTIALIASING, QualitySettings::AntiAliasing());
    Preferences::SetInt(KEY_TEXTURE_QUALITY, QualitySettings::GlobalTextureMipmapLimit());
    Preferences::SetFloat(KEY_SHADOW_DISTANCE, QualitySettings::ShadowDistance());
    // If the camera is already gone, the last stored draw distance is kept.
    if (Engine::Camera* camera = mainCamera.Get()) Preferences::SetFloat(KEY_DRAW_DISTANCE, camera->FarClipPlane());
    Preferences::SetFloat(KEY_RENDER_SCALE, GetRenderScale());
    Preferences::SetFloat(KEY_SHADOW_MAX_DISTANCE, GetShadowMaxDistance());
    Engine::PostProcessVolume* volume = globalVolume.Get();
    StoreFlag(KEY_FX, volume != nullptr && volume->Enabled());
    StoreFlag(KEY_HDR, _pipeline && _pipeline->SupportsHDR());
    // The count is reduced to a flag, matching the way the custom level reads it.
    StoreFlag(KEY_VSYNC, QualitySettings::VSyncCount() > 0);
    const QualityLevelData* q = GetCurrentQualityData();
    StoreFlag(KEY_SSAO, q && q->enableSSAO);
    Preferences::SetInt(KEY_SSAO_QUALITY, q ? q->ssaoQuality : 1);
    Preferences::SetFloat(KEY_DETAIL_DISTANCE, GetDetailDistance());
    Preferences::Save();
}
