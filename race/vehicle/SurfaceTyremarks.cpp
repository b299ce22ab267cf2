/*
 * Stores skid marks as linked cross-sections in a ring and turns each linked pair into a quad.
 * AddMark fills the next section, UpdateMesh writes that section's vertices and indices into the
 * arrays and sets a flag, and LateUpdate sends the arrays to the mesh when the flag is set. Both
 * Start and AddMark go through EnsureAllocated first, because the ring, the arrays and the mesh
 * must exist before a section is written. Clearing and reverse replay bypass the flag and upload
 * at once.
 */
#include "race/vehicle/SurfaceTyremarks.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/log/Debug.h"
#include "engine/math/Bounds.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"

namespace Client {

SurfaceTyremarks::~SurfaceTyremarks() = default;

void SurfaceTyremarks::Start() {
    EnsureAllocated();
    // Vertex positions are world positions.
    GetTransform().SetPositionAndRotation(Engine::Vector3::zero, Engine::Quaternion::identity);
}

// Reuses a renderer and filter already on the object, so a rebuild after a change of maxMarks
// replaces the mesh without adding second components.
void SurfaceTyremarks::SetUpMesh() {
    Engine::SceneObject& go = GetSceneObject();
    Engine::MeshRenderer* renderer = go.GetComponent<Engine::MeshRenderer>();
    if (!renderer) renderer = &go.AddComponent<Engine::MeshRenderer>();
    Engine::MeshFilter* filter = go.GetComponent<Engine::MeshFilter>();
    if (!filter) filter = &go.AddComponent<Engine::MeshFilter>();
    meshRenderer = renderer;
    meshFilter = filter;
    marksMesh = Engine::Mesh::Create("Tyre marks");
    marksMesh->SetDynamic(true);
    filter->SetSharedMesh(marksMesh);
    // Marks lie flat on the road: no shadows either way, and no baked light samples.
    renderer->SetShadowCastingMode(Engine::ShadowCastingMode::Off);
    renderer->SetReceiveShadows(false);
    renderer->SetUsesLightProbes(false);
    renderer->SetSharedMaterial(material);
}

// A missing renderer counts as enabled, so quads are still written to the arrays.
bool SurfaceTyremarks::RendererEnabled() const {
    const Engine::MeshRenderer* renderer = meshRenderer.Get();
    return !renderer || renderer->Enabled();
}

void SurfaceTyremarks::EnsureAllocated() {
    if (maxMarks < 1) {
        Engine::Debug::LogError("Tyre marks need at least one section; using 1", this);
        maxMarks = 1;
    }
    // Makes repeated calls cheap. A changed maxMarks fails this test, so the stored sections are
    // dropped and writing restarts at slot 0.
    if (static_cast<int>(tyremarks.size()) == maxMarks && marksMesh) return;
    tyremarks.assign(static_cast<std::size_t>(maxMarks), MarkSection{});
    markIndex = 0;
    AllocateArrays();
    SetUpMesh();
}

// Section m owns vertices 4m to 4m+3 and indices 6m to 6m+5, so 1024 sections take 4096 vertices
// and 6144 indices. Zeroed indices give triangles without area, so unwritten slots draw nothing.
void SurfaceTyremarks::AllocateArrays() {
    const auto n = static_cast<std::size_t>(maxMarks);
    vertices.assign(4 * n, Engine::Vector3::zero);
    normals.assign(4 * n, Engine::Vector3::zero);
    tangents.assign(4 * n, Engine::Vector4());
    colors.assign(4 * n, Engine::Color8());
    uvs.assign(4 * n, Engine::Vector2());
    triangles.assign(6 * n, 0);
}

int SurfaceTyremarks::AddMark(Engine::Vector3 pos, Engine::Vector3 normal, float intensity, float width,
                              int lastIndex) {
    EnsureAllocated();
    if (intensity > 1.0f) intensity = 1.0f;
    else if (!(intensity >= 0.0f)) return -1; // below 0, or NaN
    // An index from before a ring resize or a stray caller starts a new trail.
    if (lastIndex < -1 || lastIndex >= maxMarks) lastIndex = -1;

    if (lastIndex != -1 &&
        Engine::Vector3::SqrMagnitude(pos - tyremarks[static_cast<std::size_t>(lastIndex)].Pos) <
            minDistance * minDistance)
        return lastIndex;

    MarkSection& curr = tyremarks[static_cast<std::size_t>(markIndex)];
    curr.Pos = pos + normal * groundOffset;
    curr.Normal = normal;
    // The clamp above keeps the product within a byte; the cast truncates, so 0.5 becomes 127.
    curr.Intensity = static_cast<std::uint8_t>(intensity * 255.0f);
    curr.LastIndex = lastIndex;

    if (lastIndex != -1) {
        MarkSection& last = tyremarks[static_cast<std::size_t>(lastIndex)];
        const Engine::Vector3 d = curr.Pos - last.Pos;
        // Sideways direction across the trail. Travel along +z on a +y normal gives x = (-1, 0,
        // 0), so with width 0.2 Posl lies 0.1 towards -x and Posr 0.1 towards +x. Almost no
        // movement gives zero instead of a division by a tiny length.
        Engine::Vector3 x = Engine::Vector3::Cross(d, normal);
        const float length = x.Magnitude();
        x = length > 0.00001f ? x / length : Engine::Vector3::zero;
        curr.Tangent = Engine::Vector4(x.x, x.y, x.z, 1.0f);
        curr.Posl = curr.Pos + x * (width * 0.5f);
        curr.Posr = curr.Pos - x * (width * 0.5f);
        // A trail's first section has no direction until the second mark supplies one. Both then
        // share the same edge points, so the first quad has no area and the visible strip begins
        // with the third mark.
        if (last.LastIndex == -1) {
            last.Tangent = curr.Tangent;
            last.Posl = curr.Posl;
            last.Posr = curr.Posr;
        }
    }

    UpdateMesh(markIndex);
    const int written = markIndex;
    markIndex = (markIndex + 1) % maxMarks;
    return written;
}

void SurfaceTyremarks::UpdateMesh(int m) {
    if (!RendererEnabled()) return;
    const MarkSection& curr = tyremarks[static_cast<std::size_t>(m)];
    if (curr.LastIndex == -1) return;
    const MarkSection& last = tyremarks[static_cast<std::size_t>(curr.LastIndex)];
    const auto v = static_cast<std::size_t>(4 * m);
    vertices[v] = last.Posl;
    vertices[v + 1] = last.Posr;
    vertices[v + 2] = curr.Posl;
    vertices[v + 3] = curr.Posr;
    normals[v] = normals[v + 1] = last.Normal;
    normals[v + 2] = normals[v + 3] = curr.Normal;
    tangents[v] = tangents[v + 1] = last.Tangent;
    tangents[v + 2] = tangents[v + 3] = curr.Tangent;
    colors[v] = colors[v + 1] = Engine::Color8(0, 0, 0, last.Intensity);
    colors[v + 2] = colors[v + 3] = Engine::Color8(0, 0, 0, curr.Intensity);
    uvs[v] = Engine::Vector2(0, 0);
    uvs[v + 1] = Engine::Vector2(1, 0);
    uvs[v + 2] = Engine::Vector2(0, 1);
    uvs[v + 3] = Engine::Vector2(1, 1);
    const auto t = static_cast<std::size_t>(6 * m);
    const int b = 4 * m;
    // Two triangles with the same winding share the edge from b+1 to b+2. Section 2 has b = 8 and
    // fills indices 12 to 17 with 8, 10, 9, 10, 11, 9.
    triangles[t] = b;
    triangles[t + 1] = b + 2;
    triangles[t + 2] = b + 1;
    triangles[t + 3] = b + 2;
    triangles[t + 4] = b + 3;
    triangles[t + 5] = b + 1;
    updated = true;
}

// Sends the whole arrays however few quads changed, so the cost follows maxMarks, not the number
// of new marks.
void SurfaceTyremarks::Upload() {
    Engine::Mesh* mesh = marksMesh.get();
    if (!mesh) return;
    mesh->SetVertices(vertices);
    mesh->SetNormals(normals);
    mesh->SetTangents(tangents);
    mesh->SetTriangles(triangles);
    mesh->SetColors(colors);
    mesh->SetUv(uvs);
    ++uploadCount;
}

void SurfaceTyremarks::LateUpdate() {
    if (!updated) return;
    updated = false;
    Upload();
    // The bounds are set once to a huge box, so they never need recomputing as marks spread.
    if (!haveSetBounds && marksMesh) {
        marksMesh->SetBounds(Engine::Bounds(Engine::Vector3::zero, Engine::Vector3(10000.0f, 10000.0f, 10000.0f)));
        haveSetBounds = true;
    }
    if (Engine::MeshFilter* filter = meshFilter.Get()) filter->SetSharedMesh(marksMesh);
}

// Zeroes the drawn arrays but keeps the ring and markIndex, so indices held by wheels still refer
// to stored sections.
void SurfaceTyremarks::ClearMarks() {
    AllocateArrays();
    Upload();
    if (Engine::MeshFilter* filter = meshFilter.Get()) filter->SetSharedMesh(marksMesh);
}

// Speed 0 keeps the marks and the renderer on; a negative speed wipes the marks and turns the
// renderer off, which also stops UpdateMesh.
void SurfaceTyremarks::ReplayPlaybackSpeed(int speed) {
    if (speed < 0) ClearMarks();
    if (Engine::MeshRenderer* renderer = meshRenderer.Get()) renderer->SetEnabled(speed >= 0);
}

} // namespace Client
