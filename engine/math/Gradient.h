#pragma once
// A colour ramp over 0..1 made of colour keys and alpha keys.
#include <vector>

#include "engine/math/Color.h"

namespace Engine {

struct GradientColorKey {
    Color color = Color::white;
    float time = 0.0f; // 0..1
};

struct GradientAlphaKey {
    float alpha = 1.0f;
    float time = 0.0f; // 0..1
};

enum class GradientMode { Blend = 0, Fixed = 1 };

class Gradient {
public:
    // White and opaque over the whole range.
    Gradient();

    // Keys are sorted by time; an empty list keeps the default key.
    void SetKeys(std::vector<GradientColorKey> colorKeys, std::vector<GradientAlphaKey> alphaKeys);
    const std::vector<GradientColorKey>& ColorKeys() const { return colorKeys_; }
    const std::vector<GradientAlphaKey>& AlphaKeys() const { return alphaKeys_; }

    // t is clamped to 0..1. Blend interpolates between keys; Fixed takes the first key at or after t.
    Color Evaluate(float time) const;

    GradientMode mode = GradientMode::Blend;

private:
    std::vector<GradientColorKey> colorKeys_;
    std::vector<GradientAlphaKey> alphaKeys_;
};

} // namespace Engine
