/*
 * Turns an ordered waypoint list into arrays of positions and running distances and answers route
 * queries from them. Initialise fills the arrays and the start and finish distances; position and
 * distance queries then pass through CheckRoute, which also settles the lap length they divide or
 * wrap by. On a loop the arrays end with a copy of waypoint 0 at the full lap distance, so the
 * closing segment is searched like the others. Some lookups read live transforms instead, and the
 * editing tools change only the list and the transforms, not the arrays.
 */
#include "race/track/WaypointCircuit.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/format/StringFormat.h"
#include "engine/log/Debug.h"
#include "engine/math/Math.h"

namespace Dorvex {

using Engine::Math;
using Engine::Transform;
using Engine::Vector3;

namespace {

// Null covers both an index outside the list and an entry without a transform, so callers need a
// single check.
Transform* Waypoint(const WaypointCircuit& c, int index) {
    const auto& items = c.waypointList.items;
    if (index < 0 || index >= static_cast<int>(items.size())) return nullptr;
    return items[static_cast<std::size_t>(index)].Get();
}

// Catmull-Rom per coordinate; passes through p1 at t = 0 and p2 at t = 1.
Vector3 CatmullRom(Vector3 p0, Vector3 p1, Vector3 p2, Vector3 p3, float t) {
    // At t = 1 the p0, p1 and p3 terms cancel and 2 * p2 remains, which the final 0.5 halves to
    // p2.
    const float t2 = t * t, t3 = t2 * t;
    return (p1 * 2.0f + (p2 - p0) * t + (p0 * 2.0f - p1 * 5.0f + p2 * 4.0f - p3) * t2 +
            (p0 * -1.0f + p1 * 3.0f - p2 * 3.0f + p3) * t3) *
           0.5f;
}

} // namespace

void WaypointCircuit::CachePositionsAndDistances() {
    const int n = static_cast<int>(waypointList.items.size());
    points.clear();
    distances.clear();
    forwards_.assign(static_cast<std::size_t>(std::max(n, 0)), Vector3::zero);
    for (int k = 0; k < n; ++k)
        if (Transform* t = Waypoint(*this, k)) forwards_[static_cast<std::size_t>(k)] = t->Forward();
    monotone_ = true;
    // With fewer than two waypoints points and distances stay empty, so HasRoute is false and the
    // nearest-node search finds nothing.
    if (n <= 1) return;

    // Four waypoints on a square with sides of 10 give distances 0, 10, 20, 30, 40 on a loop, and
    // only the first four when open.
    const int entries = loop ? n + 1 : n;
    points.assign(static_cast<std::size_t>(entries), Vector3::zero);
    distances.assign(static_cast<std::size_t>(entries), 0.0f);
    float sum = 0.0f;
    for (int k = 0; k < entries; ++k) {
        Transform* a = Waypoint(*this, loop ? k % n : k);
        Transform* b = Waypoint(*this, loop ? (k + 1) % n : k + 1);
        if (loop) {
            // A missing transform leaves the entry's zero point and distance in place while sum
            // carries on. Any drop back to 0 is caught by the monotone check below.
            if (!a || !b) continue;
            points[static_cast<std::size_t>(k)] = a->Position();
            // Stored before the segment is added, so entry k holds the distance up to waypoint k.
            distances[static_cast<std::size_t>(k)] = sum;
            sum += Vector3::Distance(a->Position(), b->Position());
        } else {
            if (!a) continue;
            points[static_cast<std::size_t>(k)] = a->Position();
            distances[static_cast<std::size_t>(k)] = sum;
            if (b) sum += Vector3::Distance(a->Position(), b->Position());
        }
    }
    // Bisection needs ordered distances; one decrease sends the searches to their linear scans.
    for (std::size_t k = 1; k < distances.size(); ++k)
        if (distances[k] < distances[k - 1]) monotone_ = false;
    // Sized n rather than entries, which leaves the loop's repeated closing point out of the
    // nearest-node search.
    byX_.resize(static_cast<std::size_t>(n));
    for (int k = 0; k < n; ++k) byX_[static_cast<std::size_t>(k)] = k;
    std::stable_sort(byX_.begin(), byX_.end(), [this](int a, int b) {
        return points[static_cast<std::size_t>(a)].x < points[static_cast<std::size_t>(b)].x;
    });
    sortedX_.resize(static_cast<std::size_t>(n));
    for (int k = 0; k < n; ++k) sortedX_[static_cast<std::size_t>(k)] = points[static_cast<std::size_t>(byX_[static_cast<std::size_t>(k)])].x;
}

void WaypointCircuit::Initialise() {
    waypointList.circuit = this;
    reportedBadRoute_ = false;
    // Must come before the start and finish lookups, because distanceAt reads the rebuilt
    // distances.
    CachePositionsAndDistances();
    numPoints = static_cast<int>(waypointList.items.size());

    const int startIndex = GetNodeIndex(startNode.Get());
    const int finishIndex = GetNodeIndex(finishNode.Get());
    auto distanceAt = [this](int index) {
        return index >= 0 && index < static_cast<int>(distances.size()) ? distances[static_cast<std::size_t>(index)]
                                                                         : 0.0f;
    };
    // A node that is unset or not in the list gives -1 and leaves the stored distance as it was; a
    // listed node without a cached entry gives 0.
    if (startIndex >= 0) startLineDistance = distanceAt(startIndex);
    if (finishIndex >= 0) finishLineDistance = distanceAt(finishIndex);
    Engine::Debug::Log(Engine::StringFormat::Format("[WaypointCircuit] Start: {0} -> {1:F1}m", startIndex,
                                                    startLineDistance), this);
    Engine::Debug::Log(Engine::StringFormat::Format("[WaypointCircuit] Finish: {0} -> {1:F1}m", finishIndex,
                                                    finishLineDistance), this);
    Engine::Debug::Log(Engine::StringFormat::Format("[WaypointCircuit] Effective Length: {0:F1}m",
                                                    effectiveTrackLength()), this);
    if (numPoints < 2)
        Engine::Debug::LogError("[WaypointCircuit] The route needs at least two waypoints; it has " +
                                    std::to_string(numPoints) + ".", this);
}

std::vector<Transform*> WaypointCircuit::nodes() const {
    std::vector<Transform*> list;
    list.reserve(waypointList.items.size());
    // Null entries are kept so that positions in the result equal waypoint indexes.
    for (const auto& item : waypointList.items) list.push_back(item.Get());
    return list;
}

float WaypointCircuit::effectiveTrackLength() const {
    // This const method cannot fill length_, so it reads the last cached distance while no
    // positive length is known. An open route with start at 20 and finish at 150 gives 130.
    if (loop) return length_ > 0.0f || distances.empty() ? length_ : distances.back();
    return std::fabs(finishLineDistance - startLineDistance);
}

float WaypointCircuit::EnsureLength() {
    // Only a length of 0 is replaced; a value given through SetLength takes precedence over the
    // cached distance.
    if (length_ == 0.0f && !distances.empty()) length_ = distances.back();
    return length_;
}

bool WaypointCircuit::CheckRoute(const char* query) {
    // Success guarantees at least two cached entries and a positive length_, so callers may index
    // the arrays and divide by length_ directly. Initialise rearms the single report.
    if (HasRoute() && EnsureLength() > 0.0f) return true;
    if (!reportedBadRoute_) {
        reportedBadRoute_ = true;
        Engine::Debug::LogError(std::string("[WaypointCircuit] ") + query + " on a route of " +
                                    std::to_string(numPoints) + " waypoints and length 0; using the first waypoint.",
                                this);
    }
    return false;
}

Vector3 WaypointCircuit::GetRoutePosition(float dist) {
    if (!CheckRoute("GetRoutePosition")) return points.empty() ? Vector3::zero : points.front();
    const float length = length_;
    // Wraps any distance into one lap: with length 100, 250 becomes 50 and -10 becomes 90. The
    // clamp after it absorbs float rounding at the ends.
    dist = dist - length * std::floor(dist / length);
    dist = Math::Clamp(dist, 0.0f, length);

    int point = 0;
    const int count = static_cast<int>(distances.size());
    if (monotone_) {
        // Finds the first entry not below dist, which is the end of the segment. With distances 0,
        // 30, 70, 100 and dist 50, point is 2, p1n is 1 and i is 0.5. The linear scan gives the
        // same answer for ordered data.
        point = static_cast<int>(std::lower_bound(distances.begin(), distances.end(), dist) - distances.begin());
    } else {
        while (point < count && distances[static_cast<std::size_t>(point)] < dist) ++point;
    }
    if (point >= count) point = count - 1; // only for a distance beyond every entry (float edge)

    const int n = numPoints;
    // Adding n before the second modulo keeps the index non-negative. Distance 0 gives point 0 and
    // p1n n - 1; i then comes to 1, which lands exactly on points[0].
    p1n = ((point - 1) % n + n) % n;
    p2n = point;
    i = Math::InverseLerp(distances[static_cast<std::size_t>(p1n)], distances[static_cast<std::size_t>(point)], dist);

    if (!smoothRoute) {
        P1 = points[static_cast<std::size_t>(p1n)];
        P2 = points[static_cast<std::size_t>(point)];
        return P1 + (P2 - P1) * i;
    }
    if (loop) {
        // Outer control points wrap around the lap: with five waypoints and point 0, p0n is 3 and
        // p3n is 1.
        p0n = ((point - 2) % n + n) % n;
        p3n = (point + 1) % n;
    } else {
        // An open route has no neighbours beyond its ends, so the end waypoint itself serves as
        // the outer control point.
        p0n = std::clamp(point - 2, 0, n - 1);
        p3n = std::clamp(point + 1, 0, n - 1);
    }
    // On a loop point can be n, the closing copy; the modulo maps it to waypoint 0.
    p2n = point % n;
    P0 = points[static_cast<std::size_t>(p0n)];
    P1 = points[static_cast<std::size_t>(p1n)];
    P2 = points[static_cast<std::size_t>(p2n)];
    P3 = points[static_cast<std::size_t>(p3n)];
    return CatmullRom(P0, P1, P2, P3, i);
}

WaypointCircuit::RoutePoint WaypointCircuit::GetRoutePoint(float dist) {
    const Vector3 position = GetRoutePosition(dist);
    // The direction comes from a second sample 0.1 further on. That call overwrites the scratch
    // members, so afterwards they describe the second sample, not dist.
    const Vector3 delta = GetRoutePosition(dist + 0.1f) - position;
    const float magnitude = delta.Magnitude();
    // Two nearly coincident samples give a zero direction instead of a division by a tiny length.
    return {position, magnitude > 0.00001f ? delta / magnitude : Vector3::zero};
}

float WaypointCircuit::GetDistanceAtPosition(Vector3 position, int crntNearestNodeID, int prevNearestNodeID) {
    (void)crntNearestNodeID; // kept for the callers' signature; the segment follows from prevNearestNodeID
    if (!CheckRoute("GetDistanceAtPosition")) return 0.0f;
    const int n = numPoints;
    int q = prevNearestNodeID;
    // The segment starting at q needs a following waypoint, so on an open route the last index is
    // not accepted.
    const int highest = loop ? n - 1 : n - 2;
    if (q < 0 || q > highest) {
        Engine::Debug::LogError("[WaypointCircuit] GetDistanceAtPosition: waypoint index " + std::to_string(q) +
                                    " is outside 0.." + std::to_string(highest) + "; clamped.",
                                this);
        q = std::clamp(q, 0, highest);
    }
    const float length = length_;
    auto d = [this](int k) { return distances[static_cast<std::size_t>(k)]; };
    auto p = [this](int k) { return points[static_cast<std::size_t>(k)]; };

    const int j = loop ? (q + 1) % n : q + 1;
    const Vector3 a = p(q), b = p(j);
    const Vector3 ab = b - a;
    const float along = Vector3::Dot(position - a, ab);
    // A positive projection means the position lies ahead of waypoint q, so the segment leaving q
    // is used; otherwise the segment arriving at q is.
    if (along > 0.0f) {
        const float sq = ab.SqrMagnitude();
        const float t = sq > 0.0f ? Math::Clamp01(along / sq) : 0.0f;
        // Waypoint 0 has distance 0 but closes the lap at length. With distances 0, 10, 20, 30 and
        // length 40, halfway from waypoint 3 to 0 gives 30 + 0.5 * (0 + 40 - 30) = 35.
        const float e = j == 0 ? length : 0.0f;
        return d(q) + t * (d(j) + e - d(q));
    }
    const int c = (q + n - 1) % n;
    const Vector3 cd = p(q) - p(c);
    const float sq = cd.SqrMagnitude();
    const float t = sq > 0.0f ? Math::Clamp01(Vector3::Dot(position - p(c), cd) / sq) : 0.0f;
    // The same correction for a position behind waypoint 0 on a loop: it lies late in the lap,
    // near length, not below 0.
    const float e = q == 0 ? length : 0.0f;
    return d(c) + t * (d(q) + e - d(c));
}

int WaypointCircuit::GetNodeIndex(const Transform* node) const {
    // Without this check a null node would match the first entry that has no transform.
    if (!node) return -1;
    for (std::size_t k = 0; k < waypointList.items.size(); ++k)
        if (waypointList.items[k].Get() == node) return static_cast<int>(k);
    return -1;
}

int WaypointCircuit::GetNodeIndexAtDistance(float dist) const {
    if (distances.size() < 2) return 0;
    const auto last = distances.end() - 1; // the last entry is never an answer
    if (monotone_) {
        // Finds the first waypoint strictly beyond dist, the one ahead. On a loop with distances
        // 0, 10, 20, 30, 40, dist 10 gives 2, and 35 gives 0 because the next waypoint is the
        // start.
        auto it = std::upper_bound(distances.begin(), last, dist);
        return it == last ? 0 : static_cast<int>(it - distances.begin());
    }
    for (auto it = distances.begin(); it != last; ++it)
        if (dist < *it) return static_cast<int>(it - distances.begin());
    return 0;
}

Transform* WaypointCircuit::GetNearestNode(Vector3 position) const {
    Transform* best = nullptr;
    float bestSq = 0.0f;
    for (const auto& item : waypointList.items) {
        Transform* t = item.Get();
        if (!t) continue;
        const float sq = (t->Position() - position).SqrMagnitude();
        // The strict comparison keeps the earliest waypoint on ties.
        if (!best || sq < bestSq) {
            best = t;
            bestSq = sq;
        }
    }
    return best;
}

int WaypointCircuit::NearestCachedNode(Vector3 position, float* sqrDistance) const {
    // The smaller count excludes the loop's closing copy and stays within the array if numPoints
    // and the cache differ.
    const int n = std::min(numPoints, static_cast<int>(points.size()));
    int best = -1;
    float bestSq = 0.0f;
    // Smallest squared distance, the lowest index on ties: the answer of a plain scan in list order.
    auto consider = [&](int k) {
        const float sq = (points[static_cast<std::size_t>(k)] - position).SqrMagnitude();
        if (best < 0 || sq < bestSq || (sq == bestSq && k < best)) {
            best = k;
            bestSq = sq;
        }
    };
    // The sorted index is used only when it matches the waypoint count; otherwise a plain scan
    // gives the answer.
    if (static_cast<int>(byX_.size()) != n) {
        for (int k = 0; k < n; ++k) consider(k);
    } else if (n > 0) {
        // The sweep starts at the first x not below the query's and takes whichever side has the
        // smaller x gap. An exhausted side counts as infinitely far.
        const int start = static_cast<int>(std::lower_bound(sortedX_.begin(), sortedX_.end(), position.x) - sortedX_.begin());
        int up = start, down = start - 1;
        while (up < n || down >= 0) {
            const float gapUp = up < n ? sortedX_[static_cast<std::size_t>(up)] - position.x : INFINITY;
            const float gapDown = down >= 0 ? position.x - sortedX_[static_cast<std::size_t>(down)] : INFINITY;
            const bool goUp = gapUp <= gapDown;
            const float gap = goUp ? gapUp : gapDown;
            // Strictly greater, so a tie with a lower index is still found: with bestSq 9, a gap
            // of 3 is examined and a gap of 4 ends the search.
            if (best >= 0 && gap * gap > bestSq) break; // every remaining waypoint is farther along x alone
            consider(byX_[static_cast<std::size_t>(goUp ? up++ : down--)]);
        }
    }
    // Without waypoints this writes 0, so callers must test the returned index, not the distance.
    if (sqrDistance) *sqrDistance = bestSq;
    return best;
}

Vector3 WaypointCircuit::CachedForward(int index) const {
    if (index < 0 || index >= static_cast<int>(forwards_.size())) return Vector3::zero;
    return forwards_[static_cast<std::size_t>(index)];
}

float WaypointCircuit::GetClosestDistanceToTransform(const Transform& t) const {
    int best = -1;
    float bestSq = 0.0f;
    for (std::size_t k = 0; k < waypointList.items.size(); ++k) {
        Transform* w = waypointList.items[k].Get();
        if (!w) continue;
        const float sq = (w->Position() - t.Position()).SqrMagnitude();
        if (best < 0 || sq < bestSq) {
            best = static_cast<int>(k);
            bestSq = sq;
        }
    }
    // The result is the cached distance of the nearest waypoint itself, with no interpolation
    // along a segment.
    if (best < 0 || best >= static_cast<int>(distances.size())) return 0.0f;
    return distances[static_cast<std::size_t>(best)];
}

int WaypointCircuit::ClosestWaypointNum(const Transform& from) const {
    Transform* best = Waypoint(*this, 0);
    if (!best) return 0;
    float bestSq = (best->Position() - from.Position()).SqrMagnitude();
    for (std::size_t k = 1; k < waypointList.items.size(); ++k) {
        Transform* w = waypointList.items[k].Get();
        if (!w) continue;
        const float sq = (w->Position() - from.Position()).SqrMagnitude();
        if (sq < bestSq) {
            best = w;
            bestSq = sq;
        }
    }
    // Returns the place among the transform's siblings, which equals the list index only if the
    // list follows the child order.
    return best->GetSiblingIndex();
}

float WaypointCircuit::GetDistanceBetweenNodes(int from, int to) {
    if (from == to) return 0.0f;
    // The key is an ordered pair because a loop is walked forwards only: on a square with sides of
    // 10, 0 to 3 is 30 but 3 to 0 is 10.
    if (auto it = distanceCache.find({from, to}); it != distanceCache.end()) return it->second;
    const int n = static_cast<int>(waypointList.items.size());
    // On a loop the walk would never reach a target outside the list and would not end. An open
    // route needs no such check, as its walk stops at the last waypoint on either side.
    if (from < 0 || from >= n || (loop && (to < 0 || to >= n))) {
        Engine::Debug::LogError("[WaypointCircuit] GetDistanceBetweenNodes: waypoint " + std::to_string(from) +
                                    " -> " + std::to_string(to) + " is outside the route of " + std::to_string(n) +
                                    " waypoints.",
                                this);
        return 0.0f;
    }
    auto segment = [this](int a, int b) {
        Transform* ta = Waypoint(*this, a);
        Transform* tb = Waypoint(*this, b);
        return ta && tb ? Vector3::Distance(ta->Position(), tb->Position()) : 0.0f;
    };
    float sum = 0.0f;
    if (loop) {
        for (int k = from; k != to; k = (k + 1) % n) sum += segment(k, (k + 1) % n);
    } else {
        const int step = from < to ? 1 : -1;
        for (int k = from; k != to;) {
            const int next = k + step;
            if (next < 0 || next >= n) break;
            sum += segment(k, next);
            k = next;
        }
    }
    distanceCache[{from, to}] = sum;
    return sum;
}

void WaypointCircuit::SetStartDirectionFromNode() {
    if (Transform* start = startNode.Get()) startDirection = start->Rotation();
}

// --- editor tools ---

void WaypointCircuit::AddWaypointsFromChildren() {
    waypointList.items.clear();
    for (Transform* child : GetTransform().Children()) waypointList.items.emplace_back(child);
    GetSceneObject().SetName("WaypointCircuit");
}

void WaypointCircuit::AddChildNodes() {
    waypointList.items.clear();
    // A lambda cannot name itself, so it receives itself as an argument to recurse. Each parent is
    // listed before its descendants.
    auto visit = [this](auto&& self, Transform& t) -> void {
        for (Transform* child : t.Children()) {
            waypointList.items.emplace_back(child);
            self(self, *child);
        }
    };
    visit(visit, GetTransform());
    UpdateNodeNames();
}

void WaypointCircuit::UpdateNodeNames() {
    // A missing entry still uses up its number, so names match list indexes.
    for (std::size_t k = 0; k < waypointList.items.size(); ++k)
        if (Transform* t = waypointList.items[k].Get()) t->GetSceneObject().SetName("Node - " + std::to_string(k));
}

void WaypointCircuit::FixNodeRotation() {
    const int n = static_cast<int>(waypointList.items.size());
    if (n < 2) return;
    for (int k = 0; k + 1 < n; ++k) {
        Transform* t = Waypoint(*this, k);
        Transform* next = Waypoint(*this, k + 1);
        if (t && next) t->LookAt(*next);
    }
    // The last waypoint has no follower in the list, so it faces its predecessor and then turns
    // half round to continue the route's direction.
    Transform* last = Waypoint(*this, n - 1);
    Transform* before = Waypoint(*this, n - 2);
    if (last && before) {
        last->LookAt(*before);
        last->Rotate(Vector3::up, 180.0f, Engine::Space::Self);
    }
}

void WaypointCircuit::ReverseTrack() {
    std::reverse(waypointList.items.begin(), waypointList.items.end());
    // Each forward axis still points towards the old follower until the rotations are rebuilt.
    FixNodeRotation();
}

void WaypointCircuit::CheckForDuplicateNodes() {
    // The cached distances belong to the list as it was; the walk keeps its own index into them.
    const std::vector<float> cached = distances;
    // k indexes the shrinking list and original the unchanged distances. For 0, 10, 10.1, 20,
    // original 2 removes item 2 and k stays there, now at the waypoint cached as 3. Starting at 1
    // means waypoint 0 is never removed.
    std::size_t k = 1;
    for (std::size_t original = 1; original < cached.size() && k < waypointList.items.size(); ++original) {
        if (std::fabs(cached[original] - cached[original - 1]) <= 0.25f) {
            if (Transform* t = waypointList.items[k].Get()) Engine::Object::DestroyImmediate(&t->GetSceneObject());
            waypointList.items.erase(waypointList.items.begin() + static_cast<std::ptrdiff_t>(k));
            Engine::Debug::Log("Duplicate node found! Removed Node: " + std::to_string(original), this);
        } else {
            ++k;
        }
    }
    // Removal shifts indexes and changes followers, so names and headings are both rebuilt.
    UpdateNodeNames();
    FixNodeRotation();
}

} // namespace Dorvex
