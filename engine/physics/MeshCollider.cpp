/*
 * Stores a triangle mesh and turns it into a shape description on request, asking for a refresh
 * after each change.
 */
#include "engine/physics/MeshCollider.h"

#include "engine/physics/PhysicsConvert.h"
#include "engine/physics/PhysicsTypes.h"

namespace Engine {

void MeshCollider::SetMesh(std::vector<Vector3> vertices, std::vector<int> triangles) {
    vertices_ = std::move(vertices);
    triangles_ = std::move(triangles);
    RefreshGeometry();
}

void MeshCollider::SetConvex(bool convex) {
    convex_ = convex;
    RefreshGeometry();
}

bool MeshCollider::Describe(PhysicsShapeDesc& desc, Vector3 s) const {
    // No vertices means no shape; desc is left as it was.
    if (vertices_.empty()) return false;
    desc.type = convex_ ? PhysicsShapeType::ConvexMesh : PhysicsShapeType::TriangleMesh;
    desc.vertices.reserve(vertices_.size());
    // The scale goes into the vertices: (1, 2, 3) at scale (2, 1, 1) becomes (2, 2, 3).
    for (const Vector3& v : vertices_) desc.vertices.push_back(PhysicsConvert::ToBt(Vector3::Scale(v, s)));
    desc.indices = triangles_;
    return true;
}

} // namespace Engine
