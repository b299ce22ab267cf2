#pragma once
// A line drawn across a label, sized every frame to the label's text.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace Engine {
class Graphic;
class Text;
} // namespace Engine

class StrikethroughText : public Engine::Component {
public:
    StrikethroughText() = default;
    StrikethroughText(const StrikethroughText&) = default;

    Engine::Ref<Engine::Text> text;
    Engine::Ref<Engine::Graphic> line;
    float lineThickness = 2.0f;
    float verticalOffset = 0.0f;

    // The width the label's text wants. Nothing is rendered here, so it is estimated from the
    // characters: half the font size for each one.
    static float PreferredWidth(const Engine::Text& label);

protected:
    void Update() override;
};
