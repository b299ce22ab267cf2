#pragma once
// The full-screen loading screen of every scene change: a content bar following the real fraction
// of a download or scene load (percentage, sizes, step counter) and a resource bar eased towards
// targets. A new tip is shown each time the shared step counter advances.
//
// Lives in the "SceneLoader" template for the whole run; the scene load operations drive it.
// Main thread only.
#include <memory>

#include "core/ILoadingUIController.h"
#include "core/catalog/ServerRoomData.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace Engine {
class Image;
class Text;
} // namespace Engine

class LoadingUIController : public Engine::Component, public ILoadingUIController {
public:
    LoadingUIController() = default;
    LoadingUIController(const LoadingUIController& other);

    // Set by the template (the editor's fields).
    LoadingBarTextsData _loadingBarTextsDataForAddressable;
    LoadingBarTextsData _loadingBarTextsData;
    Engine::Ref<Engine::SceneObject> _loadingScreenCanvas;
    Engine::Ref<Engine::Image> _loadingResourceImage;
    Engine::Ref<Engine::Image> _loadingAddressableImage;
    Engine::Ref<Engine::SceneObject> _loadingBarForAddressable;
    Engine::Ref<Engine::Text> _loadingTextLabelForAddressable;
    Engine::Ref<Engine::Text> _loadingTextLabel;
    Engine::Ref<Engine::Text> _progressStepsLabel;
    Engine::Ref<Engine::Text> _versionLabel;
    Engine::Ref<Engine::Text> _worldVersionLabel;
    Engine::Ref<Engine::Text> _userNicknameLabel;
    Engine::Ref<Engine::Text> _loadingProgress;

    void OnCreate() override;

    void ProgressWithStep(std::int64_t totalDownloadSize, float progress, int totalSteps) override;
    Engine::Task<void> FakeProgress(float targetProgress, int totalSteps) override;
    void ResetProgress() override;
    void Show() override;
    void Hide() override;
    float CurrentProgress() const override { return _fakeProgress; }

    bool IsShown() const;
    int CurrentStep() const { return _currentStep; }

    void SetWorldInfo();
    // An empty text (and an error line) for an empty list instead of an index fault.
    static std::string GetRandomLoadingText(const LoadingBarTextsData& data);
    // Waits while the device reports no internet, asking once a second.
    static Engine::Task<void> WaitForInternetConnection();

private:
    int _currentStep = 0;
    float _fakeProgress = 0.0f;
    // Expires with the component, so an easing run resuming after it went stops quietly.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);

public:
    ~LoadingUIController() override { *alive_ = false; }
};
