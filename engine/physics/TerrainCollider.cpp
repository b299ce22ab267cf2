/*
 * Hands a terrain's samples to physics as a height field in metres, and maps world points back to
 * a ground layer. The lookup subtracts only the object's position, so rotation and scale play no
 * part.
 */
#include "engine/physics/TerrainCollider.h"

#include "engine/core/SceneObject.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/physics/TerrainData.h"

namespace Engine {

void TerrainCollider::SetTerrainData(TerrainData* data) {
    data_ = data;
    RefreshGeometry();
}

int TerrainCollider::DominantLayerAt(Vector3 worldPoint) const {
    if (!data_) return -1;
    const Vector3 local = worldPoint - GetTransform().Position();
    const Vector3 size = data_->Size();
    // A flat axis maps to 0 instead of dividing by zero.
    const float u = size.x > 0.0f ? local.x / size.x : 0.0f;
    const float v = size.z > 0.0f ? local.z / size.z : 0.0f;
    return data_->DominantLayer(u, v);
}

bool TerrainCollider::Describe(PhysicsShapeDesc& desc, Vector3) const {
    if (!data_) return false;
    const int n = data_->HeightmapResolution();
    const Vector3 size = data_->Size();
    desc.type = PhysicsShapeType::HeightField;
    desc.samplesX = n;
    desc.samplesZ = n;
    // Samples sit on cell corners, so 5 samples across 1000 m make four 250 m cells.
    desc.cellX = size.x / static_cast<float>(n - 1);
    desc.cellZ = size.z / static_cast<float>(n - 1);
    desc.heights.resize(data_->RawHeights().size());
    for (std::size_t i = 0; i < desc.heights.size(); ++i) desc.heights[i] = data_->RawHeights()[i] * size.y;
    return true;
}

} // namespace Engine
