/*
 * Rewrites the label's alpha each frame, keeping its starting red, green and blue.
 */
#include "race/hud/UITextFader.h"

#include <cmath>

#include "engine/core/Time.h"
#include "engine/ui/Text.h"

float UITextFader::AlphaAt(float seconds, float fadeSpeed) {
    const float t = seconds * fadeSpeed;
    // Wraps t into 0 to 2. At speed 1.5, one second gives t = 1.5 and alpha 1 - 0.5 = 0.5.
    const float r = t - 2.0f * std::floor(t / 2.0f);
    return 1.0f - std::fabs(r - 1.0f);
}

void UITextFader::Start() {
    text = GetComponent<Engine::Text>();
    if (Engine::Text* label = text.Get()) startColor_ = color = label->GetColor();
}

void UITextFader::Update() {
    Engine::Text* label = text.Get();
    if (!label || !label->Enabled()) return;
    color = Engine::Color(startColor_.r, startColor_.g, startColor_.b,
                          AlphaAt(Engine::Time::realtimeSinceStartup(), fadeSpeed));
    label->SetColor(color);
}
