#pragma once
// The garage menu's header. It owns the download of the open-world content: once a connectivity
// check in the garage reports a connection, it downloads everything under the content label
// "VantorWorld" in the background, showing the progress on a spinning loader, and hides its
// download button once the content is on the device.
//
// The spinner turns exactly while a download of this header runs: it stops when the download ends
// (done, failed or cut off by a lost network) and when the header is disabled.
#include <optional>
#include <string>

#include "core/ServerAssetLoader.h"
#include "engine/content/ContentHandle.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/TweenHandle.h"
#include "ui/ListenerBinding.h"

namespace Engine {
class Button;
class SceneObject;
class Image;
class Routine;
template <typename T>
class Task;
} // namespace Engine
class LoadingInternetChecker;

class MenuHeaderView : public Engine::Component {
public:
    static constexpr const char* WorldLabel = "VantorWorld";

    Engine::Ref<Engine::Button> _downloadButton;
    float rotationSpeed = 180.0f; // degrees per second of the loader spin
    Engine::Ref<Engine::Image> _circleImage;
    Engine::Ref<Engine::Image> _loaderCircleImage;
    Engine::Ref<Engine::Image> _loaderLineImage;
    Engine::Ref<Engine::SceneObject> _downloadInfo;
    Engine::Ref<LoadingInternetChecker> _internetChecker;
    Engine::TweenHandle _rotationTween;
    // Catalogue updates and download sizes of the one-shot scene download; made with the header (or
    // at that download, when the content system came later).
    std::optional<ServerAssetLoader> _serverAssetLoader;

    void StartLoadingGrivo(const std::string& label);
    void LoadGameScenes() { StartLoadingGrivo(WorldLabel); }
    void CheckInternetConnection(bool hasInternet);
    void OnDownloadButtonClick() { ShowInfo(); }
    // Shows the download info for 1000 ms.
    void ShowInfo();
    // A one-shot download start for one content address (bound to a control in the scene).
    void StartLoadingScene(const std::string& address);

    bool IsSpinning() const { return _rotationTween.IsActive(); }
    // The download this header holds, if any (it is not released automatically).
    const Engine::ContentHandle<void>& DownloadHandle() const { return download_; }

    // Starts a connectivity check of its checker.
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    Engine::Routine LoadGroup(std::string label);
    Engine::Routine LoadScene(std::string address);
    Engine::Routine InfoRoutine();
    void StartSpin();
    void StopSpin();
    void SetProgress(float fraction);
    void SetDownloadButtonShown(bool shown);

    ListenerBinding download_click_;
    ListenerBinding checked_;
    Engine::ContentHandle<void> download_;
};
