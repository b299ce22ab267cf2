/*
 * Counts frames up to a real-time deadline, then turns the count into a rate and starts again.
 */
#include "race/hud/FramerateCounter.h"

#include "engine/core/Time.h"
#include "engine/format/StringFormat.h"
#include "engine/ui/Text.h"

void FramerateCounter::Start() {
    m_FpsNextPeriod = Engine::Time::realtimeSinceStartup() + fpsMeasurePeriod;
    GetTransform().SetAsLastSibling();
}

void FramerateCounter::Update() {
    Engine::Text* label = fpsText.Get();
    if (!label) return;
    ++m_FpsAccumulator;
    if (Engine::Time::realtimeSinceStartup() > m_FpsNextPeriod) {
        // 30 frames in a 0.5 second period give 60.
        m_CurrentFps = static_cast<int>(static_cast<float>(m_FpsAccumulator) / fpsMeasurePeriod);
        m_FpsAccumulator = 0;
        // Moves on from the old deadline, not from now, so a late frame does not stretch every
        // later period.
        m_FpsNextPeriod += fpsMeasurePeriod;
        label->SetText(Engine::StringFormat::Format(display, m_CurrentFps));
    }
    if (fpsColor)
        label->SetColor(m_CurrentFps >= 30 ? Engine::Color(0, 1, 0, 1) : Engine::Color(1, 0.9215686f, 0.0156863f, 1));
}
