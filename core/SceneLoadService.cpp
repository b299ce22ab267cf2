/*
 * Runs scene loads as coroutines that poll an operation once per frame, feed its progress to the
 * loading screen and give up when a stopwatch runs out. A single load passes through
 * ShowAndLocate, a download when the size query reports bytes, and AwaitSingleSceneLoad; the label
 * overload may preload afterwards. Each phase has its own time-out. The service can be destroyed
 * while a coroutine is suspended, so a coroutine that needs members after a wait copies `alive_`
 * first and tests that copy before touching them.
 */
#include "core/SceneLoadService.h"

#include <algorithm>

#include "core/ILoadingUIController.h"
#include "engine/content/ContentSystem.h"
#include "engine/content/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/log/Debug.h"
#include "engine/log/Exceptions.h"
#include "engine/tasks/Waits.h"

namespace {

using Engine::OperationStatus;

// Real seconds, so a paused game (time scale 0) still times out.
class Stopwatch {
public:
    // The clock starts at construction, so a stopwatch is declared right before the loop it
    // limits; time spent in earlier phases does not count.
    Stopwatch() : start_(Engine::Time::realtimeSinceStartupAsDouble()) {}
    bool Exceeded(double limit) const { return Engine::Time::realtimeSinceStartupAsDouble() - start_ > limit; }

private:
    double start_;
};

} // namespace

SceneLoadService::SceneLoadService(ILoadingUIController& uiController, int totalSteps, Engine::ContentSystem* content,
                                   Engine::SceneManager* scenes)
    : _loadingUIController(&uiController),
      _totalSteps(totalSteps),
      _content(content ? content : Engine::ContentSystem::Current()),
      _scenes(scenes ? scenes : Engine::SceneManager::Current()) {
    // The fallback to the current instances happens once, here. With neither an argument nor a
    // current instance the constructor throws, so the other methods use both pointers unchecked.
    if (!_content) throw Engine::ArgumentNullException("content");
    if (!_scenes) throw Engine::ArgumentNullException("scenes");
}

Engine::Task<bool> SceneLoadService::Locate(const std::string& key) {
    // After the wait only the local handle is read, so this coroutine needs no liveness check of
    // its own; its callers make theirs. A query that succeeds with an empty list counts as not
    // found.
    auto locations = _content->LoadResourceLocationsAsync(key);
    co_await locations.Task();
    co_return locations.Status() == OperationStatus::Succeeded && !locations.Result().empty();
}

Engine::Task<bool> SceneLoadService::ShowAndLocate(const std::string& key) {
    std::shared_ptr<bool> alive = alive_;
    _loadingUIController->ResetProgress();
    _loadingUIController->Show();

    const bool located = co_await Locate(key);
    // Tested before `located`, because the not-found branch reaches the loading screen through a
    // member.
    if (!*alive) co_return false;
    if (!located) {
        Engine::Debug::LogError("[SceneLoadService] Scene key not found: " + key);
        _loadingUIController->Hide();
        co_return false;
    }
    co_return true;
}

// `load` and `key` refer to objects in the awaiting caller's frame, which stays suspended until
// this returns. A caller must therefore await it directly and not let it run on its own.
Engine::Task<bool> SceneLoadService::AwaitSingleSceneLoad(Engine::SceneLoadOperation& load, const std::string& key,
                                                          std::int64_t total) {
    std::shared_ptr<bool> alive = alive_;
    Stopwatch watch;
    while (!load.IsDone()) {
        if (watch.Exceeded(_timeouts.SceneLoadSeconds)) {
            load.SetAllowSceneActivation(false);
            Engine::Debug::LogError("[SceneLoadService] Scene load timed out: " + key);
            _loadingUIController->Hide();
            co_return false;
        }
        _loadingUIController->ProgressWithStep(total, load.Progress(), _totalSteps);
        co_await Engine::Wait::NextFrame();
        if (!*alive) co_return false;
    }
    // Done only means finished, so a load that ended in failure also leaves the loop and is sorted
    // out here.
    if (load.Status() != OperationStatus::Succeeded) {
        Engine::Debug::LogError("[SceneLoadService] Failed to load scene: " + key);
        _loadingUIController->Hide();
        co_return false;
    }
    co_return true;
}

