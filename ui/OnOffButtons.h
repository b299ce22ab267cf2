#pragma once
// An on/off button pair with its two state images, as a scene sets it.
#include "engine/core/Ref.h"

namespace Engine {
class Button;
class Image;
} // namespace Engine

struct OnOffButtons {
    Engine::Ref<Engine::Button> OnButton;
    Engine::Ref<Engine::Button> OffButton;
    Engine::Ref<Engine::Image> OnButtonState;
    Engine::Ref<Engine::Image> OffButtonState;
};
