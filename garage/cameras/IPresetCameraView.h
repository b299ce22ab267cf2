#pragma once
// A screen with a preset virtual camera that the manual camera control switches off when the player
// starts to drag the view (the body-kit and paint screens).
namespace Engine {
class VirtualCamera;
}

class IPresetCameraView {
public:
    virtual ~IPresetCameraView() = default;
    // The preset camera in use, or null.
    virtual Engine::VirtualCamera* VirtualCamera() const = 0;
};
