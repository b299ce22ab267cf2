#pragma once
// The long-lived holder of the screen effects, made from the template "PostProcessEffect" by the
// project container and injected where a screen fades.
#include "core/Fader.h"
#include "engine/core/Component.h"

class PostProcessEffect : public Engine::Component {
public:
    ::Fader& Fader() { return _fader; }
    const ::Fader& Fader() const { return _fader; }

private:
    ::Fader _fader;
};
