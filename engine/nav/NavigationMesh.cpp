/*
 * Builds a walkable surface from triangles with Recast, stores it as a single Detour tile and
 * finds the nearest point on it. NavigationGeometry gathers vertices, indices and one area per
 * triangle; Build checks them, runs the Recast stages in order and packs the result into an Impl.
 * FindNearestPoint then lets Detour collect polygons in a box while NearestInAreas keeps the best
 * one. Area numbers are shifted up by one on the way into Recast and back down when polygons are
 * read. A failed build logs one error and returns null.
 */
#include "engine/nav/NavigationMesh.h"

#include <DetourCommon.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <DetourNavMeshQuery.h>
#include <Recast.h>

#include <cmath>
#include <limits>
#include <string>

#include "engine/log/Debug.h"

namespace Engine {

namespace {

// Recast's area 0 means "not walkable", so our area a is Recast's a + 1.
unsigned char ToRecastArea(int area) { return static_cast<unsigned char>(area + 1); }
// Recast's null area comes out as -1, which NearestInAreas skips. Area 31 goes in as 32 and comes
// back as 31.
int FromRecastArea(unsigned char area) { return static_cast<int>(area) - 1; }

// A default dtQueryFilter passes only polygons that have at least one flag set, so a polygon
// without this bit is invisible to queries.
constexpr unsigned short kWalkableFlag = 1;
// Size of the node pool that Detour's path searches use; the box query in FindNearestPoint does
// not draw on it.
constexpr int kMaxQueryNodes = 256;
// Also the most that Detour accepts per polygon; dtCreateNavMeshData fails on a larger value.
constexpr int kVerticesPerPolygon = 6;

// Keeps Recast's first error, so the one logged failure can say why.
class BuildContext final : public rcContext {
public:
    // Logging has to be on, since rcContext calls doLog only then. The timers are off because
    // Build does not read them.
    BuildContext() : rcContext(true) { enableTimer(false); }
    std::string firstError;

protected:
    void doLog(const rcLogCategory category, const char* msg, const int len) override {
        if (category == RC_LOG_ERROR && firstError.empty()) firstError.assign(msg, static_cast<std::size_t>(len));
    }
};

// One deleter for all Recast and Detour objects; the pointer type picks the matching free
// function. These objects come from the libraries' own allocators, so a plain delete would be
// wrong. It also lets Build return early at any stage without cleaning up by hand.
struct RecastFree {
    void operator()(rcHeightfield* p) const { rcFreeHeightField(p); }
    void operator()(rcCompactHeightfield* p) const { rcFreeCompactHeightfield(p); }
    void operator()(rcContourSet* p) const { rcFreeContourSet(p); }
    void operator()(rcPolyMesh* p) const { rcFreePolyMesh(p); }
    void operator()(rcPolyMeshDetail* p) const { rcFreePolyMeshDetail(p); }
    void operator()(dtNavMesh* p) const { dtFreeNavMesh(p); }
    void operator()(dtNavMeshQuery* p) const { dtFreeNavMeshQuery(p); }
};
template <class T> using RecastPtr = std::unique_ptr<T, RecastFree>;

bool Finite(float v) { return std::isfinite(v); }

std::unique_ptr<NavigationMesh> Fail(const std::string& why) {
    Debug::LogError("[NavigationMesh] Could not build the navigation mesh: " + why);
    return nullptr;
}

// The nearest point of the polygons in the mask, by straight-line distance.
class NearestInAreas final : public dtPolyQuery {
public:
    // Keeps a reference and a pointer, not copies, so the query and the centre array must outlive
    // the search.
    NearestInAreas(const dtNavMeshQuery& query, const float* center, unsigned mask)
        : query_(query), center_(center), mask_(mask) {}

