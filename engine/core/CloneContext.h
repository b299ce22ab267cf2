#pragma once
// Bookkeeping of one Instantiate: which id became which, and the handles copied meanwhile, so that
// handles into the cloned tree can be pointed at the copies once the whole tree exists.
#include <cstddef>
#include <unordered_set>

#include "engine/core/Ref.h"

namespace Engine::Detail {

struct CloneContext {
    // Installs itself as the thread's active context until destroyed.
    CloneContext();
    ~CloneContext();
    CloneContext(const CloneContext&) = delete;
    CloneContext& operator=(const CloneContext&) = delete;

    void Map(ObjectId from, ObjectId to);
    // Points every tracked handle whose id was mapped at the copy; forgets the tracked handles.
    void Remap();

    std::unordered_set<ObjectRef*> refs;

private:
    CloneContext* previous_;
    // This clone's (original, copy) id pairs start here in the thread's list, which keeps its room
    // from one clone to the next; a nested clone adds above and drops its pairs when done.
    std::size_t firstPair_;
};

} // namespace Engine::Detail
