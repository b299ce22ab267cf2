#pragma once
// The skid marks of one driving surface as one dynamic mesh: a ring of cross-sections written by every
// wheel skidding on the surface, each section owning the quad from the previous section of its trail.
// When the ring is full the oldest sections are overwritten. The vertex arrays are world positions
// (the object sits at the origin) and are handed to the mesh at most once per frame, after a change.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Color8.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"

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
    SurfaceTyremarks(const SurfaceTyremarks&) = default;

    int maxMarks = 1024;
    float groundOffset = 0.02f;
    float minDistance = 0.1f;
    std::string material; // mark material; the vertex colour's alpha carries the opacity

    int markIndex = 0;
    std::vector<MarkSection> tyremarks;
    std::vector<Engine::Vector3> vertices, normals;
    std::vector<Engine::Vector4> tangents;
    std::vector<Engine::Color8> colors;
    std::vector<Engine::Vector2> uvs;
    std::vector<int> triangles;
    bool updated = false;
    bool haveSetBounds = false;
    // The renderer's switch: off while a replay runs backwards (sections are still stored, no quads).
    bool rendererEnabled = true;
    // Mesh uploads so far, for diagnostics.
    int uploadCount = 0;

    // Returns the index to pass as lastIndex with the trail's next mark, or -1 when nothing was added.
    int AddMark(Engine::Vector3 pos, Engine::Vector3 normal, float intensity, float width, int lastIndex);
    void ClearMarks();
    void ReplayPlaybackSpeed(int speed);
    // Set up the ring and arrays now (Start does it once; AddMark before Start does it on demand).
    void EnsureAllocated();

protected:
    void Start() override;
    void LateUpdate() override;

private:
    void UpdateMesh(int index);
    void AllocateArrays();
};

} // namespace Client
