/*
 * Holds a light's values behind plain getters and setters; intensity and shadow strength are
 * limited as they are stored, so their getters need no check, while the other values are kept
 * exactly as given.
 */
#pragma once
// A light's settings; nothing is lit.
#include "engine/core/Component.h"
#include "engine/math/Color.h"

namespace Engine {

class Light : public Component {
public:
    enum class Type { Spot, Directional, Point, Area };
    enum class Shadows { None, Hard, Soft };

    Type GetType() const { return type_; }
    void SetType(Type type) { type_ = type; }
    Color GetColor() const { return color_; }
    void SetColor(Color color) { color_ = color; }
    float Intensity() const { return intensity_; }
    // Negative values become 0; there is no upper limit.
    void SetIntensity(float value) { intensity_ = value < 0.0f ? 0.0f : value; }
    float Range() const { return range_; }
    void SetRange(float value) { range_ = value; }
    float SpotAngle() const { return spotAngle_; }
    void SetSpotAngle(float degrees) { spotAngle_ = degrees; }
    Shadows GetShadows() const { return shadows_; }
    void SetShadows(Shadows shadows) { shadows_ = shadows; }
    float ShadowStrength() const { return shadowStrength_; }
    // Held to 0..1: 1.5 is stored as 1 and -0.5 as 0.
    void SetShadowStrength(float value) { shadowStrength_ = value < 0.0f ? 0.0f : (value > 1.0f ? 1.0f : value); }
    int CullingMask() const { return cullingMask_; }
    void SetCullingMask(int mask) { cullingMask_ = mask; }

private:
    Color color_ = Color::white;
    float intensity_ = 1.0f;
    float range_ = 10.0f;
    float spotAngle_ = 30.0f;
    float shadowStrength_ = 1.0f;
    // All bits set, so the mask leaves nothing out until it is changed.
    int cullingMask_ = -1;
    Type type_ = Type::Point;
    // Shadows start off although the strength starts at 1; raising the strength does not change
    // this mode.
    Shadows shadows_ = Shadows::None;
};

} // namespace Engine
