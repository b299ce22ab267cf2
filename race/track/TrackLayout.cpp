/*
 * Turns an ordered list of nodes into a measurable route: a distance gives a point and heading,
 * and a world position gives a distance back. Initialise caches node positions and running
 * distances and must come before the queries, which interpolate in straight lines between
 * neighbouring nodes. CheckRoute guards the main queries and fills in `trackLength` when it is
 * still 0. The maintenance methods edit the nodes themselves, and moved or reordered nodes reach
 * the cached distances only when the cache is built again.
 */
#include "race/track/TrackLayout.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/log/Debug.h"
#include "engine/math/Math.h"
#include "race/track/TrackNode.h"
#include "race/track/TrackNodeProfile.h"

using Engine::Math;
using Engine::Transform;
using Engine::Vector3;

namespace {

// Gives null both for an index outside the list and for an empty reference, so callers need a
// single check.
Transform* NodeAt(const std::vector<Engine::Ref<Transform>>& nodes, int index) {
    if (index < 0 || index >= static_cast<int>(nodes.size())) return nullptr;
    return nodes[static_cast<std::size_t>(index)].Get();
}

} // namespace

// The cache is built first because the start and finish distances are read from it. A line node
// that is unset or not in the list leaves its distance at the value it had.
void TrackLayout::Initialise() {
    reportedBadRoute_ = false;
    if (nodes.size() > 1) CachePositionsAndDistances();
    numPoints = static_cast<int>(nodes.size());
    auto indexOf = [this](const Transform* node) {
        if (!node) return -1;
        for (std::size_t k = 0; k < nodes.size(); ++k)
            if (nodes[k].Get() == node) return static_cast<int>(k);
        return -1;
    };
    const int start = indexOf(startNode.Get());
    const int finish = indexOf(finishNode.Get());
    if (start >= 0 && start < static_cast<int>(distances.size()))
        startLineDistance = distances[static_cast<std::size_t>(start)];
    if (finish >= 0 && finish < static_cast<int>(distances.size()))
        finishLineDistance = distances[static_cast<std::size_t>(finish)];
    if (numPoints < 2)
        Engine::Debug::LogError("[TrackLayout] The route needs at least two nodes; it has " +
                                    std::to_string(numPoints) + ".", this);
}

void TrackLayout::CachePositionsAndDistances() {
    const int n = static_cast<int>(nodes.size());
    points.clear();
    distances.clear();
    if (n == 0) return;
    // A closed route gets one extra entry that repeats node 0 at the full lap length. Nodes at 0,
    // 40 and 80 with a closing stretch of 20 give distances 0, 40, 80, 100.
    const int entries = loop ? n + 1 : n;
    points.assign(static_cast<std::size_t>(entries), Vector3::zero);
    distances.assign(static_cast<std::size_t>(entries), 0.0f);
    float total = 0.0f;
    for (int k = 0; k < entries; ++k) {
        Transform* a = NodeAt(nodes, k % n);
        Transform* b = NodeAt(nodes, (k + 1) % n);
        if (!a || !b) continue;
        points[static_cast<std::size_t>(k)] = a->Position();
        distances[static_cast<std::size_t>(k)] = total;
        // Added after the entry is stored, so on an open route the stretch from the last node back
        // to the first never reaches the table.
        total += Vector3::Distance(a->Position(), b->Position());
    }
}

// A length that is already set is kept; only 0 is replaced by the last cached distance. A bad
// route is logged once, until Initialise clears the flag, as queries may be frequent.
bool TrackLayout::CheckRoute(const char* query) {
    if (trackLength == 0.0f && !distances.empty()) trackLength = distances.back();
    if (numPoints >= 2 && distances.size() >= 2 && trackLength > 0.0f) return true;
    if (!reportedBadRoute_) {
        reportedBadRoute_ = true;
        Engine::Debug::LogError(std::string("[TrackLayout] ") + query + " on a route of " + std::to_string(numPoints) +
                                    " nodes and length 0; using the first node.",
                                this);
    }
    return false;
}

