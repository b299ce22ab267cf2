#pragma once
// A collider made of triangles. Non-convex meshes are for static scenery; on a Rigidbody the mesh
// acts as its convex hull.
#include <vector>

#include "engine/physics/Collider.h"

namespace Engine {

class MeshCollider final : public Collider {
public:
    // Vertices in the object's space; three indices per triangle.
    void SetMesh(std::vector<Vector3> vertices, std::vector<int> triangles);
    const std::vector<Vector3>& Vertices() const { return vertices_; }
    const std::vector<int>& Triangles() const { return triangles_; }
    bool Convex() const { return convex_; }
    void SetConvex(bool convex);

protected:
    bool Describe(PhysicsShapeDesc& desc, Vector3 lossyScale) const override;

private:
    std::vector<Vector3> vertices_;
    std::vector<int> triangles_;
    bool convex_ = false;
};

} // namespace Engine
