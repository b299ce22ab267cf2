#pragma once
// Height samples and per-cell layer weights (the alpha map) of a terrain. An asset shared by the
// terrain collider and whoever paints or reads the ground.
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/math/Vector3.h"

namespace Engine {

class TerrainData final : public Object {
public:
    explicit TerrainData(std::string name = {}) : Object(std::move(name)) {}

    // Metres: x width, y height of a sample of 1, z length.
    Vector3 Size() const { return size_; }
    void SetSize(Vector3 size);

    // Samples per side (at least 2); heights are 0..1 of Size().y, row by row along x, z rows.
    int HeightmapResolution() const { return resolution_; }
    // Resizes to resolution × resolution samples, all 0. Resolutions below 2 become 2 (logged).
    void SetHeightmapResolution(int resolution);
    // A block of `width` × `height` samples starting at sample (xBase, zBase), row-major in z.
    // Samples outside the map are dropped (logged); values are clamped to 0..1.
    void SetHeights(int xBase, int zBase, int width, int height, const std::vector<float>& values);
    float GetHeight(int x, int z) const; // metres; indices clamped to the map
    // Metres at normalised coordinates (0..1 across the terrain), bilinear; clamped to the map.
    float GetInterpolatedHeight(float u, float v) const;
    const std::vector<float>& RawHeights() const { return heights_; }

    // Alpha map: width × height cells, each with `layers` weights.
    int AlphamapWidth() const { return alphaWidth_; }
    int AlphamapHeight() const { return alphaHeight_; }
    int AlphamapLayers() const { return alphaLayers_; }
    // All cells at once, [z][x][layer] flattened; a size mismatch is logged and ignored.
    void SetAlphamaps(int width, int height, int layers, std::vector<float> weights);
    // Weight of `layer` in cell (x, z); cell coordinates are clamped to the map, 0 for a bad layer.
    float GetAlphamapWeight(int x, int z, int layer) const;
    // The layer with the largest weight at normalised coordinates (u, v), clamped to the map;
    // ties go to the lower layer, -1 without an alpha map.
    int DominantLayer(float u, float v) const;

    int Version() const { return version_; } // grows on every change of the heights or the size

private:
    Vector3 size_{1000.0f, 600.0f, 1000.0f};
    int resolution_ = 2;
    std::vector<float> heights_ = std::vector<float>(4, 0.0f);
    int alphaWidth_ = 0, alphaHeight_ = 0, alphaLayers_ = 0;
    std::vector<float> alpha_;
    int version_ = 0;
};

} // namespace Engine
