#pragma once
// The orbital part of a follow camera: the heading offset (degrees) around its target.
#include "engine/core/Component.h"

class OrbitalFollow : public Engine::Component {
public:
    OrbitalFollow() = default;
    OrbitalFollow(const OrbitalFollow&) = default;

    float headingBias = 0.0f;
};
