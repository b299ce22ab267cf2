/*
 * Evaluates the road's curve and derives from it the frame in which a cross-section can be placed,
 * along with the texture coordinates of a mesh shape. FrameAt takes a stored sample, reads its
 * segment and curve parameter, and passes them to the RoadCreation functions, which fetch control
 * points through SListPoint.
 */
#include "arcade/race/world/RoadTools.h"

#include "engine/core/SceneObject.h"

namespace Arcade {

using Engine::Vector3;

// Slope sizes count from the border's stop, not from the road edge. The defaults give -0.5, -1 and
// -2 on the left and the mirrored values on the right.
CrossSection RoadCrossSection(const BorderInfo& b) {
    return {-0.5f,
            0.5f,
            -(0.5f + b.borderLeftStart),
            -(0.5f + b.borderLeftStop),
            -(0.5f + b.borderLeftStop + b.borderLeftSlopeSize),
            0.5f + b.borderRightStart,
            0.5f + b.borderRightStop,
            0.5f + b.borderRightStop + b.borderRightSlopeSize};
}

namespace RoadCreation {

Vector3 SListPoint(int index, const std::vector<PointDescription>& points) {
    const int count = static_cast<int>(points.size());
    // Returned early because the wrap below divides by the count. With 4 points, index -1 reads
    // point 3 and index 4 reads point 0.
    if (count == 0) return Vector3::zero;
    // Indices wrap once either way; anything further is kept inside the list as well.
    const int i = ((index + count) % count + count) % count;
    return points[static_cast<std::size_t>(i)].points;
}

// Cubic Bezier: t = 0 gives the first point, t = 1 the last, and t = 0.5 weighs the four by 1/8,
// 3/8, 3/8 and 1/8.
Vector3 GetPointPosition(int id0, int id1, int id2, int id3, float t, const std::vector<PointDescription>& points) {
    const float u = 1.0f - t;
    return u * u * u * SListPoint(id0, points) + 3.0f * u * u * t * SListPoint(id1, points) +
           3.0f * u * t * t * SListPoint(id2, points) + t * t * t * SListPoint(id3, points);
}

Vector3 GetVelocity(int id0, int id1, int id2, int id3, float t, const std::vector<PointDescription>& points) {
    const float u = 1.0f - t;
    const Vector3 p0 = SListPoint(id0, points), p1 = SListPoint(id1, points), p2 = SListPoint(id2, points),
                  p3 = SListPoint(id3, points);
    return 3.0f * u * u * (p1 - p0) + 6.0f * u * t * (p2 - p1) + 3.0f * t * t * (p3 - p2);
}

} // namespace RoadCreation

void Bezier::Reset() {
    loop = false;
    totalDistance = 10.0f;
    tileSize = 20.0f;
    roadSize = 12.0f;
    crossRoadpoint = nullptr;
    crossRoadpointIn = nullptr;
    lastAnchorDist = 30.0f;
    smoothRotSteps = 15;
    selectBorderTrans.clear();
    Engine::Transform& self = GetSceneObject().GetTransform();
    // The borders are expected under the second child; without one the list stays empty.
    if (self.ChildCount() > 1) {
        Engine::Transform* borders = self.GetChild(1);
        for (int i = 0; i < borders->ChildCount() && i < 5; ++i)
            selectBorderTrans.emplace_back(borders->GetChild(i));
    }
}

Bezier::Frame Bezier::FrameAt(int sample) const {
    Frame f;
    if (sample < 0 || sample >= static_cast<int>(distVecList.size())) return f;
    const SubPoint& s = distVecList[static_cast<std::size_t>(sample)];
    const int k = s.firstSpot;
    f.position = RoadCreation::GetPointPosition(k, k + 1, k + 2, k + 3, s.distanceFromSpot, pointsList);
    f.tangent = RoadCreation::GetVelocity(k, k + 1, k + 2, k + 3, s.distanceFromSpot, pointsList).Normalized();
    f.up = Vector3::up;
    const int steps = smoothRotSteps;
    const int last = static_cast<int>(distVecList.size()) - 1;
    if (steps > 0 && crossRoadpoint && sample < steps) {
        // With 15 steps the weight falls from 14/15 at sample 0 to 0 at sample 14. At the far end
        // it rises from 1/15 to 1 on the last sample. Where both ranges overlap, the start wins.
        const float w = static_cast<float>(steps - 1 - sample) / static_cast<float>(steps);
        f.up = (crossRoadpoint->Up() * w + Vector3::up * (1.0f - w)).Normalized();
    } else if (steps > 0 && crossRoadpointIn && sample > last - steps) {
        const float w = static_cast<float>(steps - (last - sample)) / static_cast<float>(steps);
        f.up = (crossRoadpointIn->Up() * w + Vector3::up * (1.0f - w)).Normalized();
    }
    f.right = Vector3::Cross(f.up, f.tangent).Normalized();
    return f;
}

bool MeshGen::AllowUvModification() const { return enableUVPosition && pathPosList.size() > 1 && !shapePosList.empty(); }

std::vector<Engine::Vector2> MeshGen::ReturnVerticesPositionInUV() {
    std::vector<Engine::Vector2> uv;
    const float s = atlasFaceSize;
    if (shapePosList.empty() || s == 0.0f) {
        uvPos = uv;
        return uv;
    }
    // With a face size of 10, an offset of (2, 1) puts the first vertex at (0.7, 0.4); a vertex 3
    // units to its right lands at (1.0, 0.4).
    const Engine::Vector2 uv0{uvOffset.x / s + 0.5f, 0.5f - uvOffset.y / s};
    uv.push_back(uv0);
    for (std::size_t i = 1; i < shapePosList.size(); ++i)
        uv.push_back({uv0.x + (shapePosList[i].x - shapePosList[0].x) / s, uv0.y + (shapePosList[i].y - shapePosList[0].y) / s});
    uvPos = uv;
    return uv;
}

} // namespace Arcade
