#pragma once
// The garage's home window with the two main choices, Play and online. Every return to it leaves
// online mode and closes the multiplayer connection.
#include <functional>
#include <vector>

#include "ui/BaseWindowView.h"
#include "ui/ListenerBinding.h"

namespace Engine {
class SceneObject;
class VirtualCamera;
} // namespace Engine

class StartScreenWindowView : public BaseWindowView {
public:
    Engine::Ref<Engine::Button> _playButton;
    Engine::Ref<Engine::Button> _serverButton;
    Engine::Ref<Engine::SceneObject> _backGround;
    Engine::Ref<Engine::VirtualCamera> _mainCamera;
    std::vector<Engine::Ref<Engine::VirtualCamera>> _otherCameras;
    // The neighbours this screen acts on, wired by the garage scene (each optional):
    // the driver character's object (the character system's current one, or null),
    std::function<Engine::SceneObject*()> _currentCharacter;
    // the engine of the car on the stand,
    std::function<void()> _startStandCarEngine;
    // and the realtime multiplayer connection.
    std::function<void()> _disconnectMultiplayer;

    void OnPlayButtonClick();
    void OnServerButtonClick();
    void ActivateMainCamera();
    void OnServerDisconnected();

    void OnEnable() override;
    void OnDisable() override;

private:
    ListenerBinding playClick_;
    ListenerBinding serverClick_;
};
