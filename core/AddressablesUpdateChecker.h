#pragma once
// Brings the content catalogues up to date once per start: initialises the content system, asks
// which catalogues changed, updates exactly those, and remembers whether that happened. Whole runs
// are serialised: a second call waits for the first to finish. Failures are logged and returned.
// Main thread only.
#include "core/CatalogUpdateResult.h"
#include "engine/tasks/Task.h"

namespace Engine {
class ContentSystem;
}

class AddressablesUpdateChecker {
public:
    // The current content system unless one is given (it must outlive the run).
    static Engine::Task<CatalogUpdateResult> CheckAndUpdateAsync(Engine::ContentSystem* content = nullptr);
    static bool WasUpdatedThisRun();
    // For tests: as at process start.
    static void ResetForTests();
};
