/*
 * Guards a mesh's geometry as its parts are replaced. Triangles are checked against the vertices
 * held at that moment, so vertices have to be set before the triangles that name them, and a blend
 * shape likewise needs its offsets to match the current vertex count. New vertices refresh the
 * bounds unless those were given by hand. Normals are not touched by that step; RecalculateNormals
 * derives them from vertices and triangles on request.
 */
#include "engine/render/Mesh.h"

#include "engine/log/Debug.h"

namespace Engine {

void Mesh::SetVertices(std::vector<Vector3> vertices) {
    vertices_ = std::move(vertices);
    // Counted after the move, so the old indices are tested against the new list: with 3 vertices,
    // index 3 is the first that no longer fits.
    const int n = VertexCount();
    for (int index : triangles_)
        if (index >= n) {
            Debug::LogWarning("[Mesh] '" + Name() + "': the triangles name vertices that are gone; they are dropped", this);
            // One misfit empties the whole list. The break must follow at once, because clearing
            // invalidates the iterators this loop runs on.
            triangles_.clear();
            break;
        }
    if (!boundsGiven_) RecalculateBounds();
}

void Mesh::SetColors(const std::vector<Color8>& colors) {
    colors_.clear();
    colors_.reserve(colors.size());
    for (Color8 c : colors) colors_.push_back(static_cast<Color>(c));
}

bool Mesh::SetTriangles(std::vector<int> triangles) {
    if (triangles.size() % 3 != 0) {
        Debug::LogError("[Mesh] '" + Name() + "': the number of triangle indices must be a multiple of 3", this);
        return false;
    }
    // All indices are checked before anything is stored, so a refused list leaves the old
    // triangles in place. An empty list passes and removes them.
    for (int index : triangles)
        if (index < 0 || index >= VertexCount()) {
            Debug::LogError("[Mesh] '" + Name() + "': triangle index " + std::to_string(index) + " is out of bounds", this);
            return false;
        }
    triangles_ = std::move(triangles);
    return true;
}

void Mesh::RecalculateBounds() {
    boundsGiven_ = false;
    if (vertices_.empty()) {
        bounds_ = {};
        return;
    }
    // Starting from the first vertex keeps the origin out of the box unless the vertices reach it.
    Bounds b(vertices_.front(), Vector3::zero);
    for (const Vector3& v : vertices_) b.Encapsulate(v);
    bounds_ = b;
}

void Mesh::RecalculateNormals() {
    std::vector<Vector3> normals(vertices_.size(), Vector3::zero);
    for (std::size_t i = 0; i + 2 < triangles_.size(); i += 3) {
        const int a = triangles_[i], b = triangles_[i + 1], c = triangles_[i + 2];
        // Left unnormalized on purpose of weighting: its length is twice the face's area. Corners
        // (0,0,0), (2,0,0), (0,1,0) have area 1 and give (0,0,2).
        const Vector3 n = Vector3::Cross(vertices_[b] - vertices_[a], vertices_[c] - vertices_[a]);
        normals[a] += n;
        normals[b] += n;
        normals[c] += n;
    }
    for (Vector3& n : normals) n = n.Normalized();
    normals_ = std::move(normals);
}

void Mesh::Clear() {
    vertices_.clear();
    normals_.clear();
    tangents_.clear();
    uv_.clear();
    for (auto& set : moreUv_) set.clear();
    colors_.clear();
    triangles_.clear();
    blendShapes_.clear();
    bounds_ = {};
    boundsGiven_ = false;
}

bool Mesh::AddBlendShapeFrame(std::string name, std::vector<Vector3> deltaVertices) {
    if (GetBlendShapeIndex(name) >= 0) {
        Debug::LogError("[Mesh] '" + Name() + "' already has a blend shape named '" + name + "'", this);
        return false;
    }
    if (deltaVertices.size() != vertices_.size()) {
        Debug::LogError("[Mesh] '" + Name() + "': blend shape '" + name + "' needs one offset per vertex", this);
        return false;
    }
    blendShapes_.push_back({std::move(name), std::move(deltaVertices)});
    return true;
}

std::string Mesh::GetBlendShapeName(int index) const {
    return index >= 0 && index < BlendShapeCount() ? blendShapes_[index].name : std::string();
}

int Mesh::GetBlendShapeIndex(std::string_view name) const {
    for (int i = 0; i < BlendShapeCount(); ++i)
        if (blendShapes_[i].name == name) return i;
    return -1;
}

const std::vector<Vector3>* Mesh::BlendShapeDeltas(int index) const {
    return index >= 0 && index < BlendShapeCount() ? &blendShapes_[index].deltas : nullptr;
}

const std::vector<Vector2>& Mesh::UvSet(int set) const {
    static const std::vector<Vector2> none;
    if (set == 0) return uv_;
    if (set < 0 || set >= UvSetCount) return none;
    // Set 0 lives in uv_, so the others sit one slot lower: set 3 is moreUv_[2].
    return moreUv_[set - 1];
}

void Mesh::SetUvSet(int set, std::vector<Vector2> uv) {
    if (set == 0) {
        uv_ = std::move(uv);
    } else if (set > 0 && set < UvSetCount) {
        moreUv_[set - 1] = std::move(uv);
    }
}

} // namespace Engine
