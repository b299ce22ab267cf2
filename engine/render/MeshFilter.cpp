/*
 * Hands out the assigned mesh, replacing it with a renamed private copy the first time GetMesh is
 * called.
 */
#include "engine/render/MeshFilter.h"

#include "engine/render/Mesh.h"

namespace Engine {

std::shared_ptr<Mesh> MeshFilter::GetMesh() {
    if (mesh_ && !own_) {
        auto copy = std::make_shared<Mesh>(*mesh_);
        copy->SetName(mesh_->Name() + " Instance");
        mesh_ = std::move(copy);
        own_ = true;
    }
    return mesh_;
}

} // namespace Engine
