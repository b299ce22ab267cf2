#pragma once
// Pulses a label's alpha up and down on real time (a triangle wave of 2 / fadeSpeed seconds).
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"

namespace Engine {
class Text;
}

class UITextFader : public Engine::Component {
public:
    UITextFader() = default;
    UITextFader(const UITextFader&) = default;

    Engine::Ref<Engine::Text> text; // taken at start
    Engine::Color color;
    float fadeSpeed = 1.5f;

    // Alpha at `seconds` of real time since start-up.
    static float AlphaAt(float seconds, float fadeSpeed);

protected:
    void Start() override;
    void Update() override;

private:
    Engine::Color startColor_;
};
