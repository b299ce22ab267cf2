#pragma once
// Marks the colliders of an object and of everything under it as one navigation area (0..31) when
// the scene's navigation mesh is baked. Colliders without one above them are in area 0.
#include "engine/core/Component.h"

namespace Engine {

class NavigationArea final : public Component {
public:
    int Area() const { return area_; }
    // Values outside 0..31 are refused with an error; the area stays.
    void SetArea(int area);

private:
    int area_ = 0;
};

} // namespace Engine