    // Detour may call this several times for one search, with a batch of polygons each time, so
    // the best result so far lives in members.
    void process(const dtMeshTile*, dtPoly** polys, dtPolyRef* refs, int count) override {
        for (int i = 0; i < count; ++i) {
            const int area = FromRecastArea(polys[i]->getArea());
            // The range test has to come before the shift, as shifting by -1 is undefined. A mask
            // of 5 (binary 101) lets areas 0 and 2 through.
            if (area < 0 || area >= NavigationMesh::AreaCount || ((mask_ >> area) & 1u) == 0) continue;
            float point[3];
            if (dtStatusFailed(query_.closestPointOnPoly(refs[i], center_, point, nullptr))) continue;
            const float d = dtVdistSqr(center_, point);
            // found admits the first candidate at whatever distance. After that only a strictly
            // closer one replaces it, so the first of equals wins.
            if (!found || d < bestSqrDistance) {
                found = true;
                bestSqrDistance = d;
                dtVcopy(best, point);
            }
        }
    }

    // The two fields below mean something only once this is true.
    bool found = false;
    float bestSqrDistance = 0.0f;
    float best[3] = {0, 0, 0};

private:
    const dtNavMeshQuery& query_;
    const float* center_;
    unsigned mask_;
};

} // namespace

void NavigationGeometry::AddTriangles(const std::vector<Vector3>& vertices, const std::vector<int>& triangles,
                                      int area) {
    if (area < 0 || area >= NavigationMesh::AreaCount) {
        Debug::LogError("[NavigationMesh] Area " + std::to_string(area) + " is not one of 0.." +
                        std::to_string(NavigationMesh::AreaCount - 1) + "; using area 0");
        area = 0;
    }
    // Indices in triangles count from the start of this call's vertices, so they are moved past
    // the ones already stored. With 8 vertices present, triangle (0, 1, 2) is stored as (8, 9,
    // 10).
    const int base = static_cast<int>(coordinates_.size() / 3);
    for (const Vector3& v : vertices) coordinates_.insert(coordinates_.end(), {v.x, v.y, v.z});
    const int count = static_cast<int>(vertices.size());
    int dropped = 0;
    // One or two indices left over at the end are ignored, and an empty list does nothing.
    for (std::size_t i = 0; i + 2 < triangles.size(); i += 3) {
        const int a = triangles[i], b = triangles[i + 1], c = triangles[i + 2];
        // Checked against this call's vertices only. A dropped triangle leaves its vertices
        // stored, and Build counts those in the bounds.
        if (a < 0 || b < 0 || c < 0 || a >= count || b >= count || c >= count) {
            ++dropped;
            continue;
        }
        triangles_.insert(triangles_.end(), {base + a, base + b, base + c});
        // Must stay in step with triangles_, one entry per three indices, because Build looks
        // areas up by triangle number.
        areas_.push_back(area);
    }
    if (dropped > 0)
        Debug::LogError("[NavigationMesh] Dropped " + std::to_string(dropped) +
                        " triangles whose indices are not vertices");
}

// Corners that share an edge must have indices that differ in one bit, so corner 0 is joined to 1,
// 2 and 4. The face table depends on that numbering.
void NavigationGeometry::AddBox(const Vector3 (&corners)[8], int area) {
    // Each face as four corners around it; the winding is chosen from where the box's centre is,
    // so a mirrored transform still gives faces that point out.
    static constexpr int kFaces[6][4] = {{0, 1, 3, 2}, {4, 6, 7, 5}, {0, 4, 5, 1},
                                         {2, 3, 7, 6}, {0, 2, 6, 4}, {1, 5, 7, 3}};
    Vector3 center;
    for (const Vector3& c : corners) center += c;
    center = center / 8.0f;
    std::vector<Vector3> vertices(std::begin(corners), std::end(corners));
    std::vector<int> triangles;
    for (const auto& f : kFaces) {
        const Vector3 faceCenter = (corners[f[0]] + corners[f[1]] + corners[f[2]] + corners[f[3]]) / 4.0f;
        const Vector3 normal = Vector3::Cross(corners[f[1]] - corners[f[0]], corners[f[2]] - corners[f[0]]);
        // Only the sign matters, so the normal is not normalised. On a box of zero thickness the
        // dot product is 0 and the listed winding stays; opposite faces are listed with opposite
        // windings, so one of the pair still faces up.
        const bool outward = Vector3::Dot(normal, faceCenter - center) >= 0.0f;
        // Splits the face along the diagonal from f[0] to f[2]. Face {0, 1, 3, 2} becomes (0, 1,
        // 3) and (0, 3, 2), or (0, 3, 1) and (0, 2, 3) when flipped. Build treats downward
        // triangles as unwalkable, so a wrong winding would lose the top of the box.
        if (outward) triangles.insert(triangles.end(), {f[0], f[1], f[2], f[0], f[2], f[3]});
        else triangles.insert(triangles.end(), {f[0], f[2], f[1], f[0], f[3], f[2]});
    }
    AddTriangles(vertices, triangles, area);
}

// The query points into the mesh. Members are destroyed in reverse order, so declaring the mesh
// first means the query is freed before it.
struct NavigationMesh::Impl {
    RecastPtr<dtNavMesh> mesh;
    RecastPtr<dtNavMeshQuery> query;
    Bounds bounds;
    float margin = 0.0f; // how far the polygons' surface may stand off the bounds
    int polygonCount = 0;
};

NavigationMesh::NavigationMesh(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
// Defined here, where Impl is complete, because unique_ptr needs the full type to destroy it.
NavigationMesh::~NavigationMesh() = default;
void NavigationMesh::Delete(NavigationMesh* mesh) { delete mesh; }

int NavigationMesh::PolygonCount() const { return impl_->polygonCount; }
const Bounds& NavigationMesh::GetBounds() const { return impl_->bounds; }

std::unique_ptr<NavigationMesh> NavigationMesh::Build(const NavigationGeometry& geometry,
                                                      const NavigationBuildSettings& s) {
    if (geometry.Empty()) return Fail("there are no triangles");
    // Written as !(x > 0) instead of x <= 0 so that NaN is refused too. Infinity passes those
    // tests and is caught by the Finite calls; the slope needs none, as its upper limit already
    // excludes it.
    if (!(s.cellSize > 0.0f) || !(s.cellHeight > 0.0f) || !(s.agentHeight > 0.0f) || !(s.agentRadius >= 0.0f) ||
        !(s.agentMaxClimb >= 0.0f) || !(s.agentMaxSlope >= 0.0f && s.agentMaxSlope < 90.0f) ||
        !Finite(s.cellSize) || !Finite(s.cellHeight) || !Finite(s.agentHeight) || !Finite(s.agentRadius) ||
        !Finite(s.agentMaxClimb))
        return Fail("the build settings are out of range");

    const std::vector<float>& coords = geometry.Coordinates();
    for (float c : coords)
        if (!Finite(c)) return Fail("a vertex is not a finite number");
    const int vertexCount = static_cast<int>(coords.size() / 3);
    const int triangleCount = geometry.TriangleCount();

    // Walkable triangles keep their area; steep, downward and zero-area ones walk nowhere.
    const float minUp = std::cos(s.agentMaxSlope * 0.017453292f);
    // Everything starts as unwalkable, so the continue below leaves a triangle that way. It is
    // still rasterised, and so still acts as an obstacle.
    std::vector<unsigned char> areas(static_cast<std::size_t>(triangleCount), RC_NULL_AREA);
    int walkable = 0;
    for (int t = 0; t < triangleCount; ++t) {
        const float* a = &coords[3 * geometry.Triangles()[3 * t]];
        const float* b = &coords[3 * geometry.Triangles()[3 * t + 1]];
        const float* c = &coords[3 * geometry.Triangles()[3 * t + 2]];
        float e0[3], e1[3], n[3];
        rcVsub(e0, b, a);
        rcVsub(e1, c, a);
        rcVcross(n, e0, e1);
        const float length = std::sqrt(rcVdot(n, n));
        // n[1] / length is the cosine of the tilt from straight up: 1 for a floor, 0 for a wall,
        // -1 for a ceiling. At a 45 degree limit minUp is about 0.707, so walls and ceilings are
        // skipped. The length test comes first to avoid dividing by zero.
        if (!(length > 1e-12f) || n[1] / length <= minUp) continue;
        areas[static_cast<std::size_t>(t)] = ToRecastArea(geometry.TriangleAreas()[static_cast<std::size_t>(t)]);
        ++walkable;
    }
    if (walkable == 0) return Fail("no triangle is walkable (all are degenerate, steep or face down)");

    rcConfig cfg{};
    cfg.cs = s.cellSize;
    cfg.ch = s.cellHeight;
    cfg.walkableSlopeAngle = s.agentMaxSlope;
    // Turns world units into cells, rounding against the agent: height and radius up, climb down.
    // With cells of 0.25, a height of 1.8 gives 8, a climb of 0.4 gives 1 and a radius of 0.4
    // gives 2.
    cfg.walkableHeight = static_cast<int>(std::ceil(s.agentHeight / s.cellHeight));
    cfg.walkableClimb = static_cast<int>(std::floor(s.agentMaxClimb / s.cellHeight));
    cfg.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / s.cellSize));
    // In cells, so border edges are split at about 12 world units whatever the cell size. Cells
    // larger than 12 give 0, which turns the splitting off.
    cfg.maxEdgeLen = static_cast<int>(12.0f / s.cellSize);
    cfg.maxSimplificationError = 1.3f;
    cfg.minRegionArea = 16;   // cells; smaller islands are noise
    // Regions smaller than this are merged into a neighbour where possible. With cells of 0.25,
    // 400 cells cover 25 square units and the minimum of 16 covers 1.
    cfg.mergeRegionArea = 400;
    cfg.maxVertsPerPoly = kVerticesPerPolygon;
    cfg.detailSampleDist = 6.0f * s.cellSize;
    cfg.detailSampleMaxError = s.cellHeight;
    rcCalcBounds(coords.data(), vertexCount, cfg.bmin, cfg.bmax);
    // One cell of room on every side, so surfaces at the edge of the bounds are sampled whole.
    for (int i = 0; i < 3; ++i) {
        cfg.bmin[i] -= s.cellSize;
        cfg.bmax[i] += s.cellSize;
    }
    // Counted in double and checked before rcCalcGridSize converts to int, since a huge span might
    // not fit. A level 100 units wide with cells of 0.25 gives 402, including the padding.
    const double cellsX = (static_cast<double>(cfg.bmax[0]) - cfg.bmin[0]) / s.cellSize;
    const double cellsZ = (static_cast<double>(cfg.bmax[2]) - cfg.bmin[2]) / s.cellSize;
    if (cellsX > s.maxCellsPerSide || cellsZ > s.maxCellsPerSide)
        return Fail("the geometry spans " + std::to_string(static_cast<long long>(cellsX)) + " x " +
                    std::to_string(static_cast<long long>(cellsZ)) + " cells, more than " +
                    std::to_string(s.maxCellsPerSide) + " per side");
    rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &cfg.width, &cfg.height);

    BuildContext ctx;
    // Captures ctx by reference, so it reports whatever error Recast has logged by the time a
    // stage fails.
    auto why = [&ctx](const char* step) {
        return std::string(step) + (ctx.firstError.empty() ? "" : " (" + ctx.firstError + ")");
    };

    RecastPtr<rcHeightfield> solid(rcAllocHeightfield());
    if (!solid || !rcCreateHeightfield(&ctx, *solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch))
        return Fail(why("the height field could not be made"));
    if (!rcRasterizeTriangles(&ctx, coords.data(), vertexCount, geometry.Triangles().data(), areas.data(),
                              triangleCount, *solid, cfg.walkableClimb))
        return Fail(why("the triangles could not be rasterised"));
    // Has to run before the next two filters. It can make a span walkable again when it is a small
    // step above a walkable one, while the others only take walkability away, at ledges and under
    // low ceilings.
    rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *solid);
    rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid);
    rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *solid);

    RecastPtr<rcCompactHeightfield> compact(rcAllocCompactHeightfield());
    if (!compact || !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid, *compact))
        return Fail(why("the compact height field could not be made"));
    // Later stages read only the compact field, so the solid one is freed early to lower peak
    // memory.
    solid.reset();
    // Pulls the surface back from walls and edges by the agent's radius, so the agent's centre can
    // stand anywhere on the polygons. A radius of 0 skips the step.
    if (cfg.walkableRadius > 0 && !rcErodeWalkableArea(&ctx, cfg.walkableRadius, *compact))
        return Fail(why("the walkable area could not be eroded"));
    // The regions are grown from the distance field, so it has to be built first. The border size
    // is 0 because there is only one tile.
    if (!rcBuildDistanceField(&ctx, *compact) ||
        !rcBuildRegions(&ctx, *compact, 0, cfg.minRegionArea, cfg.mergeRegionArea))
        return Fail(why("the regions could not be made"));

    RecastPtr<rcContourSet> contours(rcAllocContourSet());
    if (!contours || !rcBuildContours(&ctx, *compact, cfg.maxSimplificationError, cfg.maxEdgeLen, *contours))
        return Fail(why("the contours could not be made"));
    RecastPtr<rcPolyMesh> polys(rcAllocPolyMesh());
    if (!polys || !rcBuildPolyMesh(&ctx, *contours, cfg.maxVertsPerPoly, *polys))
        return Fail(why("the polygons could not be made"));
    // Can happen even though walkable triangles were found, since the filters, the erosion and the
    // minimum region size may have removed everything.
    if (polys->npolys == 0) return Fail("no walkable surface is left (too small or too low for the agent)");
    // Detour uses 16-bit vertex indices and refuses this many in one tile; checking here gives a
    // clearer message.
    if (polys->nverts >= 0xffff) return Fail("the mesh has too many vertices for one tile");
    RecastPtr<rcPolyMeshDetail> detail(rcAllocPolyMeshDetail());
    if (!detail ||
        !rcBuildPolyMeshDetail(&ctx, *polys, *compact, cfg.detailSampleDist, cfg.detailSampleMaxError, *detail))
        return Fail(why("the detail mesh could not be made"));
    for (int i = 0; i < polys->npolys; ++i)
        polys->flags[i] = polys->areas[i] != RC_NULL_AREA ? kWalkableFlag : 0;

    // Only borrows the arrays of polys and detail, so both must live until dtCreateNavMeshData has
    // copied them.
    dtNavMeshCreateParams params{};
    params.verts = polys->verts;
    params.vertCount = polys->nverts;
    params.polys = polys->polys;
    params.polyAreas = polys->areas;
    params.polyFlags = polys->flags;
    params.polyCount = polys->npolys;
    params.nvp = polys->nvp;
    params.detailMeshes = detail->meshes;
    params.detailVerts = detail->verts;
    params.detailVertsCount = detail->nverts;
    params.detailTris = detail->tris;
    params.detailTriCount = detail->ntris;
    // Detour takes these three in world units, unlike the cell counts in cfg.
    params.walkableHeight = s.agentHeight;
    params.walkableRadius = s.agentRadius;
    params.walkableClimb = s.agentMaxClimb;
    rcVcopy(params.bmin, polys->bmin);
    rcVcopy(params.bmax, polys->bmax);
    params.cs = cfg.cs;
    params.ch = cfg.ch;
    params.buildBvTree = true;
    unsigned char* data = nullptr;
    int dataSize = 0;
    if (!dtCreateNavMeshData(&params, &data, &dataSize)) return Fail("the polygons could not be packed into a tile");

    auto impl = std::make_unique<Impl>();
    impl->mesh.reset(dtAllocNavMesh());
    // No mesh has taken the tile data yet, so it must be freed by hand here.
    if (!impl->mesh) {
        dtFree(data);
        return Fail("out of memory");
    }
    // From here the mesh owns the data, also when init fails.
    if (dtStatusFailed(impl->mesh->init(data, dataSize, DT_TILE_FREE_DATA))) {
        const dtNavMesh& mesh = *impl->mesh;
        if (mesh.getMaxTiles() == 0 || mesh.getTileAt(0, 0, 0) == nullptr) dtFree(data);
        return Fail("the tile could not be loaded");
    }
    impl->query.reset(dtAllocNavMeshQuery());
    if (!impl->query || dtStatusFailed(impl->query->init(impl->mesh.get(), kMaxQueryNodes)))
        return Fail("the query could not be made");
    impl->polygonCount = polys->npolys;
    // This is the padded box of the build, not a tight fit around the polygons that are left.
    impl->bounds.SetMinMax({params.bmin[0], params.bmin[1], params.bmin[2]},
                           {params.bmax[0], params.bmax[1], params.bmax[2]});
    impl->margin = 2.0f * (s.cellSize + s.cellHeight);
    return std::unique_ptr<NavigationMesh>(new NavigationMesh(std::move(impl)));
}

