#pragma once
// Bookkeeping of one Instantiate: which id became which, and the handles copied meanwhile, so that
// handles into the cloned tree can be pointed at the copies once the whole tree exists.
#include <unordered_map>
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

    std::unordered_map<ObjectId, ObjectId> ids;
    std::unordered_set<ObjectRef*> refs;

private:
    CloneContext* previous_;
};

} // namespace Engine::Detail
