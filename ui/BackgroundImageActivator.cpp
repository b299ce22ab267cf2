#include "ui/BackgroundImageActivator.h"

#include "engine/ui/Image.h"

Engine::UiEvent<Engine::Image*>& BackgroundImageActivator::OnActivateBackground() {
    static Engine::UiEvent<Engine::Image*> event; // static: tiles of every screen listen to one relay
    return event;
}

void BackgroundImageActivator::ActivateBackground(Engine::Image* image) { OnActivateBackground().Invoke(image); }
