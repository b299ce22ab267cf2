#pragma once
// The kit car's network synchronisation. On the owner's client it sends the car's pose, velocity
// and the driver's control record (throttle, brake, steering, handbrake, nitro) to the room at the
// send rate. On every other client it takes those states, holds the car kinematic and moves it
// between the two states around "now minus the interpolation delay" of the sender's clock (a short
// extrapolation along the last velocity when the next state is late), and hands the control record
// to the car controller so wheels and sounds follow: a remote car is one more peer-driven car.
//
// Tied to a networked object with Bind; until then, or while disabled, it neither sends nor moves
// the car. States of other objects, of anyone but the object's owner, or of the wrong shape are
// ignored. Main thread only.
#include <deque>

#include "engine/core/Component.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "platform/multiplayer/MultiplayerListeners.h"

namespace Platform {
class MultiplayerClient;
}

namespace Platform::VehicleKit {

class CarController;

struct DriverControls {
    float throttle = 0.0f;
    float brake = 0.0f;
    float steer = 0.0f;
    float handbrake = 0.0f;
    bool nitro = false;
    bool operator==(const DriverControls&) const = default;
};

struct CarNetState {
    float time = 0.0f; // the sender's clock
    Engine::Vector3 position;
    Engine::Quaternion rotation;
    Engine::Vector3 velocity;
    Engine::Vector3 angularVelocity;
    DriverControls controls;
};

class NetworkSync : public Engine::Component, public Platform::INetworkEventListener {
public:
    NetworkSync() = default;
    // A copy starts unbound.
    NetworkSync(const NetworkSync& other);
    ~NetworkSync() override;

    float sendRate = 15.0f;            // states per second from the owner
    float interpolationDelay = 0.2f;   // seconds behind the sender's newest state
    float maxExtrapolation = 0.25f;    // seconds past the newest state before the car waits

    // `client` must outlive the binding (Unbind or destruction). The owner sends; others follow.
    void Bind(Platform::MultiplayerClient& client, int viewId, int ownerActor, bool isMine);
    void Unbind();
    bool IsBound() const { return client_ != nullptr; }
    bool IsMine() const { return isMine_; }
    int ViewId() const { return viewId_; }

    // The wire form and back; empty when the values are not a car state.
    static Platform::NetArgs Encode(const CarNetState& state);
    static bool Decode(const Platform::NetArgs& values, CarNetState& state);

    std::size_t StatesSent() const { return sent_; }
    std::size_t StatesReceived() const { return received_; }
    // The newest state heard from the owner (remote side).
    const CarNetState* LatestState() const { return buffer_.empty() ? nullptr : &buffer_.back(); }

    void OnNetworkObjectState(const Platform::ObjectStateUpdate& update) override;

protected:
    void OnCreate() override;
    void Update() override;
    void OnDestroy() override;

private:
    CarNetState Capture() const;
    void Follow();

    CarController* controller_ = nullptr;
    Platform::MultiplayerClient* client_ = nullptr; // not owned
    int viewId_ = 0;
    int ownerActor_ = 0;
    bool isMine_ = false;
    float sendClock_ = 0.0f;
    float clockOffset_ = 0.0f; // sender clock minus ours, the smallest seen
    bool haveOffset_ = false;
    std::deque<CarNetState> buffer_;
    std::size_t sent_ = 0;
    std::size_t received_ = 0;
};

} // namespace Platform::VehicleKit