Vector3 TrackLayout::GetRoutePosition(float dist) {
    if (!CheckRoute("GetRoutePosition")) return points.empty() ? Vector3::zero : points.front();
    const float length = trackLength;
    float d;
    if (loop) {
        // Wraps in both directions: on a lap of 100, 250 becomes 50 and -10 becomes 90, since
        // floor rounds towards minus infinity.
        d = Math::Clamp(dist - length * std::floor(dist / length), 0.0f, length);
    } else {
        // An open route repeats every two lengths, out and back. With length 100, a distance of
        // 120 gives 100 - |120 - 100| = 80.
        const float twice = 2.0f * length;
        d = Math::Clamp(dist - twice * std::floor(dist / twice), 0.0f, twice);
        d = length - std::fabs(d - length); // beyond the end the route walks back
    }
    const int count = static_cast<int>(distances.size());
    int point = 0;
    while (point < count - 1 && distances[static_cast<std::size_t>(point)] < d) ++point;
    // `point` is the first entry at or beyond `d`, and `p1` the one before it. At `d` = 0 a closed
    // route takes the last node as `p1`; with that node at 80, the fraction is (0 - 80) / (0 - 80)
    // = 1, which lands on node 0.
    const int p1 = loop ? ((point - 1) % numPoints + numPoints) % numPoints : std::max(point - 1, 0);
    const float d1 = distances[static_cast<std::size_t>(p1)];
    const float d2 = distances[static_cast<std::size_t>(point)];
    // Two entries at the same distance would divide by zero, so the fraction is 0 there.
    const float f = d1 == d2 ? 0.0f : Math::Clamp01((d - d1) / (d2 - d1));
    const Vector3 a = points[static_cast<std::size_t>(p1)];
    return a + (points[static_cast<std::size_t>(point)] - a) * f;
}

RoutePoint TrackLayout::GetRoutePoint(float dist) {
    const Vector3 position = GetRoutePosition(dist);
    // The heading is the chord to a sample 0.1 further on, so close to a corner it mixes both
    // stretches. A chord too short to normalise gives zero.
    const Vector3 ahead = GetRoutePosition(dist + 0.1f) - position;
    const float magnitude = ahead.Magnitude();
    return {position, magnitude > 0.00001f ? ahead / magnitude : Vector3::zero};
}

// Finds the first node strictly beyond the distance. On a closed route with distances 0, 40, 80,
// 100, asking for 50 gives node 2, and 90 gives node 0, the next one after the wrap.
int TrackLayout::GetNodeIndexAtDistance(float dist) const {
    for (std::size_t k = 0; k + 1 < distances.size(); ++k)
        if (distances[k] > dist) return static_cast<int>(k);
    return 0;
}

// Answers with the distance of the nearest node, not of a point between nodes. Squared lengths
// suffice for comparing, and on a tie the earlier node wins.
float TrackLayout::GetClosestDistanceToTransform(const Transform& t) const {
    int best = -1;
    float bestSq = 0.0f;
    for (std::size_t k = 0; k < nodes.size(); ++k) {
        Transform* node = nodes[k].Get();
        if (!node) continue;
        const float sq = (node->Position() - t.Position()).SqrMagnitude();
        if (best < 0 || sq < bestSq) {
            best = static_cast<int>(k);
            bestSq = sq;
        }
    }
    return best >= 0 && best < static_cast<int>(distances.size()) ? distances[static_cast<std::size_t>(best)] : 0.0f;
}

