#pragma once
// Stores the colour chosen for the selected car ("CarColor" followed by "CarID") and paints the
// player's car with it.
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Color.h"

class ColorPicker : public Engine::Component {
public:
    ColorPicker() = default;
    ColorPicker(const ColorPicker&) = default;

    std::vector<Engine::Color> Colors; // by colour id

    // An id outside Colors is refused (logged) and nothing is stored.
    void SetColor(int id);
};
