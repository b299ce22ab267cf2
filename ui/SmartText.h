#pragma once
// A label that asks the nearest row or column layout around it to rebuild whenever its text
// changes, so that neighbours make room for the new text at once.
#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace Engine {
class RectTransform;
class Text;
} // namespace Engine

namespace Utils::Text {

class SmartText : public Engine::Component {
public:
    SmartText() = default;
    SmartText(const SmartText&) = default;

    Engine::Ref<Engine::Text> _tmpText;
    // The rectangle of the nearest horizontal or vertical layout group on this object or a parent.
    Engine::Ref<Engine::RectTransform> _layoutRoot;
    // None until a text was first seen, so the first text counts as a change.
    std::optional<std::string> _lastValue;

protected:
    void OnCreate() override;
    void LateUpdate() override;
};

} // namespace Utils::Text
