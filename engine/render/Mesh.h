#pragma once
// Geometry as game code reads it: vertices, normals, tangents, UVs, colours, triangles, bounds and
// blend shapes (named sets of vertex offsets). Meshes are assets shared through std::shared_ptr.
// A mesh marked dynamic is rewritten often (its arrays are uploaded again and again).
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Object.h"
#include "engine/math/Bounds.h"
#include "engine/math/Color.h"
#include "engine/math/Color8.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"

namespace Engine {

class Mesh : public Object {
public:
    explicit Mesh(std::string name = {}) : Object(std::move(name)) {}
    Mesh(const Mesh& other) = default;
    static std::shared_ptr<Mesh> Create(std::string name = {}) { return std::make_shared<Mesh>(std::move(name)); }

    const std::vector<Vector3>& Vertices() const { return vertices_; }
    // Replacing the vertices drops triangles that no longer fit, and recomputes the bounds unless
    // they were given with SetBounds.
    void SetVertices(std::vector<Vector3> vertices);
    int VertexCount() const { return static_cast<int>(vertices_.size()); }
    const std::vector<Vector3>& Normals() const { return normals_; }
    void SetNormals(std::vector<Vector3> normals) { normals_ = std::move(normals); }
    // (direction, sign) per vertex.
    const std::vector<Vector4>& Tangents() const { return tangents_; }
    void SetTangents(std::vector<Vector4> tangents) { tangents_ = std::move(tangents); }
    const std::vector<Vector2>& Uv() const { return uv_; }
    void SetUv(std::vector<Vector2> uv) { uv_ = std::move(uv); }
    // Texture-coordinate sets 0..3 (set 0 is Uv()); a set outside that range is empty.
    static constexpr int UvSetCount = 4;
    const std::vector<Vector2>& UvSet(int set) const;
    void SetUvSet(int set, std::vector<Vector2> uv);
    const std::vector<Color>& Colors() const { return colors_; }
    void SetColors(std::vector<Color> colors) { colors_ = std::move(colors); }
    // Byte colours, kept as their exact float values.
    void SetColors(const std::vector<Color8>& colors);
    const std::vector<int>& Triangles() const { return triangles_; }
    // Three indices per triangle, each naming a vertex; anything else is refused with an error.
    bool SetTriangles(std::vector<int> triangles);

    const Bounds& GetBounds() const { return bounds_; }
    // Bounds given here stay, whatever the vertices, until RecalculateBounds.
    void SetBounds(const Bounds& bounds) {
        bounds_ = bounds;
        boundsGiven_ = true;
    }
    void RecalculateBounds();

    bool IsDynamic() const { return dynamic_; }
    void SetDynamic(bool dynamic) { dynamic_ = dynamic; }
    // Area-weighted average of the faces around each vertex.
    void RecalculateNormals();
    void Clear();

    // --- blend shapes: one frame each, at weight 100 ---
    int BlendShapeCount() const { return static_cast<int>(blendShapes_.size()); }
    // Offsets per vertex; a list of the wrong length or a taken name is refused with an error.
    bool AddBlendShapeFrame(std::string name, std::vector<Vector3> deltaVertices);
    // Empty for an index out of range.
    std::string GetBlendShapeName(int index) const;
    // -1 when there is none of that name.
    int GetBlendShapeIndex(std::string_view name) const;
    const std::vector<Vector3>* BlendShapeDeltas(int index) const;

private:
    struct BlendShape {
        std::string name;
        std::vector<Vector3> deltas;
    };
    std::vector<Vector3> vertices_;
    std::vector<Vector3> normals_;
    std::vector<Vector4> tangents_;
    std::vector<Vector2> uv_;
    std::vector<Vector2> moreUv_[UvSetCount - 1]; // sets 1..3
    std::vector<Color> colors_;
    std::vector<int> triangles_;
    std::vector<BlendShape> blendShapes_;
    Bounds bounds_;
    bool boundsGiven_ = false;
    bool dynamic_ = false;
};

} // namespace Engine
