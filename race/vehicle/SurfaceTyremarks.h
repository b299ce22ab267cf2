#pragma once
// The skid marks of one driving surface as one dynamic mesh: a ring of cross-sections written by every
// wheel skidding on the surface, each section owning the quad from the previous section of its trail.
// When the ring is full the oldest sections are overwritten. The vertex arrays are world positions
// (the object sits at the origin) and are handed to the mesh at most once per frame, after a change.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Color8.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"

namespace Engine {
class Material;
class Mesh;
class MeshFilter;
class MeshRenderer;
} // namespace Engine

namespace Client {

class SurfaceTyremarks : public Engine::Component {
public:
    struct MarkSection {
        Engine::Vector3 Pos;
        Engine::Vector3 Normal;
        Engine::Vector4 Tangent;
        Engine::Vector3 Posl;
        Engine::Vector3 Posr;
        std::uint8_t Intensity = 0;
        int LastIndex = 0; // -1 starts a trail
    };

    SurfaceTyremarks() = default;
    // A copy (the surface's instance of a template) takes the settings; it makes its own ring and mesh.
    SurfaceTyremarks(const SurfaceTyremarks& other)
        : Engine::Component(other), maxMarks(other.maxMarks), groundOffset(other.groundOffset),
          minDistance(other.minDistance), material(other.material) {}
    ~SurfaceTyremarks() override;

    int maxMarks = 1024;
    float groundOffset = 0.02f;
    float minDistance = 0.1f;
    std::shared_ptr<Engine::Material> material; // the vertex colour's alpha carries the opacity

    int markIndex = 0;
    std::vector<MarkSection> tyremarks;
    std::shared_ptr<Engine::Mesh> marksMesh;
    Engine::Ref<Engine::MeshRenderer> meshRenderer;
    Engine::Ref<Engine::MeshFilter> meshFilter;
    std::vector<Engine::Vector3> vertices, normals;
    std::vector<Engine::Vector4> tangents;
    std::vector<Engine::Color8> colors;
    std::vector<Engine::Vector2> uvs;
    std::vector<int> triangles;
    bool updated = false;
    bool haveSetBounds = false;
    // Mesh uploads so far, for diagnostics.
    int uploadCount = 0;

    // Returns the index to pass as lastIndex with the trail's next mark, or -1 when nothing was added.
    int AddMark(Engine::Vector3 pos, Engine::Vector3 normal, float intensity, float width, int lastIndex);
    void ClearMarks();
    void ReplayPlaybackSpeed(int speed);
    // Set up the ring, the arrays, the mesh and its renderer now (Start does it once; AddMark before
    // Start does it on demand).
    void EnsureAllocated();
    // Off while a replay runs backwards: sections are still stored, no quads are written.
    bool RendererEnabled() const;

protected:
    void Start() override;
    void LateUpdate() override;

private:
    void UpdateMesh(int index);
    void AllocateArrays();
    void SetUpMesh();
    void Upload();
};

} // namespace Client
