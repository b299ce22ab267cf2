#pragma once
// Which mesh an object shows. As with materials, Mesh() gives this object its own copy on first use.
#include <memory>

#include "engine/core/Component.h"

namespace Engine {

class Mesh;

class MeshFilter : public Component {
public:
    MeshFilter() = default;
    MeshFilter(const MeshFilter& other) : Component(other), mesh_(other.mesh_), own_(false) {}

    const std::shared_ptr<Mesh>& SharedMesh() const { return mesh_; }
    void SetSharedMesh(std::shared_ptr<Mesh> mesh) {
        mesh_ = std::move(mesh);
        own_ = false;
    }
    std::shared_ptr<Mesh> GetMesh();

private:
    std::shared_ptr<Mesh> mesh_; // the shared asset, or this filter's own copy
    bool own_ = false;
};

} // namespace Engine
