#pragma once
// Counts the frames of every half second of real time and shows them as frames per second, drawn on
// top of its siblings.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace Engine {
class Text;
}

class FramerateCounter : public Engine::Component {
public:
    FramerateCounter() = default;
    FramerateCounter(const FramerateCounter&) = default;

    static constexpr float fpsMeasurePeriod = 0.5f;
    static constexpr const char* display = "{0} FPS";

    Engine::Ref<Engine::Text> fpsText;
    bool fpsColor = false;
    int m_FpsAccumulator = 0;
    float m_FpsNextPeriod = 0.0f; // real time
    int m_CurrentFps = 0;

protected:
    void Start() override;
    void Update() override;
};
