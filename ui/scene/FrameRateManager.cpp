/*
 * Paces frames by hand: after each frame a coroutine sleeps, then spins, until a running deadline
 * is reached. Clock and sleep can be replaced through the shared settings. Separately, a smoothed
 * frame time is kept for display.
 */
#include "ui/scene/FrameRateManager.h"

#include <chrono>
#include <thread>

#include "engine/core/Time.h"
#include "engine/format/StringFormat.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/Screen.h"
#include "engine/tasks/Waits.h"

FrameRateManager::Pacing& FrameRateManager::Settings() {
    static Pacing pacing;
    return pacing;
}

namespace {

double Now() {
    const auto& now = FrameRateManager::Settings().Now;
    return now ? now() : static_cast<double>(Engine::Time::realtimeSinceStartup());
}

void Sleep(int milliseconds) {
    const auto& sleep = FrameRateManager::Settings().Sleep;
    if (sleep) sleep(milliseconds);
    else std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

} // namespace

void FrameRateManager::OnCreate() {
    if (!Settings().Enabled) return;
    // Vertical sync off and a very high target leave the pacing to PaceFrame.
    Engine::QualitySettings::SetVSyncCount(0);
    Engine::Screen::SetTargetFrameRate(9999);
    currentFrameTime = static_cast<float>(Now());
    StartRoutine(WaitForNextFrame());
}

Engine::Routine FrameRateManager::WaitForNextFrame() {
    while (true) {
        co_await Engine::Wait::EndOfFrame();
        PaceFrame();
    }
}

void FrameRateManager::PaceFrame() {
    // Counted from the last deadline, not from now, so a late frame shortens the following waits.
    // At a target of 50 the step is 20 ms; with 15 ms left it sleeps about 5.
    currentFrameTime += 1.0f / TargetFrameRate;
    const double s = currentFrameTime - Now() - 0.01;
    if (s > 0) Sleep(static_cast<int>(s * 1000.0));
    // The last 10 ms are spun: a sleep may overshoot.
    while (Now() < currentFrameTime) {
    }
}

// Moves a tenth of the way to the newest frame time: from 20 ms, a 30 ms frame gives 21.
void FPS::Update() { deltaTime += (Engine::Time::unscaledDeltaTime() - deltaTime) * 0.1f; }

std::string FPS::Text() const {
    return Engine::StringFormat::Format("{0:0.0} ms ({1:0.} fps)", deltaTime * 1000.0f, 1.0f / deltaTime);
}

int FPS::FontSize() { return Engine::Screen::Height() * 2 / 30; }
