#pragma once
// A marker the scenes carry; it does nothing.
#include "engine/core/Component.h"

class ApplyColor : public Engine::Component {
public:
    ApplyColor() = default;
    ApplyColor(const ApplyColor&) = default;
};
