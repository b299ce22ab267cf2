#pragma once
// One button of a popup as its template carries it: the button, its text and its currency icons.
#include "engine/core/Ref.h"

namespace Engine {
class Button;
class Image;
class Text;
} // namespace Engine

struct PopupItemButton {
    Engine::Ref<Engine::Button> Button;
    Engine::Ref<Engine::Text> Label;
    Engine::Ref<Engine::Image> CoinImage;
    Engine::Ref<Engine::Image> GemImage;
};
