/*
 * Runs the header's downloads as routines that resume from frame to frame: one by label, started
 * when the connectivity checker reports a connection and followed with progress, and a one-shot
 * one by address. Both store their handle in `download_` and share one spinner tween, so starting
 * a spin replaces the earlier one. Button clicks and checker results arrive through bindings made
 * on enabling and dropped on disabling, which also stops the spinner.
 */
#include "ui/MenuHeaderView.h"

#include <cstdint>
#include <vector>

#include "engine/content/ContentSystem.h"
#include "engine/io/Application.h"
#include "engine/log/Debug.h"
#include "engine/render/TweenShortcuts.h"
#include "engine/render/Tweens.h"
#include "engine/tasks/Routine.h"
#include "engine/tasks/Task.h"
#include "engine/tasks/Waits.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "ui/LoadingInternetChecker.h"

namespace {
// Asks for the current reachability at each call, so a polling loop sees a loss as soon as the
// platform reports it.
bool NetworkLost() {
    return Engine::Application::InternetReachability() == Engine::NetworkReachability::NotReachable;
}
} // namespace

void MenuHeaderView::OnCreate() {
    if (Engine::ContentSystem* content = Engine::ContentSystem::Current()) _serverAssetLoader.emplace(content);
    if (LoadingInternetChecker* checker = _internetChecker.Get()) checker->Checker();
}

void MenuHeaderView::OnEnable() {
    download_click_.BindClick(_downloadButton.Get(), [this] { OnDownloadButtonClick(); });
    if (LoadingInternetChecker* checker = _internetChecker.Get())
        checked_.Bind(checker, checker->OnInternetChecked, [this](bool has) { CheckInternetConnection(has); });
}

void MenuHeaderView::OnDisable() {
    download_click_.Unbind();
    checked_.Unbind();
    StopSpin();
}

void MenuHeaderView::CheckInternetConnection(bool hasInternet) {
    Engine::Debug::Log(std::string("[Internet] Has Connection? ") + (hasInternet ? "True" : "False"));
    if (hasInternet) LoadGameScenes();
}

void MenuHeaderView::StartLoadingGrivo(const std::string& label) {
    if (label.empty()) {
        Engine::Debug::LogError("Метка для загрузки группы не задана. Пожалуйста, укажите корректную метку.");
        return;
    }
    StartRoutine(LoadGroup(label));
}

// Takes the label by value because the routine goes on after the call that started it, when the
// caller's string may be gone. It works in two stages: it asks for the size still to be fetched,
// then downloads and follows the progress.
Engine::Routine MenuHeaderView::LoadGroup(std::string label) {
    Engine::ContentSystem* content = Engine::ContentSystem::Current();
    if (content == nullptr) {
        Engine::Debug::LogError("[MenuHeader] No content system to download " + label);
        co_return;
    }
    Engine::Debug::Log("Загрузка всех объектов с меткой: " + label);
    auto sizeHandle = content->GetDownloadSizeAsync(label);
    co_await sizeHandle.Task();
    const std::int64_t size = sizeHandle.Result();
    // The size has been copied out by now, so the query's handle can be given back before either
    // branch.
    content->Release(sizeHandle);
    // The size is in bytes: 0 means nothing is left to fetch, so the button goes and no download
    // starts, while 1 or more goes on to the download.
    if (size < 1) {
        Engine::Debug::Log("Все объекты уже загружены локально.");
        SetDownloadButtonShown(false);
        co_return;
    }
    Engine::Debug::Log("Доступно " + std::to_string(size) + " байт для загрузки.");
    download_ = content->DownloadDependenciesAsync(label);
    // Waits on its own copy of the handle, so a later download that overwrites `download_` doesn't
    // change which one this loop follows.
    const Engine::ContentHandle<void> download = download_;
    StartSpin();
    while (!download.IsDone()) {
        SetProgress(download.PercentComplete());
        // Checked on each frame of the download. A loss ends the routine here, so neither outcome
        // below is reported and the button stays as it was.
        if (NetworkLost()) {
            StopSpin();
            if (LoadingInternetChecker* checker = _internetChecker.Get()) checker->DisconnectPopup();
            co_return;
        }
        co_await Engine::Wait::NextFrame();
    }
    // The loop ends without drawing the last value, so the final fraction is set once more.
    SetProgress(download.PercentComplete());
    StopSpin();
    if (download.Status() == Engine::OperationStatus::Succeeded) {
        Engine::Debug::Log("Все объекты группы успешно загружены.");
        SetDownloadButtonShown(false);
    } else {
        // The button is left alone on failure; only success or a size of 0 hides it in this
        // routine.
        Engine::Debug::LogError("Не удалось загрузить объекты группы.");
    }
}

