#pragma once
// A button of the garage screens with its label and currency images; a plain record of handles
// (any of them may be absent).
#include <string>

#include "engine/core/Ref.h"

namespace Engine {
class Button;
class Image;
class Text;
} // namespace Engine

struct ButtonLabel {
    Engine::Ref<Engine::Button> Button;
    Engine::Ref<Engine::Text> Label;
    Engine::Ref<Engine::Image> Image;
    Engine::Ref<Engine::Image> CoinImage;
    Engine::Ref<Engine::Image> GemImage;
    std::string LabelText;
};