float TrackLayout::GetDistanceAtPosition(Vector3 position, int crntNearestNodeID, int prevNearestNodeID) {
    (void)crntNearestNodeID;
    if (!CheckRoute("GetDistanceAtPosition")) return 0.0f;
    const int n = numPoints;
    // An open route has no stretch after its last node, so the highest usable index is one lower.
    const int highest = loop ? n - 1 : n - 2;
    int k = prevNearestNodeID;
    if (k < 0 || k > highest) {
        Engine::Debug::LogError("[TrackLayout] GetDistanceAtPosition: node index " + std::to_string(k) +
                                    " is outside 0.." + std::to_string(highest) + "; clamped.",
                                this);
        k = std::clamp(k, 0, highest);
    }
    auto pos = [this](int index) {
        Transform* node = NodeAt(nodes, index);
        return node ? node->Position() : points[static_cast<std::size_t>(index)];
    };
    auto dist = [this](int index) { return distances[static_cast<std::size_t>(index)]; };
    auto project = [&position](Vector3 a, Vector3 b) {
        const Vector3 ab = b - a;
        const float sq = ab.SqrMagnitude();
        return sq > 0.0f ? Math::Clamp01(Vector3::Dot(position - a, ab) / sq) : 0.0f;
    };
    const float length = trackLength;
    const int next = loop ? (k + 1) % n : k + 1;
    const Vector3 a = pos(k), b = pos(next);
    // A positive dot product puts the position ahead of node `k`, so it is projected onto the
    // stretch leaving the node; otherwise onto the one arriving at it.
    if (Vector3::Dot(position - a, b - a) > 0.0f) {
        const float t = project(a, b);
        // On the closing stretch node 0 counts as the full length instead of 0. From a node at 80
        // on a lap of 100, halfway gives 80 + 0.5 * (100 - 80) = 90.
        return dist(k) + t * (dist(next) + (loop && next == 0 ? length : 0.0f) - dist(k));
    }
    const int prev = (k + n - 1) % n;
    const float t = project(pos(prev), pos(k));
    return dist(prev) + t * (dist(k) + (k == 0 ? length : 0.0f) - dist(prev));
}

// The curve runs from `p1` at `i` = 0 to `p2` at `i` = 1; `p0` and `p3` only shape the tangents.
Vector3 TrackLayout::CatmullRom(Vector3 p0, Vector3 p1, Vector3 p2, Vector3 p3, float i) {
    const float i2 = i * i, i3 = i2 * i;
    return (p1 * 2.0f + (p2 - p0) * i + (p0 * 2.0f - p1 * 5.0f + p2 * 4.0f - p3) * i2 +
            (p0 * -1.0f + p1 * 3.0f - p2 * 3.0f + p3) * i3) *
           0.5f;
}

// --- maintenance ---

void TrackLayout::AddChildNodes() {
    nodes.clear();
    // Walks depth first, a parent before its children, and that order becomes the route order. An
    // inactive child is skipped with everything below it.
    auto visit = [this](auto&& self, Transform& t) -> void {
        for (Transform* child : t.Children()) {
            if (!child->GetSceneObject().ActiveInHierarchy()) continue;
            TrackNode* node = child->GetSceneObject().GetComponent<TrackNode>();
            if (!node) node = &child->GetSceneObject().AddComponent<TrackNode>();
            // Overwrites widths set by hand, giving each side half of `trackWidth`.
            node->leftWidth = node->rightWidth = trackWidth * 0.5f;
            nodes.emplace_back(child);
            self(self, *child);
        }
    };
    visit(visit, GetTransform());
    UpdateNodeNames();
}

void TrackLayout::UpdateNodeNames() {
    for (std::size_t k = 0; k < nodes.size(); ++k)
        if (Transform* t = nodes[k].Get()) t->GetSceneObject().SetName("Node - " + std::to_string(k));
}

