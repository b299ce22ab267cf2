/*
 * Keeps one weight per blend shape of a shared mesh and bakes the weighted result into another
 * mesh. Index checks use the mesh's present shape count, not the length of weights_, because the
 * mesh can gain shapes after it was set. Setting a weight grows the list when needed; reading and
 * baking treat missing entries as 0.
 */
#include "engine/render/SkinnedMesh.h"

#include <string>

#include "engine/log/Debug.h"
#include "engine/render/Mesh.h"

namespace Engine {

void SkinnedMesh::SetSharedMesh(std::shared_ptr<Mesh> mesh) {
    mesh_ = std::move(mesh);
    // Weights of the previous mesh are discarded, even when the same mesh is set again; a null
    // mesh leaves none.
    weights_.assign(mesh_ ? static_cast<std::size_t>(mesh_->BlendShapeCount()) : 0, 0.0f);
}

bool SkinnedMesh::ValidIndex(int index, const char* what) const {
    const int count = mesh_ ? mesh_->BlendShapeCount() : 0;
    if (index >= 0 && index < count) return true;
    Debug::LogError(std::string("[SkinnedMesh] ") + what + ": blend shape index " + std::to_string(index) +
                        " out of range (the mesh has " + std::to_string(count) + ")",
                    this);
    return false;
}

void SkinnedMesh::SetBlendShapeWeight(int index, float weight) {
    if (!ValidIndex(index, "SetBlendShapeWeight")) return;
    // The mesh may have gained shapes since it was set.
    if (weights_.size() < static_cast<std::size_t>(mesh_->BlendShapeCount())) weights_.resize(mesh_->BlendShapeCount(), 0.0f);
    weights_[static_cast<std::size_t>(index)] = weight;
}

float SkinnedMesh::GetBlendShapeWeight(int index) const {
    if (!ValidIndex(index, "GetBlendShapeWeight")) return 0.0f;
    // A valid shape may not have a stored weight yet, since this const method does not grow the
    // list.
    return static_cast<std::size_t>(index) < weights_.size() ? weights_[static_cast<std::size_t>(index)] : 0.0f;
}

bool SkinnedMesh::SetBlendShapeWeight(std::string_view name, float weight) {
    const int index = mesh_ ? mesh_->GetBlendShapeIndex(name) : -1;
    if (index < 0) {
        Debug::LogError("[SkinnedMesh] No blend shape named '" + std::string(name) + "'", this);
        return false;
    }
    SetBlendShapeWeight(index, weight);
    return true;
}

float SkinnedMesh::GetBlendShapeWeight(std::string_view name) const {
    const int index = mesh_ ? mesh_->GetBlendShapeIndex(name) : -1;
    // An unknown name gives 0 without an error, unlike the setter.
    return index < 0 ? 0.0f : GetBlendShapeWeight(index);
}

void SkinnedMesh::BakeMesh(Mesh& into) const {
    if (!mesh_) {
        into.Clear();
        return;
    }
    // Working on a copy keeps the shared mesh undeformed for its other users.
    std::vector<Vector3> vertices = mesh_->Vertices();
    for (int s = 0; s < mesh_->BlendShapeCount() && static_cast<std::size_t>(s) < weights_.size(); ++s) {
        // Weight 50 gives w = 0.5, so a delta of 2 moves the vertex by 1; weight 150 moves it by
        // 3.
        const float w = weights_[static_cast<std::size_t>(s)] / 100.0f;
        if (w == 0.0f) continue;
        const auto* deltas = mesh_->BlendShapeDeltas(s);
        for (std::size_t i = 0; i < vertices.size() && i < deltas->size(); ++i) vertices[i] += (*deltas)[i] * w;
    }
    into.Clear();
    into.SetVertices(std::move(vertices));
    // Normals are passed on as they are, not adjusted to the moved vertices.
    into.SetNormals(mesh_->Normals());
    into.SetUv(mesh_->Uv());
    into.SetTriangles(mesh_->Triangles());
}

} // namespace Engine
