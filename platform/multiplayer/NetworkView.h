#pragma once
// The scene side of a networked object: which object of the room a scene object stands for, whose
// it is, its instantiation data, and how its observed components are synchronised. The voice view
// beside it holds the recorder of the owner's client when that client is this one.
#include <vector>

#include "engine/core/Component.h"
#include "platform/multiplayer/NetworkEvents.h"

namespace Platform {

class MultiplayerClient;
class VoiceRecorder;

enum class ViewSynchronization { Off, Reliable, Unreliable };

class NetworkView : public Engine::Component {
public:
    MultiplayerClient* client = nullptr; // this client's connection; not owned
    NetworkObjectInfo object;            // as the room instantiated it
    ViewSynchronization synchronization = ViewSynchronization::Reliable;
    std::vector<Engine::Component*> observedComponents; // not owned; on this object or below it

    int ViewId() const { return object.ViewId; }
    const NetArgs& InstantiationData() const { return object.InstantiationData; }
    bool IsMine() const;
    // The owning player as this client knows the room; null once the owner has left.
    const Player* Owner() const;
    bool IsObserved(const Engine::Component* component) const;
};

class VoiceView : public Engine::Component {
public:
    VoiceRecorder* recorderInUse = nullptr; // not owned; only on the owner's client
};

} // namespace Platform
