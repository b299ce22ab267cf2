#pragma once
// Sits on the replay timeline's slider and tells the replay panel when the player takes hold of the
// slider and lets it go.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/PointerEvent.h"

class ReplayPanel;

class ReplaySliderEvents : public Engine::Component, public Engine::IPointerDownListener, public Engine::IPointerUpListener {
public:
    ReplaySliderEvents() = default;
    ReplaySliderEvents(const ReplaySliderEvents&) = default;

    Engine::Ref<ReplayPanel> panel;

    void OnPointerDown(Engine::PointerEvent& eventData) override;
    void OnPointerUp(Engine::PointerEvent& eventData) override;
};
