/*
 * Describes an axis-aligned rectangle and answers containment and overlap queries. Width and
 * height may be negative: the edge accessors sort the two ends, and both queries go through those
 * accessors instead of the raw fields.
 */
#pragma once
// A 2D rectangle: position of its minimum corner and its size.
#include "engine/math/Vector2.h"

namespace Engine {

struct Rect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;

    constexpr Rect() = default;
    constexpr Rect(float x_, float y_, float width_, float height_) : x(x_), y(y_), width(width_), height(height_) {}
    constexpr Rect(Vector2 position, Vector2 size) : x(position.x), y(position.y), width(size.x), height(size.y) {}

    // Corners given in swapped order are stored as a negative size.
    static Rect MinMaxRect(float xmin, float ymin, float xmax, float ymax) { return {xmin, ymin, xmax - xmin, ymax - ymin}; }

    // With x = 10 and width = -4 the edges are 6 and 10.
    float XMin() const { return Math::Min(x, x + width); }
    float XMax() const { return Math::Max(x, x + width); }
    float YMin() const { return Math::Min(y, y + height); }
    float YMax() const { return Math::Max(y, y + height); }
    // The stored corner, which is not the minimum one when a size is negative; Min gives that.
    Vector2 Position() const { return {x, y}; }
    Vector2 Size() const { return {width, height}; }
    Vector2 Center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    Vector2 Min() const { return {XMin(), YMin()}; }
    Vector2 Max() const { return {XMax(), YMax()}; }
    // Moves the rect and keeps its size.
    void SetCenter(Vector2 c) {
        x = c.x - width * 0.5f;
        y = c.y - height * 0.5f;
    }

    // The minimum edges are inside, the maximum edges are not, so tiled rects never share a point.
    bool Contains(Vector2 point) const {
        return point.x >= XMin() && point.x < XMax() && point.y >= YMin() && point.y < YMax();
    }
    // Strict comparisons mean rects that only share an edge do not overlap, such as 0..10 and
    // 10..20.
    bool Overlaps(const Rect& other) const {
        return other.XMax() > XMin() && other.XMin() < XMax() && other.YMax() > YMin() && other.YMin() < YMax();
    }
};

// Compares the stored fields exactly, so two rects covering the same area with opposite size signs
// are unequal.
constexpr bool operator==(const Rect& a, const Rect& b) {
    return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
}
constexpr bool operator!=(const Rect& a, const Rect& b) { return !(a == b); }

} // namespace Engine
