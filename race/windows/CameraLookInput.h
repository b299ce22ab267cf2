#pragma once
// Turns the follow camera to look left, right or back while the look inputs are held.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace Engine {
class VirtualCamera;
}
class IInputManager;
class OrbitalFollow;

class CameraLookInput : public Engine::Component {
public:
    CameraLookInput() = default;
    CameraLookInput(const CameraLookInput&) = default;

    float horizontalLookAngle = 90.0f; // degrees
    float backLookAngle = 180.0f;      // degrees
    IInputManager* inputManager = nullptr; // not owned; InputManager::instance() at start when unset
    Engine::Ref<Engine::VirtualCamera> virtualCamera;  // the one on this object when empty
    Engine::Ref<OrbitalFollow> orbitalTransposer;      // the one on this object when empty

    void OnCreate() override;
    void Start() override;
    void LateUpdate() override;
};
