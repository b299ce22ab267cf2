#pragma once
// A hinge holding its object's Rigidbody to the world: the body turns about `Axis` through
// `Anchor` (both in the object's space) and nothing else, within the limits when they are on.
// The joint is made when the component starts (its object's colliders are in place by then) and
// goes when it is disabled or destroyed; angles count from the body's pose at that moment.
#include "engine/core/Component.h"
#include "engine/math/Vector3.h"
#include "engine/physics/PhysicsCommon.h"

namespace Engine {

class PhysicsWorld;

// Degrees about the axis, right-handed.
struct HingeLimits {
    float min = 0.0f;
    float max = 0.0f;
};

class Hinge final : public Component {
public:
    Hinge() = default;
    Hinge(const Hinge& other); // the copy makes its own joint

    Vector3 Anchor() const { return anchor_; }
    void SetAnchor(Vector3 local);
    Vector3 Axis() const { return axis_; }
    void SetAxis(Vector3 local);
    bool UseLimits() const { return useLimits_; }
    void SetUseLimits(bool use);
    HingeLimits Limits() const { return limits_; }
    void SetLimits(HingeLimits limits);

    // The joint holds the body now.
    bool IsConnected() const;
    // Degrees turned from the pose at connection; 0 when not connected.
    float Angle() const;

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    PhysicsWorld* World() const;
    void Connect();
    void Disconnect();
    void Reconnect();
    void ApplyLimits() const;

    Vector3 anchor_;
    Vector3 axis_{0.0f, 1.0f, 0.0f};
    bool useLimits_ = false;
    HingeLimits limits_;
    bool started_ = false;
    PhysicsJointId joint_;
};

} // namespace Engine
