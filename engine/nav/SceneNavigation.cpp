/*
 * Collects world-space triangles from a scene's colliders or from one road mesh, has a navigation
 * mesh built from them and hands it to the scene. Both bakes fill a local NavigationGeometry and
 * end in Install, which is the one place a new mesh is set. The queries read whatever mesh the
 * scene holds at that moment and keep no state of their own.
 */
#include "engine/nav/SceneNavigation.h"

#include <string>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/log/Debug.h"
#include "engine/nav/NavigationArea.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/TerrainCollider.h"
#include "engine/physics/TerrainData.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"

namespace Engine {

namespace {

// Without a NavigationArea the result is 0, the area AddTriangles also falls back to for a number
// outside 0..31.
int AreaOf(const Component& collider) {
    const NavigationArea* area = collider.GetComponentInParent<NavigationArea>();
    return area ? area->Area() : 0;
}

void AddBoxCollider(NavigationGeometry& geometry, const BoxCollider& box, int area) {
    const Transform& t = box.GetTransform();
    const Vector3 half = box.Size() * 0.5f;
    Vector3 corners[8];
    for (int i = 0; i < 8; ++i) {
        // The bits of i pick the sides in the order AddBox expects: i = 5 (binary 101) is the
        // corner at +x, -y, +z.
        const Vector3 local{(i & 1) ? half.x : -half.x, (i & 2) ? half.y : -half.y, (i & 4) ? half.z : -half.z};
        corners[i] = t.TransformPoint(box.Center() + local);
    }
    geometry.AddBox(corners, area);
}

void AddMeshCollider(NavigationGeometry& geometry, const MeshCollider& mesh, int area) {
    const Transform& t = mesh.GetTransform();
    std::vector<Vector3> world;
    world.reserve(mesh.Vertices().size());
    // The vertex order is kept, so the mesh's own triangle indices still fit the transformed copy.
    for (const Vector3& v : mesh.Vertices()) world.push_back(t.TransformPoint(v));
    geometry.AddTriangles(world, mesh.Triangles(), area);
}

// The height field as the physics sees it: its corner at the object, turned with it, not scaled.
void AddTerrain(NavigationGeometry& geometry, const TerrainCollider& terrain, int area) {
    const TerrainData* data = terrain.GetTerrainData();
    if (!data) return;
    const int n = data->HeightmapResolution();
    const Vector3 size = data->Size();
    // n samples span n - 1 cells: with n = 5 and a width of 100 a cell is 25, and the last sample
    // lands at 4 * 25 = 100.
    const float cellX = size.x / static_cast<float>(n - 1);
    const float cellZ = size.z / static_cast<float>(n - 1);
    const Transform& t = terrain.GetTransform();
    const Vector3 origin = t.Position();
    const Quaternion rotation = t.Rotation();
    std::vector<Vector3> vertices;
    vertices.reserve(static_cast<std::size_t>(n) * static_cast<std::size_t>(n));
    // Row by row with x running fastest, which puts sample (x, z) at index z * n + x; the triangle
    // loop below depends on it.
    for (int z = 0; z < n; ++z)
        for (int x = 0; x < n; ++x)
            vertices.push_back(origin + rotation * Vector3{x * cellX, data->GetHeight(x, z), z * cellZ});
    std::vector<int> triangles;
    triangles.reserve(static_cast<std::size_t>(n - 1) * static_cast<std::size_t>(n - 1) * 6);
    for (int z = 0; z + 1 < n; ++z)
        for (int x = 0; x + 1 < n; ++x) {
            // With n = 5, the cell at x = 1, z = 2 has v00 = 11, v10 = 12, v01 = 16, v11 = 17.
            // Both triangles are wound so that Cross(b - a, c - a) points along the terrain's +y;
            // swapping two indices would turn the walkable side down.
            const int v00 = z * n + x, v10 = v00 + 1, v01 = v00 + n, v11 = v01 + 1;
            triangles.insert(triangles.end(), {v00, v01, v10, v10, v01, v11});
        }
    geometry.AddTriangles(vertices, triangles, area);
}

bool Install(Scene& scene, const NavigationGeometry& geometry, const NavigationBuildSettings& settings) {
    // The old mesh goes before the build starts, so a failed build cannot leave an outdated one
    // answering queries.
    scene.SetNavigationMesh({nullptr, nullptr});
    std::unique_ptr<NavigationMesh> mesh = NavigationMesh::Build(geometry, settings);
    if (!mesh) return false;
    // release() ends the ownership held here, so the raw pointer is passed together with the
    // function that frees it.
    scene.SetNavigationMesh({mesh.release(), &NavigationMesh::Delete});
    return true;
}

} // namespace

bool SceneNavigation::BakeFromColliders(Scene& scene, const NavigationBuildSettings& settings) {
    NavigationGeometry geometry;
    for (SceneObject* root : scene.GetRootSceneObjects()) {
        for (Collider* collider : root->GetComponentsInChildren<Collider>()) {
            if (!collider->Enabled() || collider->IsTrigger() || !collider->IsShape()) continue;
            // Whatever moves with a body is not part of the ground.
            if (collider->GetComponentInParent<Rigidbody>(true)) continue;
            const int area = AreaOf(*collider);
            // The kinds are tried in turn, and a collider that is none of the three adds nothing
            // and logs nothing.
            if (auto* box = dynamic_cast<BoxCollider*>(collider)) AddBoxCollider(geometry, *box, area);
            else if (auto* mesh = dynamic_cast<MeshCollider*>(collider)) AddMeshCollider(geometry, *mesh, area);
            else if (auto* terrain = dynamic_cast<TerrainCollider*>(collider)) AddTerrain(geometry, *terrain, area);
        }
    }
    return Install(scene, geometry, settings);
}

bool SceneNavigation::BakeFromMesh(Scene& scene, const MeshFilter& road, int area,
                                   const NavigationBuildSettings& settings) {
    NavigationGeometry geometry;
    // Without a mesh the geometry stays empty and still goes to Install, so the scene loses its
    // previous mesh and the result is false.
    if (const Mesh* mesh = road.SharedMesh().get()) {
        const Transform& t = road.GetTransform();
        std::vector<Vector3> world;
        world.reserve(mesh->Vertices().size());
        for (const Vector3& v : mesh->Vertices()) world.push_back(t.TransformPoint(v));
        geometry.AddTriangles(world, mesh->Triangles(), area);
    }
    return Install(scene, geometry, settings);
}

void SceneNavigation::Clear(Scene& scene) { scene.SetNavigationMesh({nullptr, nullptr}); }

// The pointer is borrowed from the scene and null when there is no mesh; do not hold it across a
// bake or Clear, which replace it.
const NavigationMesh* SceneNavigation::Of(const Scene& scene) { return scene.GetNavigationMesh(); }

std::optional<Vector3> SceneNavigation::FindNearestPoint(const Scene& scene, Vector3 point, float maxDistance,
                                                         int areaMask) {
    const NavigationMesh* mesh = scene.GetNavigationMesh();
    if (!mesh) return std::nullopt;
    return mesh->FindNearestPoint(point, maxDistance, areaMask);
}

} // namespace Engine
