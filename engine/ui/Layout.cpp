/*
 * Counts layout requests per object, keyed by instance id, with separate totals for forced and
 * marked ones. Entries stay until ClearRecords.
 */
#include "engine/ui/Layout.h"

#include <unordered_map>

#include "engine/ui/RectTransform.h"

namespace Engine {

namespace {
struct Counts {
    int forced = 0;
    int marked = 0;
};
std::unordered_map<ObjectId, Counts>& Records() {
    static std::unordered_map<ObjectId, Counts> records;
    return records;
}
} // namespace

void Layout::Rebuild(RectTransform& layoutRoot) {
    // Indexing creates a zeroed record on an object's first request.
    Records()[layoutRoot.InstanceId()].forced += 1;
}

void Layout::MarkForRebuild(RectTransform& layoutRoot) {
    Records()[layoutRoot.InstanceId()].marked += 1;
}

int Layout::ForcedRebuildCount(const RectTransform& layoutRoot) {
    // Using find keeps a query from adding an entry; an unrecorded object reads as 0.
    auto it = Records().find(layoutRoot.InstanceId());
    return it == Records().end() ? 0 : it->second.forced;
}

int Layout::MarkedRebuildCount(const RectTransform& layoutRoot) {
    auto it = Records().find(layoutRoot.InstanceId());
    return it == Records().end() ? 0 : it->second.marked;
}

void Layout::ClearRecords() { Records().clear(); }

} // namespace Engine