// Gives nullopt for a negative or NaN distance, a point that is not finite, an empty mask, or when
// no polygon of the chosen areas is within reach.
std::optional<Vector3> NavigationMesh::FindNearestPoint(Vector3 point, float maxDistance, int areaMask) const {
    if (!(maxDistance >= 0.0f) || !Finite(point.x) || !Finite(point.y) || !Finite(point.z) || areaMask == 0)
        return std::nullopt;
    // The search box: the point's reach, cut to the mesh's bounds so that any distance, up to the
    // largest float, gives a box the tile grid can take.
    Bounds reach = impl_->bounds;
    reach.Expand(2.0f * impl_->margin);
    const Vector3 lo = reach.Min(), hi = reach.Max();
    float qmin[3], qmax[3];
    const float c[3] = {point.x, point.y, point.z};
    const float l[3] = {lo.x, lo.y, lo.z}, h[3] = {hi.x, hi.y, hi.z};
    for (int i = 0; i < 3; ++i) {
        qmin[i] = std::max(l[i], c[i] - maxDistance);
        qmax[i] = std::min(h[i], c[i] + maxDistance);
        // The box is empty on this axis, so the point is farther than maxDistance from the
        // enlarged bounds.
        if (qmin[i] > qmax[i]) return std::nullopt;
    }
    float center[3], half[3];
    for (int i = 0; i < 3; ++i) {
        // Clipping moves the box's centre away from the point: at x = 98 with distance 5 and an
        // upper limit of 101, the box runs from 93 to 101 with its centre at 97. That is why
        // NearestInAreas measures from c and not from center.
        center[i] = 0.5f * (qmin[i] + qmax[i]);
        half[i] = 0.5f * (qmax[i] - qmin[i]);
    }
    dtQueryFilter filter; // every walkable polygon; the areas are picked in NearestInAreas
    NearestInAreas nearest(*impl_->query, c, static_cast<unsigned>(areaMask));
    if (dtStatusFailed(impl_->query->queryPolygons(center, half, &filter, &nearest)) || !nearest.found)
        return std::nullopt;
    // The box reaches beyond the sphere at its corners, and polygons may stick out of it, so the
    // true distance is checked here. Double keeps the square finite: a maxDistance of 1e20 squares
    // to 1e40, more than a float can hold.
    if (static_cast<double>(nearest.bestSqrDistance) >
        static_cast<double>(maxDistance) * static_cast<double>(maxDistance))
        return std::nullopt;
    return Vector3{nearest.best[0], nearest.best[1], nearest.best[2]};
}

} // namespace Engine
