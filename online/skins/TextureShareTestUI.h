#pragma once
// A small panel for trying the skin share by hand in a room: upload the baked textures, clear the
// cache, a status line, download progress and the cache line. Never throws; failures show "❌".
#include <string>

#include "engine/core/Component.h"
#include "engine/tasks/Task.h"
#include "engine/ui/UiEvent.h"

namespace Engine {
class Button;
class Slider;
class Text;
} // namespace Engine

namespace SkinShare {

class TextureShareManager;

class TextureShareTestUI : public Engine::Component {
public:
    Engine::Button* _uploadButton = nullptr;
    Engine::Button* _testDownloadButton = nullptr;
    Engine::Button* _clearCacheButton = nullptr;
    Engine::Text* _statusText = nullptr;
    Engine::Slider* _progressSlider = nullptr;
    Engine::Text* _progressText = nullptr;
    Engine::Text* _cacheStatsText = nullptr;

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Update() override;

    Engine::Task<void> OnUploadClick();
    void OnTestDownloadClick();
    void OnClearCacheClick();
    void UpdateStatus(const std::string& message);
    void UpdateCacheStats();
    // The last upload started by the button, for whoever waits on it.
    bool UploadRunning() const { return upload_ && !upload_->IsCompleted(); }

private:
    void Listen(TextureShareManager* manager);
    void StopListening();
    TextureShareManager* listened_ = nullptr;
    Engine::ListenerId uploaded_ = 0, uploadError_ = 0, downloaded_ = 0, progress_ = 0;
    Engine::ListenerId uploadClick_ = 0, downloadClick_ = 0, clearClick_ = 0;
    std::shared_ptr<Engine::Task<void>> upload_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

} // namespace SkinShare
