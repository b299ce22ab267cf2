/*
 * Runs one of two paths per bound car, chosen by isMine_. The owner's path goes from Update
 * through Capture and Encode to the client at the send rate. On the other path the client calls
 * OnNetworkObjectState, which decodes and buffers states, and Follow plays them back from Update.
 * The two meet only in the value list, so Encode and Decode must agree on order and types.
 */
#include "platform/vehiclekit/NetworkSync.h"

#include <algorithm>
#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/log/Debug.h"
#include "engine/physics/Rigidbody.h"
#include "platform/multiplayer/MultiplayerClient.h"
#include "platform/vehiclekit/CarController.h"

namespace Platform::VehicleKit {

namespace {
// Must equal the number of values Encode writes, or Decode rejects every state.
constexpr std::size_t kStateValues = 10;
// At the default 15 states per second, 32 states cover about two seconds; beyond that the oldest
// go first.
constexpr std::size_t kBufferLimit = 32;

bool Finite(const Engine::Vector3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
} // namespace

// Only the three tuning values are copied. The client registration, buffer and controller pointer
// belong to the original, and the copy finds its own controller in OnCreate.
NetworkSync::NetworkSync(const NetworkSync& other)
    : Engine::Component(other), Platform::INetworkEventListener(other), sendRate(other.sendRate),
      interpolationDelay(other.interpolationDelay), maxExtrapolation(other.maxExtrapolation) {}

// A second Unbind after OnDestroy does nothing, because the first one cleared client_.
NetworkSync::~NetworkSync() { Unbind(); }

void NetworkSync::OnCreate() { controller_ = GetComponent<CarController>(); }

void NetworkSync::OnDestroy() { Unbind(); }

void NetworkSync::Bind(Platform::MultiplayerClient& client, int viewId, int ownerActor, bool isMine) {
    // Has to run before the fields change: Unbind uses the old client_ and isMine_ to decide
    // whether a callback must be removed.
    Unbind();
    client_ = &client;
    viewId_ = viewId;
    ownerActor_ = ownerActor;
    isMine_ = isMine;
    sendClock_ = 0.0f;
    buffer_.clear();
    // The next state sets the clock offset afresh, since another sender's clock may differ
    // entirely. The sent and received counters run on across bindings.
    haveOffset_ = false;
    if (!controller_) controller_ = GetComponent<CarController>();
    if (!isMine_) {
        client_->AddCallbackTarget(this);
        // The owner's physics moves the car; here it only follows.
        if (auto* body = GetComponent<Engine::Rigidbody>()) body->SetIsKinematic(true);
    }
}

void NetworkSync::Unbind() {
    // Mirrors Bind, which registers only followers.
    if (client_ && !isMine_) client_->RemoveCallbackTarget(this);
    client_ = nullptr;
}

Platform::NetArgs NetworkSync::Encode(const CarNetState& s) {
    return {s.time,
            s.position,
            s.rotation,
            s.velocity,
            s.angularVelocity,
            s.controls.throttle,
            s.controls.brake,
            s.controls.steer,
            s.controls.handbrake,
            s.controls.nitro};
}

bool NetworkSync::Decode(const Platform::NetArgs& v, CarNetState& s) {
    // All checks come before the first write, so on false the caller's state is unchanged.
    if (v.size() != kStateValues) return false;
    const float* time = std::get_if<float>(&v[0]);
    const Engine::Vector3* position = std::get_if<Engine::Vector3>(&v[1]);
    const Engine::Quaternion* rotation = std::get_if<Engine::Quaternion>(&v[2]);
    const Engine::Vector3* velocity = std::get_if<Engine::Vector3>(&v[3]);
    const Engine::Vector3* angular = std::get_if<Engine::Vector3>(&v[4]);
    const float* throttle = std::get_if<float>(&v[5]);
    const float* brake = std::get_if<float>(&v[6]);
    const float* steer = std::get_if<float>(&v[7]);
    const float* handbrake = std::get_if<float>(&v[8]);
    const bool* nitro = std::get_if<bool>(&v[9]);
    // get_if does not convert: an int in a float's slot gives null and rejects the whole state.
    if (!time || !position || !rotation || !velocity || !angular || !throttle || !brake || !steer || !handbrake || !nitro)
        return false;
    // A NaN time would slip past the ordering test on arrival, as every comparison with NaN is
    // false.
    if (!std::isfinite(*time) || !Finite(*position) || !Finite(*velocity) || !Finite(*angular)) return false;
    s.time = *time;
    s.position = *position;
    s.rotation = *rotation;
    s.velocity = *velocity;
    s.angularVelocity = *angular;
    // A peer's control record goes to our controller: keep it in the controller's ranges.
    s.controls.throttle = std::clamp(std::isfinite(*throttle) ? *throttle : 0.0f, 0.0f, 1.0f);
    // The finite test comes first because clamp would pass NaN through. A brake of 1.7 becomes 1,
    // NaN becomes 0.
    s.controls.brake = std::clamp(std::isfinite(*brake) ? *brake : 0.0f, 0.0f, 1.0f);
    s.controls.steer = std::clamp(std::isfinite(*steer) ? *steer : 0.0f, -1.0f, 1.0f);
    s.controls.handbrake = std::clamp(std::isfinite(*handbrake) ? *handbrake : 0.0f, 0.0f, 1.0f);
    s.controls.nitro = *nitro;
    return true;
}

CarNetState NetworkSync::Capture() const {
    CarNetState s;
    // Stamped with this client's own clock; receivers map it to theirs through clockOffset_.
    s.time = Engine::Time::time();
    const Engine::Transform& t = GetSceneObject().GetTransform();
    s.position = t.Position();
    s.rotation = t.Rotation();
    if (auto* body = GetComponent<Engine::Rigidbody>()) {
        s.velocity = body->Velocity();
        s.angularVelocity = body->AngularVelocity();
    }
    if (controller_) {
        s.controls = {controller_->throttleInput, controller_->brakeInput, controller_->steerInput,
                      controller_->handbrakeInput, controller_->nitroInput};
    }
    return s;
}

void NetworkSync::Update() {
    if (!client_) return;
    if (isMine_) {
        sendClock_ += Engine::Time::deltaTime();
        // A rate of zero or less gives an interval of 0, which sends on every update. At 15 per
        // second the interval is about 0.067, so a clock of 0.07 sends and carries 0.003 over.
        const float interval = sendRate > 0.0f ? 1.0f / sendRate : 0.0f;
        if (sendClock_ + 1e-6f < interval) return;
        // Keep the remainder so the rate holds on average, but never send a burst after a long frame.
        sendClock_ = std::clamp(sendClock_ - interval, 0.0f, interval);
        // Counts only the states the client accepted.
        if (client_->SendObjectState(viewId_, Encode(Capture()))) ++sent_;
        return;
    }
    Follow();
}

void NetworkSync::OnNetworkObjectState(const Platform::ObjectStateUpdate& update) {
    if (!client_ || isMine_ || update.ViewId != viewId_) return;
    // An owner of 0 accepts states from any sender.
    if (ownerActor_ != 0 && update.SenderActor != ownerActor_) return;
    CarNetState state;
    if (!Decode(update.State, state)) {
        Engine::Debug::LogWarning("[NetworkSync] Ignored a malformed state for view " + std::to_string(viewId_));
        return;
    }
    // Keeps the buffered times strictly increasing, which Follow relies on when it divides by the
    // span between two states.
    if (!buffer_.empty() && state.time <= buffer_.back().time) return; // late or repeated
    ++received_;
    const float offset = state.time - Engine::Time::time();
    // A slower delivery gives a smaller offset, so the slowest one so far sets the clock. A state
    // stamped 100.0 arriving at 40.1 gives 59.9; one stamped 100.1 arriving at 40.3 lowers it to
    // 59.8.
    if (!haveOffset_ || offset < clockOffset_) clockOffset_ = offset;
    haveOffset_ = true;
    buffer_.push_back(state);
    while (buffer_.size() > kBufferLimit) buffer_.pop_front();
}

void NetworkSync::Follow() {
    if (buffer_.empty()) return;
    // With that offset of 59.8 and a delay of 0.2, local time 40.3 plays the sender's time 99.9.
    const float renderTime = Engine::Time::time() + clockOffset_ - interpolationDelay;
    while (buffer_.size() > 2 && buffer_[1].time <= renderTime) buffer_.pop_front();

    CarNetState shown;
    const CarNetState& a = buffer_.front();
    if (renderTime <= a.time || buffer_.size() == 1) {
        shown = a;
        if (renderTime > a.time) { // nothing newer yet: carry on along the last velocity, briefly
            const float ahead = std::min(renderTime - a.time, maxExtrapolation);
            shown.position = a.position + a.velocity * ahead;
        }
    } else {
        const CarNetState& b = buffer_[1];
        const float span = b.time - a.time;
        // For states at 10.0 and 10.1 and a render time of 10.025, k is 0.25: the pose lies a
        // quarter of the way along and the controls are still those of the earlier state.
        const float k = span > 0.0f ? std::clamp((renderTime - a.time) / span, 0.0f, 1.0f) : 1.0f;
        // Fields not blended below, such as the angular velocity, come from the later state.
        shown = b;
        shown.position = Engine::Vector3::Lerp(a.position, b.position, k);
        shown.rotation = Engine::Quaternion::Slerp(a.rotation, b.rotation, k);
        shown.velocity = Engine::Vector3::Lerp(a.velocity, b.velocity, k);
        shown.controls = k < 0.5f ? a.controls : b.controls;
    }

    // The body is optional; the transform gets the pose either way.
    if (auto* body = GetComponent<Engine::Rigidbody>()) {
        body->SetPosition(shown.position);
        body->SetRotation(shown.rotation);
    }
    GetSceneObject().GetTransform().SetPositionAndRotation(shown.position, shown.rotation);
    if (controller_) {
        controller_->throttleInput = shown.controls.throttle;
        controller_->brakeInput = shown.controls.brake;
        controller_->steerInput = shown.controls.steer;
        controller_->handbrakeInput = shown.controls.handbrake;
        controller_->nitroInput = shown.controls.nitro;
    }
}

} // namespace Platform::VehicleKit
