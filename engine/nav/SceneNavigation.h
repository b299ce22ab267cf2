#pragma once
// The navigation mesh of a scene: baked from the scene's static colliders or from a road mesh,
// kept by the scene, and asked for the nearest point. A scene without a mesh (never baked, or a
// bake that failed) answers every query with no point.
//
//   Engine::SceneNavigation::BakeFromColliders(scene);
//   auto point = Engine::SceneNavigation::FindNearestPoint(scene, position, 5.0f, Engine::NavigationMesh::AllAreas);
#include <optional>

#include "engine/math/Vector3.h"
#include "engine/nav/NavigationMesh.h"

namespace Engine {

class MeshFilter;
class Scene;

class SceneNavigation {
public:
    // From the box, mesh and terrain colliders of the scene that are static (no Rigidbody on their
    // object or above), solid (not triggers) and enabled on active objects; each in the area of
    // the NavigationArea on its object or above, else area 0. The new mesh replaces the scene's;
    // when it cannot be built the scene is left without one (one error logged) and this is false.
    static bool BakeFromColliders(Scene& scene, const NavigationBuildSettings& settings = {});
    // From a road's mesh where its object stands (position, rotation and scale), all in `area`.
    static bool BakeFromMesh(Scene& scene, const MeshFilter& road, int area = 0,
                             const NavigationBuildSettings& settings = {});
    static void Clear(Scene& scene);
    static const NavigationMesh* Of(const Scene& scene);
    static std::optional<Vector3> FindNearestPoint(const Scene& scene, Vector3 point, float maxDistance,
                                                   int areaMask = NavigationMesh::AllAreas);
};

} // namespace Engine
