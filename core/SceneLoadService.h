#pragma once
// The single scene loads of the scene loader: locate a scene key, download what is not cached
// (with a label's content), load the scene as the only one or beside the others, preload a
// label, and drive the loading screen from the real progress. Also the time-based progress shown
// while the world-streaming package comes up.
//
// Every wait has a time-out in real (unscaled) seconds, so a stalled download, scene load or
// streaming start ends the operation (logged, screen hidden) instead of hanging the loading
// screen. A scene load that timed out is held back from activating, so finishing late never
// swaps the scenes under the player. Results: true when the scene (or the world) is ready.
//
// A plain object owned by the scene loader. Does not own the loading screen, the content system or
// the scene manager; each must outlive it. Main thread only.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/tasks/Task.h"

namespace Engine {
class ContentSystem;
class SceneLoadOperation;
class SceneManager;
} // namespace Engine

class ILoadingUIController;

struct SceneLoadTimeouts {
    double DownloadSeconds = 180.0;
    double SceneLoadSeconds = 60.0;
    double LabelPreloadSeconds = 60.0;
    // How long the world may take to stream in after the expected duration has run out.
    double StreamingSeconds = 60.0;
};

class SceneLoadService {
public:
    // The content system and scene manager default to the current ones when null.
    SceneLoadService(ILoadingUIController& uiController, int totalSteps, Engine::ContentSystem* content = nullptr,
                     Engine::SceneManager* scenes = nullptr);
    ~SceneLoadService() { *alive_ = false; }
    SceneLoadService(const SceneLoadService&) = delete;
    SceneLoadService& operator=(const SceneLoadService&) = delete;

    void SetTimeouts(const SceneLoadTimeouts& timeouts) { _timeouts = timeouts; }
    const SceneLoadTimeouts& Timeouts() const { return _timeouts; }

    Engine::Task<bool> LoadSceneAsync(const std::string& sceneName) { return LoadSceneInternalAsync(sceneName); }
    Engine::Task<bool> LoadSceneAsync(const std::string& sceneRef, const std::string& label) {
        return LoadSceneInternalAsync(sceneRef, label);
    }

    // As the only scene, downloading the key's dependencies first when some are not cached.
    Engine::Task<bool> LoadSceneInternalAsync(std::string key);
    // The same with the label's content downloaded alongside, then preloaded unless it is "Garage".
    Engine::Task<bool> LoadSceneInternalAsync(std::string key, std::string addressableLabel);
    // Beside the loaded scenes; no download, the loading screen is neither reset nor shown.
    Engine::Task<bool> LoadSceneAdditive(std::string sceneName, std::int64_t totalDownloadSize);
    // Time-based progress until the streaming package reports itself ready, then the run to full.
    // False when it never got ready within the expected duration plus the streaming time-out.
    // `isInitialized` is asked once per frame; empty means nothing to wait for.
    Engine::Task<bool> FakeGrivoProgressAsync(std::function<bool()> isInitialized, float maxEstimatedDuration);
    Engine::Task<void> CompleteToOneAsync(float currentProgress);
    // Starts an additive load and returns without waiting.
    Engine::Task<void> LoadGameLevelScene(const std::string& sceneName);

private:
    Engine::Task<bool> Locate(const std::string& key);
    // Resets and shows the loading screen, then locates the key. False when it is not found (logged,
    // screen hidden) or when the service went meanwhile.
    Engine::Task<bool> ShowAndLocate(const std::string& key);
    // Drives the bar with a single-scene load until it is done. False when it timed out (held back
    // from activating) or failed, both logged with the screen hidden, or when the service went.
    Engine::Task<bool> AwaitSingleSceneLoad(Engine::SceneLoadOperation& load, const std::string& key,
                                            std::int64_t total);

    ILoadingUIController* _loadingUIController; // does not own
    int _totalSteps;
    Engine::ContentSystem* _content;   // does not own
    Engine::SceneManager* _scenes;     // does not own
    SceneLoadTimeouts _timeouts;
    // Expires with the service: a load resuming after its owner went ends without touching it.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};
