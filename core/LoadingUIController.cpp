/*
 * Drives two progress bars that share one step counter. ProgressWithStep writes the fraction it is
 * given straight to the content bar, while FakeProgress is a coroutine that moves the resource bar
 * a little each frame. Whichever bar first reaches a higher step advances the counter and shows a
 * tip, so the other bar stays quiet for that step. ResetProgress has to run between loads, or the
 * counter keeps the old step and holds back new tips. Widget references are checked before use, so
 * a template may leave some out.
 */
#include "core/LoadingUIController.h"

#include <algorithm>
#include <cmath>

#include "core/GameSession.h"
#include "core/data/FormatBytesUtil.h"
#include "engine/core/Time.h"
#include "engine/format/CultureInfo.h"
#include "engine/format/NumberFormat.h"
#include "engine/io/Application.h"
#include "engine/log/Debug.h"
#include "engine/math/Random.h"
#include "engine/tasks/Waits.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

using Utils::FormatBytesUtils::FormatBytesUtil;

// Copies the template's fields only. Step, eased progress and the alive flag start fresh; a shared
// flag would let the destruction of one copy stop the easing of the other.
LoadingUIController::LoadingUIController(const LoadingUIController& other)
    : Engine::Component(other),
      _loadingBarTextsDataForAddressable(other._loadingBarTextsDataForAddressable),
      _loadingBarTextsData(other._loadingBarTextsData),
      _loadingScreenCanvas(other._loadingScreenCanvas),
      _loadingResourceImage(other._loadingResourceImage),
      _loadingAddressableImage(other._loadingAddressableImage),
      _loadingBarForAddressable(other._loadingBarForAddressable),
      _loadingTextLabelForAddressable(other._loadingTextLabelForAddressable),
      _loadingTextLabel(other._loadingTextLabel),
      _progressStepsLabel(other._progressStepsLabel),
      _versionLabel(other._versionLabel),
      _worldVersionLabel(other._worldVersionLabel),
      _userNicknameLabel(other._userNicknameLabel),
      _loadingProgress(other._loadingProgress) {}

void LoadingUIController::OnCreate() {
    // Visible from the start of the run until the first scene load hides it.
    Show();
    SetWorldInfo();
}

// With 200 bytes, progress 0.25 and 4 steps, the label gets 25.00% with 50 of 200 bytes, and the
// step becomes 1, shown as "1/4". A size below 1 shows the percentage alone.
void LoadingUIController::ProgressWithStep(std::int64_t totalDownloadSize, float progress, int totalSteps) {
    const std::string percent =
        Engine::NumberFormat::Format(progress * 100.0f, "0.00", Engine::CultureInfo::Invariant());
    if (_loadingProgress) {
        if (totalDownloadSize < 1) {
            _loadingProgress->SetText(percent + "%");
        } else {
            const float done = static_cast<float>(totalDownloadSize) * progress;
            const auto doneBytes = static_cast<std::int64_t>(done);
            _loadingProgress->SetText(percent + "% (" + FormatBytesUtil::FormatBytes(doneBytes) + " / " +
                                      FormatBytesUtil::FormatBytes(totalDownloadSize) + ")");
        }
    }
    // Nothing to fetch hides the content bar's group for good: this screen never shows it again.
    if (totalDownloadSize < 1 && _loadingBarForAddressable) _loadingBarForAddressable->SetActive(false);

    const int step = static_cast<int>(std::floor(static_cast<float>(totalSteps) * progress));
    // The counter only moves forward, so a repeated or lower fraction keeps the current tip. The
    // upper limit ignores a progress above 1.
    if (step <= totalSteps && _currentStep < step) {
        _currentStep = step;
        if (_progressStepsLabel) _progressStepsLabel->SetText(std::to_string(step) + "/" + std::to_string(totalSteps));
        if (_loadingTextLabelForAddressable)
            _loadingTextLabelForAddressable->SetText(GetRandomLoadingText(_loadingBarTextsDataForAddressable));
    }
    if (_loadingAddressableImage) _loadingAddressableImage->SetFillAmount(progress);
}

