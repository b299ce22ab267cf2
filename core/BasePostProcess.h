#pragma once
// A full-screen effect over one interface image: turned on and off with awaitable transitions.
#include "engine/core/Ref.h"
#include "engine/tasks/Task.h"

namespace Engine {
class Image;
}

class BasePostProcess {
public:
    virtual ~BasePostProcess() = default;

    // The image covering the screen; set by the template.
    Engine::Ref<Engine::Image> Image;

    virtual Engine::Task<void> On() = 0;
    virtual Engine::Task<void> Off() = 0;
    virtual void ResetEffect() = 0;
};
