/*
 * Marks the grid cells around a followed point as loaded, a few per frame. Each Update gets the
 * centre from CellOf and checks the block around it against loaded_. The first pass that finds
 * nothing missing sets initialized_, which then stays set.
 */
#include "core/WorldStreamer.h"

#include <cmath>

#include "engine/core/Transform.h"
#include "engine/log/Debug.h"

namespace {
StreamingFault defaultFault = StreamingFault::None;
} // namespace

void WorldStreamer::SetDefaultFault(StreamingFault fault) {
    defaultFault = fault;
}

void WorldStreamer::OnCreate() {
    if (Fault == StreamingFault::None) Fault = defaultFault;
}

std::pair<int, int> WorldStreamer::CellOf(const Engine::Transform& t) const {
    const Engine::Vector3 p = t.Position();
    const float size = CellSize > 0.0f ? CellSize : 1.0f;
    // floor rather than a plain cast, which would put x = -50 in cell 0 together with x = 50
    // instead of in cell -1.
    return {static_cast<int>(std::floor(p.x / size)), static_cast<int>(std::floor(p.z / size))};
}

void WorldStreamer::Update() {
    if (Fault == StreamingFault::Never) return;
    const Engine::Transform* target = Target.Get();
    const auto [cx, cz] = CellOf(target ? *target : GetTransform());

    int budget = CellsPerFrame > 0 ? CellsPerFrame : 1;
    bool missing = false;
    for (int dz = -Radius; dz <= Radius; ++dz) {
        for (int dx = -Radius; dx <= Radius; ++dx) {
            const std::pair<int, int> cell{cx + dx, cz + dz};
            if (loaded_.count(cell)) continue;
            // Set before the budget check, so a pass that still loads cells does not count as
            // complete: 9 cells at 3 per frame initialise on the fourth Update.
            missing = true;
            if (budget == 0) continue;
            if (Fault == StreamingFault::Slow && waitFrames_ < SlowFramesPerCell) {
                ++waitFrames_;
                budget = 0;
                continue;
            }
            waitFrames_ = 0;
            loaded_.insert(cell);
            --budget;
        }
    }
    if (!initialized_ && !missing) {
        initialized_ = true;
        Engine::Debug::Log("[WorldStreamer] World around the player is streamed in");
    }
}