Engine::Task<void> LoadingUIController::FakeProgress(float targetProgress, int totalSteps) {
    if (!_loadingResourceImage) co_return;
    // Starts from the fill already on screen when that is further along, so the bar does not jump
    // back at the start.
    _fakeProgress = std::max(_fakeProgress, _loadingResourceImage->FillAmount());
    // The coroutine holds its own share of the flag, which can still be read after the component
    // is gone.
    std::shared_ptr<bool> alive = alive_;
    for (;;) {
        if (!_loadingResourceImage) co_return;
        // A target at or below the current progress is applied at once: from 0.8, a target of 0.5
        // sets the bar to 0.5 without easing.
        if (_fakeProgress >= targetProgress) {
            _fakeProgress = targetProgress;
            _loadingResourceImage->SetFillAmount(targetProgress);
            co_return;
        }
        const float maxDelta = Engine::Time::deltaTime() * 0.3f;
        // Moves 0.3 per second, so 0 to 0.6 takes about two seconds. When the rest is no larger
        // than this frame's move, the exact target is taken, which prevents overshoot and lets the
        // next pass end the loop.
        _fakeProgress = targetProgress - _fakeProgress <= maxDelta ? targetProgress : _fakeProgress + maxDelta;
        _loadingResourceImage->SetFillAmount(_fakeProgress);

        const int step = static_cast<int>(std::floor(_fakeProgress * static_cast<float>(totalSteps)));
        if (_currentStep < step && step <= totalSteps) {
            _currentStep = step;
            if (_loadingTextLabel) _loadingTextLabel->SetText(GetRandomLoadingText(_loadingBarTextsData));
        }
        co_await Engine::Wait::NextFrame();
        // Must come before any member is touched, since the component may have been destroyed
        // during the wait.
        if (!*alive) co_return;
    }
}

void LoadingUIController::ResetProgress() {
    _currentStep = 0;
    _fakeProgress = 0.0f;
    if (_loadingResourceImage) _loadingResourceImage->SetFillAmount(0.0f);
    if (_loadingAddressableImage) _loadingAddressableImage->SetFillAmount(0.0f);
}

void LoadingUIController::Show() {
    if (_loadingScreenCanvas) _loadingScreenCanvas->SetActive(true);
}

void LoadingUIController::Hide() {
    if (_loadingScreenCanvas) _loadingScreenCanvas->SetActive(false);
}

bool LoadingUIController::IsShown() const {
    return _loadingScreenCanvas && _loadingScreenCanvas->ActiveSelf();
}

void LoadingUIController::SetWorldInfo() {
    if (_versionLabel) _versionLabel->SetText(Engine::Application::Version());
    if (_worldVersionLabel) _worldVersionLabel->SetText("World: 1.0");
    // The name is read once per call, so a later nickname change shows only after another call.
    if (_userNicknameLabel) {
        GameSession* session = GameSession::Instance();
        _userNicknameLabel->SetText(session ? session->GetPlayerNickname() : "Guest");
    }
}

std::string LoadingUIController::GetRandomLoadingText(const LoadingBarTextsData& data) {
    if (data.Texts.empty()) {
        Engine::Debug::LogError("[LoadingUIController] No loading tips to choose from");
        return {};
    }
    // The size is the upper bound, so this relies on Range leaving that bound out; the empty list
    // is handled above.
    const int index = Engine::Random::Range(0, static_cast<int>(data.Texts.size()));
    return data.Texts[static_cast<std::size_t>(index)];
}

Engine::Task<void> LoadingUIController::WaitForInternetConnection() {
    while (Engine::Application::InternetReachability() == Engine::NetworkReachability::NotReachable)
        co_await Engine::Delay(1000);
    Engine::Debug::Log("Internet connection restored.");
}