Engine::Task<bool> SceneLoadService::LoadSceneInternalAsync(std::string key) {
    std::shared_ptr<bool> alive = alive_;
    if (!co_await ShowAndLocate(key)) co_return false;

    Engine::Task<void> resetBar = _loadingUIController->FakeProgress(0.0f, _totalSteps);

    auto sizeQuery = _content->GetDownloadSizeAsync(key);
    co_await sizeQuery.Task();
    if (!*alive) co_return false;
    // A failed size query counts as 0 bytes: the download is skipped and the scene load is tried
    // directly.
    const std::int64_t total = sizeQuery.Status() == OperationStatus::Succeeded ? sizeQuery.Result() : 0;

    if (total > 0) {
        auto download = _content->DownloadDependenciesAsync(key);
        Stopwatch watch;
        while (!download.IsDone()) {
            if (watch.Exceeded(_timeouts.DownloadSeconds)) {
                Engine::Debug::LogError("[SceneLoadService] Download timed out: " + key);
                _loadingUIController->Hide();
                co_return false;
            }
            _loadingUIController->ProgressWithStep(total, download.PercentComplete(), _totalSteps);
            co_await Engine::Wait::NextFrame();
            if (!*alive) co_return false;
        }
        // A failed download still tries the scene: what it needs may be cached already.
    }

    Engine::SceneLoadOperation load = _scenes->LoadSceneAsync(key, Engine::LoadSceneMode::Single);
    if (!co_await AwaitSingleSceneLoad(load, key, total)) co_return false;
    co_await load.Task();
    // From the end of AwaitSingleSceneLoad on, only locals are used, so no further liveness check
    // stands here; the caller tests its own before it goes on.
    co_await resetBar;
    co_return true;
}

Engine::Task<bool> SceneLoadService::LoadSceneInternalAsync(std::string key, std::string addressableLabel) {
    std::shared_ptr<bool> alive = alive_;
    if (!co_await ShowAndLocate(key)) co_return false;

    std::int64_t total = 0;
    auto sizeQuery = _content->GetDownloadSizeAsync(key);
    co_await sizeQuery.Task();
    if (!*alive) co_return false;
    if (sizeQuery.Status() == OperationStatus::Succeeded) total += sizeQuery.Result();

    if (total > 0) {
        auto sceneDownload = _content->DownloadDependenciesAsync(key);
        auto labelDownload = _content->DownloadDependenciesAsync(addressableLabel);
        Stopwatch watch;
        while (!sceneDownload.IsDone() || !labelDownload.IsDone()) {
            if (watch.Exceeded(_timeouts.DownloadSeconds)) {
                Engine::Debug::LogError("[SceneLoadService] Download timed out: " + key);
                _loadingUIController->Hide();
                co_return false;
            }
            // The two downloads weigh the same whatever their sizes: scene 1.0 and label 0.5 show
            // as 0.75.
            const float fraction = (sceneDownload.PercentComplete() + labelDownload.PercentComplete()) * 0.5f;
            _loadingUIController->ProgressWithStep(total, fraction, _totalSteps);
            co_await Engine::Wait::NextFrame();
            if (!*alive) co_return false;
        }
        // Stricter than the overload without a label: one failed download ends the whole operation
        // before the scene load starts.
        if (sceneDownload.Status() != OperationStatus::Succeeded ||
            labelDownload.Status() != OperationStatus::Succeeded) {
            Engine::Debug::LogError("[SceneLoadService] Failed to download dependencies for scene or label.");
            _loadingUIController->Hide();
            co_return false;
        }
    }

    Engine::SceneLoadOperation load = _scenes->LoadSceneAsync(key, Engine::LoadSceneMode::Single);
    if (!co_await AwaitSingleSceneLoad(load, key, total)) co_return false;

    // "Garage" is the one label that is not preloaded, and its branch hides the loading screen
    // itself. For other labels a successful load leaves the screen up for the caller to hide.
    if (addressableLabel != "Garage") {
        auto preload = _content->LoadAssetsAsync<Engine::SceneObject>(addressableLabel);
        Stopwatch watch;
        while (!preload.IsDone()) {
            if (watch.Exceeded(_timeouts.LabelPreloadSeconds)) {
                // The scene itself is there; its label's content can still come later on demand.
                Engine::Debug::LogWarning("[SceneLoadService] Preload timed out: " + addressableLabel);
                // Falls through to the normal ending, so a preload that ran out of time still
                // returns true.
                break;
            }
            // The preload fills the last tenth of the bar: half of it done shows as 0.9 + 0.05 =
            // 0.95.
            _loadingUIController->ProgressWithStep(total, 0.9f + 0.1f * preload.PercentComplete(), _totalSteps);
            co_await Engine::Wait::NextFrame();
            if (!*alive) co_return false;
        }
        Engine::Task<void> toFull = _loadingUIController->FakeProgress(1.0f, _totalSteps);
        co_await load.Task();
        co_await toFull;
        co_return true;
    }

    Engine::Task<void> toFull = _loadingUIController->FakeProgress(1.0f, _totalSteps);
    co_await load.Task();
    co_await toFull;
    // Needed here, unlike in the branch above, because hiding the screen reads a member after the
    // waits.
    if (!*alive) co_return false;
    Engine::Debug::Log("[SceneLoadService] Garage assets already loaded, skipping...");
    _loadingUIController->Hide();
    Engine::Debug::Log("[SceneLoadService] LoadingScreen hidden - Garage assets already loaded");
    co_return true;
}

