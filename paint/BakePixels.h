#pragma once
// The per-pixel rules of the bake, shared by its processor passes and by the device programs it
// registers, so both roads give the same pixels:
//  - the layer mean: colour and alpha are the alpha-weighted means of the layers at a pixel,
//    (0, 0, 0, 0) where no layer covers it;
//  - the threshold blend of the base colour with the combined layers: a layer alpha above 0.1 blends
//    by that alpha, anything else keeps the base;
//  - the triangle tests of the UV drawing, with vertices in float pixel units: edges count as inside
//    whatever the winding, the padding is the distance to the nearest edge.
#include <cstdint>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"

namespace Bake {

// Running sums of the layer mean: W = Σa, R = Σr·a, G = Σg·a, B = Σb·a, A = Σa·a.
struct LayerSums {
    float w = 0, r = 0, g = 0, b = 0, a = 0;
    void Add(const Engine::Color& c) {
        w += c.a;
        r += c.r * c.a;
        g += c.g * c.a;
        b += c.b * c.a;
        a += c.a * c.a;
    }
    Engine::Color Resolve() const {
        if (w > 0) return {r / w, g / w, b / w, a / w};
        return {r, g, b, a};
    }
};

Engine::Color ThresholdBlend(const Engine::Color& base, const Engine::Color& layer);

bool InsideTriangle(int px, int py, Engine::Vector2 p1, Engine::Vector2 p2, Engine::Vector2 p3);
float DistanceToLineSegment(int px, int py, Engine::Vector2 a, Engine::Vector2 b);
bool IsInPaddingZone(int px, int py, Engine::Vector2 p1, Engine::Vector2 p2, Engine::Vector2 p3, float pad);

// Index into a source of tW × tH texels for the map pixel (px, py): the tiling's scale and offset
// over the pixel's relative position px / scale, wrapped into the texture.
std::size_t LookupIndex(int px, int py, float scale, const Engine::Vector2& tilingScale,
                        const Engine::Vector2& tilingOffset, int tW, int tH);

// Draws one triangle into a square map of side `side`: every pixel of the padded bounding box
// (clamped to the map) that is inside or within `pad` of an edge gets value(px, py).
template <typename Value>
void FillTriangle(std::vector<Engine::Color>& map, int side, Engine::Vector2 p1, Engine::Vector2 p2,
                  Engine::Vector2 p3, int pad, Value&& value) {
    auto min3 = [](float a, float b, float c) { return a < b ? (a < c ? a : c) : (b < c ? b : c); };
    auto max3 = [](float a, float b, float c) { return a > b ? (a > c ? a : c) : (b > c ? b : c); };
    float minX = min3(p1.x, p2.x, p3.x) - static_cast<float>(pad);
    float maxX = max3(p1.x, p2.x, p3.x) + static_cast<float>(pad);
    float minY = min3(p1.y, p2.y, p3.y) - static_cast<float>(pad);
    float maxY = max3(p1.y, p2.y, p3.y) + static_cast<float>(pad);
    const float last = static_cast<float>(side - 1);
    minX = minX < 0 ? 0 : minX;
    minY = minY < 0 ? 0 : minY;
    maxX = maxX > last ? last : maxX;
    maxY = maxY > last ? last : maxY;
    for (int px = static_cast<int>(minX); static_cast<float>(px) <= maxX; ++px)
        for (int py = static_cast<int>(minY); static_cast<float>(py) <= maxY; ++py)
            if (InsideTriangle(px, py, p1, p2, p3) || IsInPaddingZone(px, py, p1, p2, p3, static_cast<float>(pad)))
                map[static_cast<std::size_t>(py) * static_cast<std::size_t>(side) + static_cast<std::size_t>(px)] =
                    value(px, py);
}

} // namespace Bake
