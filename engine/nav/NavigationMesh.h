#pragma once
// The walkable surface of a scene as polygons, each in one area, baked from triangles and asked
// for the nearest point within a distance and an area mask. A mesh is built whole or not at all:
// Build() gives null after one logged error, never a half mesh.
#include <memory>
#include <optional>
#include <vector>

#include "engine/math/Bounds.h"
#include "engine/math/Vector3.h"

namespace Engine {

// World-space triangles, each in an area. A triangle's walkable side is the one its normal,
// Cross(b - a, c - a), points to (the same as Mesh::RecalculateNormals).
class NavigationGeometry {
public:
    // Three indices per triangle into `vertices`; triangles with an index out of range are dropped
    // (logged), an area outside 0..31 becomes area 0 (logged).
    void AddTriangles(const std::vector<Vector3>& vertices, const std::vector<int>& triangles, int area);
    // The six faces of a box, facing out, from its eight corners: corner i is at the +x side when
    // bit 0 of i is set, +y for bit 1, +z for bit 2 (any transform of such a box).
    void AddBox(const Vector3 (&corners)[8], int area);

    const std::vector<float>& Coordinates() const { return coordinates_; } // x, y, z per vertex
    const std::vector<int>& Triangles() const { return triangles_; }
    const std::vector<int>& TriangleAreas() const { return areas_; }
    int TriangleCount() const { return static_cast<int>(areas_.size()); }
    bool Empty() const { return areas_.empty(); }

private:
    std::vector<float> coordinates_;
    std::vector<int> triangles_;
    std::vector<int> areas_;
};

// How finely the surface is sampled and what counts as walkable for the one kind of agent the
// mesh is for. Distances in metres, the slope in degrees.
struct NavigationBuildSettings {
    float cellSize = 0.25f;     // horizontal sample spacing
    float cellHeight = 0.1f;    // vertical sample spacing
    float agentHeight = 1.5f;   // clearance needed above the surface
    float agentRadius = 0.25f;  // the surface is kept this far from walls and edges
    float agentMaxClimb = 0.3f; // steps up to this height join two surfaces
    float agentMaxSlope = 40.0f;
    // A grid wider or longer than this many cells is refused rather than built.
    int maxCellsPerSide = 2048;
};

class NavigationMesh {
public:
    static constexpr int AreaCount = 32;
    static constexpr int AllAreas = -1;

    // Null, after one error in the log, when the geometry gives no walkable surface or is too
    // large for one mesh.
    static std::unique_ptr<NavigationMesh> Build(const NavigationGeometry& geometry,
                                                 const NavigationBuildSettings& settings = {});
    ~NavigationMesh();
    NavigationMesh(const NavigationMesh&) = delete;
    NavigationMesh& operator=(const NavigationMesh&) = delete;

    // The point of the mesh nearest to `point` (straight-line distance) among the polygons whose
    // area's bit is set in `areaMask`, when it is at most `maxDistance` away; otherwise none.
    std::optional<Vector3> FindNearestPoint(Vector3 point, float maxDistance, int areaMask = AllAreas) const;

    int PolygonCount() const;
    const Bounds& GetBounds() const;

    // Deleter for a scene's owner of the mesh.
    static void Delete(NavigationMesh* mesh);

private:
    struct Impl;
    explicit NavigationMesh(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

} // namespace Engine
