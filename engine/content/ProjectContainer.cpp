/*
 * Fills and starts the project container once; a nested call made while installers run gets the
 * partly filled container instead of starting over.
 */
#include "engine/content/ProjectContainer.h"

namespace Engine {

InjectionContainer& ProjectContainer::EnsureInstalled() {
    if (installed_ || installing_) return container_;
    installing_ = true;
    try {
        for (auto& installer : installers_) container_.Install(*installer);
        container_.Start();
    } catch (...) {
        installing_ = false;
        throw;
    }
    installing_ = false;
    installed_ = true;
    return container_;
}

} // namespace Engine
