#pragma once
// Mirrors the camera on the same object left to right: its projection is multiplied by a scaling of
// (-1, 1, 1), and back-face culling is inverted while it renders so mirrored faces still face it.
// The renderer calls the three steps around the camera's culling and drawing.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Matrix4x4.h"

namespace Engine {
class Camera;
}

class InvertCamera : public Engine::Component {
public:
    InvertCamera() = default;
    InvertCamera(const InvertCamera&) = default;

    Engine::Ref<Engine::Camera> cam; // taken at start

    // The matrices the camera culls and draws with this frame.
    Engine::Matrix4x4 worldToCameraMatrix = Engine::Matrix4x4::identity;
    Engine::Matrix4x4 projectionMatrix = Engine::Matrix4x4::identity;
    // The render state's inverted culling, on only while this camera draws.
    bool invertCulling = false;

    void OnPreCull();
    void OnPreRender() { invertCulling = true; }
    void OnPostRender() { invertCulling = false; }

protected:
    void Start() override;
};
