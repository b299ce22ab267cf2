#pragma once
// A starting grid: its slots are the active descendants of its object, in hierarchy order; each
// slot's position and forward axis give a car's start position and heading.
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Color.h"
#include "race/RaceTypes.h"

class GridPositions : public Engine::Component {
public:
    GridPositions() = default;
    GridPositions(const GridPositions&) = default;

    RaceStartMode gridType = RaceStartMode::StandingStart;
    Engine::Color color{1.0f, 0.0f, 0.0f, 1.0f};

    // A new list each call; the grid object itself is not a slot.
    std::vector<Engine::Transform*> GetGridPositions() const;
    // "Position - 1", "Position - 2"... in slot order.
    void UpdateGridPositionNames();
};