void MenuHeaderView::StartLoadingScene(const std::string& address) {
    if (address.empty()) {
        Engine::Debug::LogError("Адрес сцены не задан. Пожалуйста, укажите корректный адрес.");
        return;
    }
    StartRoutine(LoadScene(address));
}

// Works in sequence: update check, size query, download, then a wait that keeps the spinner
// turning. The address is taken by value for the same reason as the label in LoadGroup.
Engine::Routine MenuHeaderView::LoadScene(std::string address) {
    Engine::ContentSystem* content = Engine::ContentSystem::Current();
    if (content == nullptr) {
        Engine::Debug::LogError("[MenuHeader] No content system to download " + address);
        co_return;
    }
    // Covers the case where no content system existed when the header was created; an existing
    // loader is kept.
    if (!_serverAssetLoader) _serverAssetLoader.emplace(content);
    // The loader applies the updates it finds; either way the size is checked next.
    Engine::Task<bool> check = _serverAssetLoader->CheckForUpdatesAsync();
    const bool updated = co_await check;
    if (updated)
        Engine::Debug::Log("Доступно обновление контента, проверяем размер загрузки...");
    else
        Engine::Debug::Log("Обновлений нет. Проверяем наличие сцены локально...");

    Engine::Task<std::int64_t> sizeQuery = _serverAssetLoader->CheckDownloadSizeAsync(address);
    const std::int64_t size = co_await sizeQuery;
    download_ = content->DownloadDependenciesAsync(address);
    if (size < 1) {
        SetDownloadButtonShown(false);
        co_return;
    }
    StartSpin();
    SetProgress(download_.PercentComplete());
    SetDownloadButtonShown(true);
    // Looked at once, after the start, and not on each frame as in LoadGroup. The popup doesn't
    // end the routine, which goes on to wait for the download.
    if (NetworkLost())
        if (LoadingInternetChecker* checker = _internetChecker.Get()) checker->DisconnectPopup();
    // Nobody follows this download, so the spinner stops when it ends.
    const Engine::ContentHandle<void> download = download_;
    while (!download.IsDone()) co_await Engine::Wait::NextFrame();
    StopSpin();
}

void MenuHeaderView::ShowInfo() { StartRoutine(InfoRoutine()); }

Engine::Routine MenuHeaderView::InfoRoutine() {
    if (Engine::SceneObject* info = _downloadInfo.Get()) info->SetActive(true);
    co_await Engine::Wait::RealSeconds(1.0);
    // Looked up again after the wait, since the object may have gone in the meantime.
    if (Engine::SceneObject* info = _downloadInfo.Get()) info->SetActive(false);
}

void MenuHeaderView::StartSpin() {
    // Ends the earlier tween first, so two never turn the same image at once.
    StopSpin();
    Engine::Image* circle = _circleImage.Get();
    // The speed is a divisor below, so zero or a negative value means no spin at all.
    if (circle == nullptr || rotationSpeed <= 0.0f) return;
    // One loop is a full turn and lasts 360 / speed seconds: at the default 180 degrees per second
    // that is 2 seconds. Linear easing keeps the speed even where one loop meets the next, and -1
    // repeats until the tween is killed.
    _rotationTween = Engine::DOLocalRotate(circle->GetTransform(), Engine::Vector3(0.0f, 0.0f, -360.0f),
                                           360.0f / rotationSpeed)
                         .SetEase(Engine::Ease::Linear)
                         .SetLoops(-1, Engine::LoopType::Incremental);
}

// Can be called with no tween running. Resetting the handle drops the link to the killed tween, so
// IsSpinning answers false afterwards.
void MenuHeaderView::StopSpin() {
    if (_rotationTween.IsActive()) _rotationTween.Kill();
    _rotationTween = Engine::TweenHandle();
}

// Both images get the same fraction, and either may be absent: 0.25 fills each to a quarter.
void MenuHeaderView::SetProgress(float fraction) {
    if (Engine::Image* circle = _loaderCircleImage.Get()) circle->SetFillAmount(fraction);
    if (Engine::Image* line = _loaderLineImage.Get()) line->SetFillAmount(fraction);
}

void MenuHeaderView::SetDownloadButtonShown(bool shown) {
    if (Engine::Button* button = _downloadButton.Get()) button->GetSceneObject().SetActive(shown);
}
