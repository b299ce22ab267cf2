#pragma once
// A renderer of a deforming mesh: bones and blend-shape weights (0..100 by convention; not clamped,
// as content may overdrive a shape).
#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/render/Renderer.h"

namespace Engine {

class Mesh;

class SkinnedMesh : public Renderer {
public:
    SkinnedMesh() = default;
    SkinnedMesh(const SkinnedMesh& other) = default;

    const std::shared_ptr<Mesh>& SharedMesh() const { return mesh_; }
    // Weights start at 0 for the new mesh's shapes.
    void SetSharedMesh(std::shared_ptr<Mesh> mesh);

    // An index without a shape logs an error: ignored when setting, 0 when reading.
    void SetBlendShapeWeight(int index, float weight);
    float GetBlendShapeWeight(int index) const;
    // By the shape's name; false (with an error) when the mesh has none of that name.
    bool SetBlendShapeWeight(std::string_view name, float weight);
    float GetBlendShapeWeight(std::string_view name) const;

    const std::vector<Ref<Transform>>& Bones() const { return bones_; }
    void SetBones(std::vector<Ref<Transform>> bones) { bones_ = std::move(bones); }
    Transform* RootBone() const { return rootBone_.Get(); }
    void SetRootBone(Transform* bone) { rootBone_ = bone; }

    // The mesh's vertices with the weighted blend shapes added (weight 100 = the full offset).
    void BakeMesh(Mesh& into) const;

private:
    bool ValidIndex(int index, const char* what) const;

    std::shared_ptr<Mesh> mesh_; // shared asset
    std::vector<float> weights_;
    std::vector<Ref<Transform>> bones_;
    Ref<Transform> rootBone_;
};

} // namespace Engine
