/*
 * Chooses the live camera by scanning the scene on each call, so a changed priority or enabled
 * state counts at once.
 */
#include "engine/render/VirtualCamera.h"

#include "engine/core/World.h"

namespace Engine {

namespace {
// One counter for all cameras: each stamp exceeds every earlier one, and the first is 1, above the
// 0 of a camera not yet stamped.
std::uint64_t nextActivation = 0;
} // namespace

void VirtualCamera::OnEnable() { activation_ = ++nextActivation; }
void VirtualCamera::MoveToTopOfPrioritySubqueue() { activation_ = ++nextActivation; }

VirtualCamera* VirtualCamera::Live() {
    World* w = World::Current();
    if (!w) return nullptr;
    VirtualCamera* best = nullptr;
    for (VirtualCamera* c : w->FindAllInScene<VirtualCamera>(false)) {
        if (!c->IsActiveAndEnabled()) continue;
        if (!best || c->priority_ > best->priority_ ||
            (c->priority_ == best->priority_ && c->activation_ > best->activation_))
            best = c;
    }
    return best;
}

} // namespace Engine
