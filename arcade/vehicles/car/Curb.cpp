/*
 * Builds pairs of border lines for a curb strip by stepping along the sampled road curve and
 * offsetting the samples sideways.
 */
#include "arcade/vehicles/car/Curb.h"

#include <algorithm>

#include "engine/core/Transform.h"

namespace Arcade {

namespace {
Engine::Vector3 SideAt(const std::vector<Engine::Vector3>& pts, int i) {
    const int next = std::min(i + 1, static_cast<int>(pts.size()) - 1);
    const Engine::Vector3 dir = (pts[static_cast<std::size_t>(i)] - pts[static_cast<std::size_t>(next)]).Normalized();
    return Engine::Vector3::Cross(dir, Engine::Vector3::up).Normalized();
}
} // namespace

std::vector<Curb::Line> Curb::BorderLines() const {
    std::vector<Line> lines;
    const int n = static_cast<int>(distVecList.size());
    if (n < 2 || accuracy <= 0) return lines;
    const int start = std::max(0, std::min(selectStart, selectStop));
    // A reversed selection is swapped here. With 21 points, accuracy 5 and a selection of 0 to 20,
    // stop is 16 and the steps used are 0, 5, 10 and 15, giving four segments of two lines.
    const int stop = selectStop < selectStart ? selectStart : std::min(selectStop, n - accuracy);
    const float sigma = direction == Direction::Left ? -1.0f : 1.0f;
    const Engine::Vector3 offset = GetTransform().Position();
    for (int i = start; i < stop; ++i) {
        if (i % accuracy != 0 || i + accuracy >= n) continue;
        const Engine::Vector3 a = distVecList[static_cast<std::size_t>(i)];
        const Engine::Vector3 b = distVecList[static_cast<std::size_t>(i + accuracy)];
        const Engine::Vector3 sa = SideAt(distVecList, i) * (roadWidth * sigma * 0.5f);
        const Engine::Vector3 sb = SideAt(distVecList, i + accuracy) * (roadWidth * sigma * 0.5f);
        lines.push_back({a + sa + offset, b + sb + offset});
        // For roadWidth 8 the first line lies 4 from the curve, and the default factor 1.5 puts
        // this one at 6.
        lines.push_back({a + sa * gizmoSecondLineDistance + offset, b + sb * gizmoSecondLineDistance + offset});
    }
    return lines;
}

} // namespace Arcade