// Its failures leave the loading screen as it is, unlike those of the single loads. Whoever
// started the sequence decides whether to hide it or to go elsewhere.
Engine::Task<bool> SceneLoadService::LoadSceneAdditive(std::string sceneName, std::int64_t totalDownloadSize) {
    std::shared_ptr<bool> alive = alive_;
    const bool located = co_await Locate(sceneName);
    if (!*alive) co_return false;
    if (!located) {
        Engine::Debug::LogError("[SceneLoadService] Scene key not found: " + sceneName);
        co_return false;
    }
    Engine::SceneLoadOperation load = _scenes->LoadSceneAsync(sceneName, Engine::LoadSceneMode::Additive);
    Stopwatch watch;
    while (!load.IsDone()) {
        if (watch.Exceeded(_timeouts.SceneLoadSeconds)) {
            load.SetAllowSceneActivation(false);
            Engine::Debug::LogError("[SceneLoadService] Scene load timed out: " + sceneName);
            co_return false;
        }
        _loadingUIController->ProgressWithStep(totalDownloadSize, load.Progress(), _totalSteps);
        co_await Engine::Wait::NextFrame();
        if (!*alive) co_return false;
    }
    co_await load.Task();
    co_return load.Status() == OperationStatus::Succeeded;
}

Engine::Task<bool> SceneLoadService::FakeGrivoProgressAsync(std::function<bool()> isInitialized,
                                                            float maxEstimatedDuration) {
    std::shared_ptr<bool> alive = alive_;
    _loadingUIController->ResetProgress();
    float elapsed = 0.0f;
    float target = 0.0f;
    Stopwatch watch;
    // An expected duration of 10 s with the default time-out gives up after 70 s; a negative
    // duration counts as 0, leaving the time-out alone.
    const double limit = static_cast<double>(std::max(0.0f, maxEstimatedDuration)) + _timeouts.StreamingSeconds;
    for (;;) {
        // No initializer means nothing to wait for (a level without streaming).
        if (!isInitialized || isInitialized()) break;
        if (watch.Exceeded(limit)) {
            Engine::Debug::LogError("[SceneLoadService] World streaming did not get ready in time");
            co_return false;
        }
        elapsed += Engine::Time::deltaTime();
        // 3 s of an expected 10 s shows 0.3. Past the expected duration the bar stays at 1 while
        // the wait goes on, and a duration of zero or less goes to 1 at once, which also avoids
        // the division.
        target = maxEstimatedDuration > 0.0f ? std::clamp(elapsed / maxEstimatedDuration, 0.0f, 1.0f) : 1.0f;
        co_await _loadingUIController->FakeProgress(target, _totalSteps);
        if (!*alive) co_return false;
        co_await Engine::Wait::NextFrame();
        if (!*alive) co_return false;
    }
    co_await CompleteToOneAsync(target);
    // CompleteToOneAsync returns nothing and also ends early when the service goes, so the flag is
    // read again for the result.
    co_return *alive;
}

Engine::Task<void> SceneLoadService::CompleteToOneAsync(float currentProgress) {
    std::shared_ptr<bool> alive = alive_;
    // Starting from the larger value keeps the bar from running backwards when the screen already
    // shows more than the caller's figure.
    float progress = std::max(currentProgress, _loadingUIController->CurrentProgress());
    while (progress < 0.999f) {
        const float maxDelta = Engine::Time::deltaTime() * 0.5f;
        // Moves at half a bar per second and lands on 1 without overshooting. From 0.6 with frames
        // of 0.1 s, each step adds 0.05, so about eight frames fill it.
        progress = 1.0f - progress <= maxDelta ? 1.0f : progress + maxDelta;
        co_await _loadingUIController->FakeProgress(progress, _totalSteps);
        if (!*alive) co_return;
        co_await Engine::Wait::NextFrame();
        if (!*alive) co_return;
    }
    // Sets exactly 1, also when the loop was skipped because progress started at 0.999 or above.
    co_await _loadingUIController->FakeProgress(1.0f, _totalSteps);
}

Engine::Task<void> SceneLoadService::LoadGameLevelScene(const std::string& sceneName) {
    // No key lookup, time-out or progress here: a finished task means the load was requested, not
    // that the scene is there.
    _scenes->LoadSceneAsync(sceneName, Engine::LoadSceneMode::Additive);
    co_return;
}
