/*
 * Counts forced and marked layout requests per object, keyed by instance id. The map is private to
 * this file, so requests made through Layout do not show up here.
 */
#include "engine/ui/LayoutRebuilder.h"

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

void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform& layoutRoot) {
    // Only the count changes; a first request starts from a zeroed record.
    Records()[layoutRoot.GetInstanceID()].forced += 1;
}

void LayoutRebuilder::MarkLayoutForRebuild(RectTransform& layoutRoot) {
    Records()[layoutRoot.GetInstanceID()].marked += 1;
}

int LayoutRebuilder::ForcedRebuildCount(const RectTransform& layoutRoot) {
    // A query leaves the map untouched and gives 0 for an object with no record.
    auto it = Records().find(layoutRoot.GetInstanceID());
    return it == Records().end() ? 0 : it->second.forced;
}

int LayoutRebuilder::MarkedRebuildCount(const RectTransform& layoutRoot) {
    auto it = Records().find(layoutRoot.GetInstanceID());
    return it == Records().end() ? 0 : it->second.marked;
}

void LayoutRebuilder::ClearRecords() { Records().clear(); }

} // namespace Engine
