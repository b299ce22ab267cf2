/*
 * Blends a layer over a base colour, tests map pixels against a triangle and finds the source
 * texel for a map pixel. Nothing here keeps state. FillTriangle picks its pixels with
 * InsideTriangle first and IsInPaddingZone second, and the map drawing then asks LookupIndex where
 * to read each colour.
 */
#include "paint/BakePixels.h"

#include <cmath>

namespace Bake {

Engine::Color ThresholdBlend(const Engine::Color& base, const Engine::Color& layer) {
    // Written as a negated test so that a NaN alpha also keeps the base.
    if (!(layer.a > 0.1f)) return base;
    const float t = layer.a < 0 ? 0.0f : (layer.a > 1 ? 1.0f : layer.a);
    return {base.r + (layer.r - base.r) * t, base.g + (layer.g - base.g) * t, base.b + (layer.b - base.b) * t,
            base.a + (layer.a - base.a) * t};
}

namespace {
float Sign(float px, float py, Engine::Vector2 a, Engine::Vector2 b) {
    return (px - b.x) * (a.y - b.y) - (a.x - b.x) * (py - b.y);
}
float Distance(float x0, float y0, float x1, float y1) {
    const float dx = x0 - x1, dy = y0 - y1;
    return std::sqrt(dx * dx + dy * dy);
}
} // namespace

bool InsideTriangle(int px, int py, Engine::Vector2 p1, Engine::Vector2 p2, Engine::Vector2 p3) {
    const float x = static_cast<float>(px), y = static_cast<float>(py);
    const float d1 = Sign(x, y, p1, p2);
    const float d2 = Sign(x, y, p2, p3);
    const float d3 = Sign(x, y, p3, p1);
    const bool negative = d1 < 0 || d2 < 0 || d3 < 0;
    const bool positive = d1 > 0 || d2 > 0 || d3 > 0;
    // Mixed signs mean the pixel lies on different sides of the edges. A zero, on an edge line, is
    // neither sign and cannot rule the pixel out.
    return !(negative && positive);
}

float DistanceToLineSegment(int px, int py, Engine::Vector2 a, Engine::Vector2 b) {
    const float x = static_cast<float>(px), y = static_cast<float>(py);
    const float length = Distance(b.x, b.y, a.x, a.y);
    if (length == 0) return Distance(x, y, a.x, a.y);
    // t is a length in pixels along the segment, not a 0 to 1 fraction. For a = (0, 0), b = (4, 0)
    // and pixel (3, 2) it is 12 / 4 = 3, so the nearest point is (3, 0) and the distance 2.
    const float t = ((x - a.x) * (b.x - a.x) + (y - a.y) * (b.y - a.y)) / length;
    if (t <= 0) return Distance(x, y, a.x, a.y);
    if (t >= length) return Distance(x, y, b.x, b.y);
    return Distance(x, y, a.x + (b.x - a.x) * t / length, a.y + (b.y - a.y) * t / length);
}

bool IsInPaddingZone(int px, int py, Engine::Vector2 p1, Engine::Vector2 p2, Engine::Vector2 p3, float pad) {
    float nearest = DistanceToLineSegment(px, py, p1, p2);
    const float d2 = DistanceToLineSegment(px, py, p2, p3);
    const float d3 = DistanceToLineSegment(px, py, p3, p1);
    if (d2 < nearest) nearest = d2;
    if (d3 < nearest) nearest = d3;
    return nearest <= pad;
}

namespace {
int WrapInto(double v, int size) {
    long long i = static_cast<long long>(std::floor(v)) % size;
    // The remainder keeps the sign of a negative index: -1.5 with size 4 floors to -2, stays -2,
    // and becomes 2 here.
    if (i < 0) i += size;
    return static_cast<int>(i);
}
} // namespace

std::size_t LookupIndex(int px, int py, float scale, const Engine::Vector2& tilingScale,
                        const Engine::Vector2& tilingOffset, int tW, int tH) {
    const float u = tilingOffset.x + tilingScale.x * static_cast<float>(px) / scale;
    const float v = tilingOffset.y + tilingScale.y * static_cast<float>(py) / scale;
    // With a tiling of 4, px 300, scale 1024 and a width of 256, u is 1.171875, which is texel 300
    // and wraps to column 44.
    const int column = WrapInto(static_cast<double>(u * static_cast<float>(tW)), tW);
    const int row = WrapInto(static_cast<double>(v * static_cast<float>(tH)), tH);
    return static_cast<std::size_t>(row) * static_cast<std::size_t>(tW) + static_cast<std::size_t>(column);
}

} // namespace Bake
