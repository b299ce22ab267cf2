#pragma once
// The on-screen frame-rate counter of the platform: shown or hidden as a whole with its object.
#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"

namespace Platform {

class FrameRateCounterOverlay : public Engine::Component {
public:
    bool IsShown() const { return GetSceneObject().ActiveSelf(); }
    void SetShown(bool shown) { GetSceneObject().SetActive(shown); }
};

} // namespace Platform
