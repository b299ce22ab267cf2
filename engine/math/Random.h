#pragma once
// The process-wide random source game code reaches by name. Tests seed it with InitState; code
// that needs its own sequence holds a RandomSource instead.
#include "engine/math/RandomSource.h"

namespace Engine {

class Random {
public:
    static void InitState(std::uint32_t seed) { Source().InitState(seed); }
    static RandomSource::State GetState() { return Source().GetState(); }
    static void SetState(RandomSource::State state) { Source().SetState(state); }

    static float Value() { return Source().Value(); }
    static int Range(int min, int max) { return Source().Range(min, max); }
    static float Range(float min, float max) { return Source().Range(min, max); }
    static Vector2 InsideUnitCircle() { return Source().InsideUnitCircle(); }
    static Vector3 InsideUnitSphere() { return Source().InsideUnitSphere(); }
    static Vector3 OnUnitSphere() { return Source().OnUnitSphere(); }
    static Quaternion Rotation() { return Source().Rotation(); }

    // Main thread only, like the rest of the game logic.
    static RandomSource& Source();
};

} // namespace Engine
