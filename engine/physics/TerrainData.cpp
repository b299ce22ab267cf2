/*
 * Stores a square grid of height fractions and a separate grid of layer weights, and answers
 * lookups on both. Heights stay in 0..1 and are multiplied by the vertical size only when read, so
 * resizing the terrain rescales them without touching the samples. Changes to size or heights
 * raise the version counter; setting the alpha map does not.
 */
#include "engine/physics/TerrainData.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/log/Debug.h"

namespace Engine {

void TerrainData::SetSize(Vector3 size) {
    size_ = Vector3(std::fabs(size.x), std::fabs(size.y), std::fabs(size.z));
    ++version_;
}

void TerrainData::SetHeightmapResolution(int resolution) {
    if (resolution < 2) {
        Debug::LogWarning("[TerrainData] Heightmap resolution must be at least 2, got " + std::to_string(resolution) +
                          "; using 2");
        resolution = 2;
    }
    resolution_ = resolution;
    // Earlier samples are discarded, so the resolution has to be set before the heights are filled
    // in.
    heights_.assign(static_cast<std::size_t>(resolution) * static_cast<std::size_t>(resolution), 0.0f);
    ++version_;
}

void TerrainData::SetHeights(int xBase, int zBase, int width, int height, const std::vector<float>& values) {
    // Negative sizes are rejected first, because the cast to an unsigned type would turn them into
    // huge counts.
    if (width < 0 || height < 0 ||
        values.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height)) {
        Debug::LogError("[TerrainData] SetHeights: expected " + std::to_string(width) + " × " + std::to_string(height) +
                        " values, got " + std::to_string(values.size()));
        return;
    }
    bool dropped = false;
    for (int z = 0; z < height; ++z)
        for (int x = 0; x < width; ++x) {
            const int sx = xBase + x, sz = zBase + z;
            // A block that hangs over the edge still writes the part that lies inside.
            if (sx < 0 || sz < 0 || sx >= resolution_ || sz >= resolution_) {
                dropped = true;
                continue;
            }
            const float v = values[static_cast<std::size_t>(z) * width + x];
            // Clamping alone would let NaN through, so non-finite samples become 0.
            heights_[static_cast<std::size_t>(sz) * resolution_ + sx] = std::isfinite(v) ? std::clamp(v, 0.0f, 1.0f) : 0.0f;
        }
    if (dropped) Debug::LogWarning("[TerrainData] SetHeights: samples outside the heightmap were dropped");
    ++version_;
}

float TerrainData::GetHeight(int x, int z) const {
    x = std::clamp(x, 0, resolution_ - 1);
    z = std::clamp(z, 0, resolution_ - 1);
    return heights_[static_cast<std::size_t>(z) * resolution_ + x] * size_.y;
}

float TerrainData::GetInterpolatedHeight(float u, float v) const {
    const float fx = std::clamp(u, 0.0f, 1.0f) * (resolution_ - 1);
    const float fz = std::clamp(v, 0.0f, 1.0f) * (resolution_ - 1);
    // The cell index stops one short of the last sample so that x0 + 1 stays in the grid. With 5
    // samples and u = 1, fx is 4, x0 is 3 and tx is 1, which reads exactly the last sample.
    const int x0 = std::min(static_cast<int>(fx), resolution_ - 2);
    const int z0 = std::min(static_cast<int>(fz), resolution_ - 2);
    const float tx = fx - x0, tz = fz - z0;
    const float h00 = GetHeight(x0, z0), h10 = GetHeight(x0 + 1, z0);
    const float h01 = GetHeight(x0, z0 + 1), h11 = GetHeight(x0 + 1, z0 + 1);
    return (h00 * (1 - tx) + h10 * tx) * (1 - tz) + (h01 * (1 - tx) + h11 * tx) * tz;
}

void TerrainData::SetAlphamaps(int width, int height, int layers, std::vector<float> weights) {
    if (width <= 0 || height <= 0 || layers <= 0 ||
        weights.size() != static_cast<std::size_t>(width) * height * layers) {
        Debug::LogError("[TerrainData] SetAlphamaps: expected " + std::to_string(width) + " × " +
                        std::to_string(height) + " × " + std::to_string(layers) + " weights, got " +
                        std::to_string(weights.size()));
        return;
    }
    alphaWidth_ = width;
    alphaHeight_ = height;
    alphaLayers_ = layers;
    alpha_ = std::move(weights);
}

float TerrainData::GetAlphamapWeight(int x, int z, int layer) const {
    if (alpha_.empty() || layer < 0 || layer >= alphaLayers_) return 0.0f;
    x = std::clamp(x, 0, alphaWidth_ - 1);
    z = std::clamp(z, 0, alphaHeight_ - 1);
    // Layers of one cell lie side by side: with width 4 and 3 layers, cell (2, 1) layer 1 is at (1
    // * 4 + 2) * 3 + 1 = 19.
    return alpha_[(static_cast<std::size_t>(z) * alphaWidth_ + x) * alphaLayers_ + layer];
}

int TerrainData::DominantLayer(float u, float v) const {
    if (alpha_.empty()) return -1;
    // NaN lands on cell 0 rather than on an undefined index.
    const float cu = std::isfinite(u) ? std::clamp(u, 0.0f, 1.0f) : 0.0f;
    const float cv = std::isfinite(v) ? std::clamp(v, 0.0f, 1.0f) : 0.0f;
    // Weights belong to whole cells, so this picks a cell without blending. At width 4, u = 0.6
    // gives cell 2, and u = 1 would give 4 and is held at 3.
    const int x = std::min(static_cast<int>(cu * alphaWidth_), alphaWidth_ - 1);
    const int z = std::min(static_cast<int>(cv * alphaHeight_), alphaHeight_ - 1);
    int best = 0;
    for (int layer = 1; layer < alphaLayers_; ++layer)
        if (GetAlphamapWeight(x, z, layer) > GetAlphamapWeight(x, z, best)) best = layer;
    return best;
}

} // namespace Engine