void TrackLayout::FixNodeRotation() {
    const int n = static_cast<int>(nodes.size());
    if (n < 2) return;
    for (int k = 0; k + 1 < n; ++k) {
        Transform* t = NodeAt(nodes, k);
        Transform* next = NodeAt(nodes, k + 1);
        if (t && next) t->LookAt(*next);
    }
    Transform* last = NodeAt(nodes, n - 1);
    Transform* before = NodeAt(nodes, n - 2);
    if (last && before) {
        // The last node has no successor, so it faces its predecessor and then turns half round,
        // which leaves it pointing along the route.
        last->LookAt(*before);
        last->Rotate(Vector3::up, 180.0f, Engine::Space::Self);
    }
}

void TrackLayout::CalulateNodeSpeeds() {
    if (nodes.empty()) return;
    std::vector<TrackNode*> trackNodes = GetComponentsInChildren<TrackNode>();
    if (trackNodes.size() < 2) return;
    for (std::size_t k = 1; k < trackNodes.size(); ++k) {
        const Vector3 v = trackNodes[k]->GetTransform().Position() - trackNodes[k - 1]->GetTransform().Position();
        const Vector3 forward = trackNodes[k]->GetTransform().Forward();
        const float root = std::sqrt(v.SqrMagnitude() * forward.SqrMagnitude());
        // Rounding can push the cosine just past 1, where acos gives no number, hence the clamp. A
        // zero-length stretch counts as straight.
        const float angle =
            root < 1e-15f ? 0.0f : std::acos(Math::Clamp(Vector3::Dot(v, forward) / root, -1.0f, 1.0f)) * 57.29578f;
        const float t = angleOfCaution == 0.0f ? 0.0f : Math::Clamp01(angle / angleOfCaution);
        // The sharper the turn, the nearer to `minAiSpeed`. With a maximum of 100, a minimum of 40
        // and a caution angle of 60, a 30 degree turn gives 100 + 0.5 * (40 - 100) = 70.
        trackNodes[k - 1]->targetSpeed = maxAiSpeed + t * (minAiSpeed - maxAiSpeed);
    }
    // The loop sets the node before each pair's end, so the last one takes its neighbour's speed.
    trackNodes.back()->targetSpeed = trackNodes[trackNodes.size() - 2]->targetSpeed;
}

void TrackLayout::ReverseTrack() {
    if (nodes.empty()) return;
    std::reverse(nodes.begin(), nodes.end());
    // Left and right swap when the direction of travel does, so the offset changes sign to keep
    // the same line on the ground. Inactive nodes are included.
    for (TrackNode* node : GetComponentsInChildren<TrackNode>(true)) node->racingLineOffset = -node->racingLineOffset;
    FixNodeRotation();
}

void TrackLayout::UpdateNodeDataFromProfile() {
    if (!profile) return;
    // Matched by the recorded node index, so a recording that began mid-track lands on the right nodes.
    for (const TrackNodeData& entry : profile->nodeData) {
        // Entries whose index is outside the current list are skipped.
        Transform* t = NodeAt(nodes, entry.index);
        if (!t) continue;
        if (TrackNode* node = t->GetSceneObject().GetComponent<TrackNode>()) {
            node->racingLineOffset = entry.racingLineOffset;
            node->targetSpeed = entry.targetSpeed;
        }
    }
    recordNextSession = false;
}

void TrackLayout::CheckForDuplicateNodes() {
    // The cached distances describe the list as it was cached; walk them by that index and remove from
    // the current list, so a removal never shifts a later comparison onto the wrong node.
    const std::vector<float> cached = distances;
    std::size_t current = 1;
    for (std::size_t original = 1; original < cached.size() && current < nodes.size(); ++original) {
        if (cached[original] - cached[original - 1] <= 0.25f) {
            if (Transform* t = nodes[current].Get()) Engine::Object::DestroyImmediate(&t->GetSceneObject());
            nodes.erase(nodes.begin() + static_cast<std::ptrdiff_t>(current));
            Engine::Debug::Log("Duplicate node found! Removed Node: " + std::to_string(original), this);
        } else {
            ++current;
        }
    }
    UpdateNodeNames();
    FixNodeRotation();
}
