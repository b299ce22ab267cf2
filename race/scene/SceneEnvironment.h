#pragma once
// The scene-wide look that a renderer would read: sky, ambient light and fog. Nothing is drawn; the
// time-of-day manager writes these and tests read them.
#include <memory>

#include "engine/math/Color.h"

namespace Engine {
class Material;
}

namespace Client {

enum class FogMode { Linear, Exponential, ExponentialSquared };

struct SceneEnvironment {
    std::shared_ptr<Engine::Material> skybox;
    float ambientIntensity = 1.0f;
    bool fog = false;
    Engine::Color fogColor{0.5f, 0.5f, 0.5f, 1.0f};
    FogMode fogMode = FogMode::ExponentialSquared;
    float fogDensity = 0.01f;

    // The one environment of the running game.
    static SceneEnvironment& Current();
};

} // namespace Client
