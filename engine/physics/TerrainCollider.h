#pragma once
// The ground of a terrain: a height field from TerrainData, its corner at the object's position.
// Terrain is static scenery: the object's scale is not applied (the data holds the size).
#include "engine/physics/Collider.h"

namespace Engine {

class TerrainData;

class TerrainCollider final : public Collider {
public:
    // Does not own; the terrain asset outlives the collider. Changing the heights afterwards needs
    // RefreshGeometry() through SetTerrainData(same data).
    TerrainData* GetTerrainData() const { return data_; }
    void SetTerrainData(TerrainData* data);
    // The alpha-map layer with the most weight under a world point (clamped to the map); -1 when
    // there is no data or no alpha map.
    int DominantLayerAt(Vector3 worldPoint) const;

protected:
    bool Describe(PhysicsShapeDesc& desc, Vector3 lossyScale) const override;

private:
    TerrainData* data_ = nullptr; // does not own
};

} // namespace Engine
