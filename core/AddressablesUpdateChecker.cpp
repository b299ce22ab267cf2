/*
 * Awaits initialisation, check and update in that order, because each step builds on the one
 * before. The outcome is returned and also kept in a process-wide flag, which a run that updates
 * nothing sets back to false.
 */
#include "core/AddressablesUpdateChecker.h"

#include <exception>

#include "engine/content/ContentSystem.h"
#include "engine/log/Debug.h"
#include "engine/tasks/Waits.h"

namespace {

bool wasUpdatedThisRun = false;
// The one-slot lock of whole runs.
bool running = false;

// Frees the lock from its destructor, so each co_return and an exception both let the next waiting
// run start.
struct LockSlot {
    ~LockSlot() { running = false; }
};

} // namespace

bool AddressablesUpdateChecker::WasUpdatedThisRun() {
    return wasUpdatedThisRun;
}

void AddressablesUpdateChecker::ResetForTests() {
    wasUpdatedThisRun = false;
    running = false;
}

Engine::Task<CatalogUpdateResult> AddressablesUpdateChecker::CheckAndUpdateAsync(Engine::ContentSystem* content) {
    while (running) co_await Engine::Wait::Until([] { return !running; });
    // Nothing suspends between the loop's last test and this line, so of several callers woken
    // together one takes the lock and the others wait again.
    running = true;
    LockSlot slot;
    try {
        if (!content) content = Engine::ContentSystem::Current();
        if (!content) throw std::runtime_error("no content system");

        auto init = content->InitializeAsync();
        co_await init.Task();
        if (init.IsValid()) content->Release(init);

        auto check = content->CheckForCatalogUpdates();
        co_await check.Task();
        // A failed check is reported as None, just like an empty list; Failed is kept for the
        // update itself and for exceptions.
        if (!check.IsValid() || check.Status() != Engine::OperationStatus::Succeeded || check.Result().empty()) {
            if (check.IsValid()) content->Release(check);
            wasUpdatedThisRun = false;
            co_return CatalogUpdateResult::None;
        }
        auto update = content->UpdateCatalogs(check.Result());
        co_await update.Task();
        const bool ok = update.IsValid() && update.Status() == Engine::OperationStatus::Succeeded;
        if (update.IsValid()) content->Release(update);
        if (check.IsValid()) content->Release(check);
        wasUpdatedThisRun = ok;
        co_return ok ? CatalogUpdateResult::Updated : CatalogUpdateResult::Failed;
    } catch (const std::exception& e) {
        Engine::Debug::LogError(std::string("[AddressablesUpdateChecker] ") + e.what());
    }
    wasUpdatedThisRun = false;
    co_return CatalogUpdateResult::Failed;
}
