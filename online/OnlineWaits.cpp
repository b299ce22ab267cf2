/*
 * Polls a condition against a real-time deadline and reports waits that ran out. Until shows
 * nothing itself; a caller that gets false decides whether to call ReportTimeout.
 */
#include "online/OnlineWaits.h"

#include "engine/core/Time.h"
#include "engine/log/Debug.h"
#include "engine/tasks/Waits.h"
#include "ui/PopupDialog.h"
#include "ui/PopupSystem.h"

namespace OnlineWaits {

Engine::Task<bool> Until(std::function<bool()> condition, double everySeconds) {
    const double deadline = Engine::Time::realtimeSinceStartupAsDouble() + TimeoutSeconds;
    while (!condition()) {
        // Checked after the condition, so one that holds at the last look still succeeds, even
        // past the deadline.
        if (Engine::Time::realtimeSinceStartupAsDouble() >= deadline) co_return false;
        if (everySeconds > 0.0) co_await Engine::Wait::RealSeconds(everySeconds);
        else co_await Engine::Wait::NextFrame();
    }
    co_return true;
}

void ReportTimeout(const std::string& what) {
    Engine::Debug::LogError("[Server] Timed out waiting for " + what);
    // Without a popup system only the log entry is made.
    if (PopupSystem* popups = PopupSystem::Instance())
        popups->Show("ServerTimeout", {}, {}, {}, {}, {}, {}, [](PopupDialog* dialog) {
            if (dialog != nullptr) Engine::Object::Destroy(&dialog->GetSceneObject());
        });
}

} // namespace OnlineWaits
