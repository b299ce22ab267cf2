#pragma once
// Keeps exactly one item tile highlighted across the item lists of every screen: a clicked tile
// passes its highlight image, and every subscribed tile shows its own highlight exactly when it is
// the one passed.
#include "engine/ui/UiEvent.h"

namespace Engine {
class Image;
}

class BackgroundImageActivator {
public:
    static Engine::UiEvent<Engine::Image*>& OnActivateBackground();
    static void ActivateBackground(Engine::Image* image);
};
