#pragma once
// Position, rotation and scale of a game object relative to its parent, and its ordered children.
// Left-handed, Y up, Z forward; Euler angles in degrees, applied Z, then X, then Y.
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace Engine {

struct Matrix4x4;

enum class Space { World, Self };

class Transform final : public Component {
public:
    Transform() = default;
    Transform(const Transform& other);

    // --- hierarchy ---
    Transform* Parent() const { return parent_; }
    // Keeps the world pose by default; refuses (with an error) to make a cycle. The object moves into
    // the parent's scene; null makes it a root of its current scene.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    Transform& Root();
    const std::vector<Transform*>& Children() const { return children_; }
    int ChildCount() const { return static_cast<int>(children_.size()); }
    // Null (with an error) when out of range.
    Transform* GetChild(int index) const {
        return static_cast<unsigned>(index) < children_.size() ? children_[static_cast<std::size_t>(index)]
                                                               : ChildOutOfRange(index);
    }
    // A child by name, or a path of names below this one ("Body/Wheel FL"); inactive ones included.
    Transform* Find(std::string_view path) const;
    bool IsChildOf(const Transform& parent) const;
    // Among the parent's children, or among the scene's roots for a root.
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    void DetachChildren();

    // --- local pose ---
    Vector3 LocalPosition() const { return localPosition_; }
    void SetLocalPosition(Vector3 position) { localPosition_ = position; }
    Quaternion LocalRotation() const { return localRotation_; }
    void SetLocalRotation(Quaternion rotation);
    Vector3 LocalScale() const { return localScale_; }
    void SetLocalScale(Vector3 scale) { localScale_ = scale; }
    // Degrees, each in [0, 360); reads back what was set when the rotation was not changed since.
    Vector3 LocalEulerAngles() const;
    void SetLocalEulerAngles(Vector3 euler);
    void SetLocalPositionAndRotation(Vector3 position, Quaternion rotation);

    // --- world pose ---
    Vector3 Position() const;
    void SetPosition(Vector3 position);
    Quaternion Rotation() const;
    void SetRotation(Quaternion rotation);
    Vector3 EulerAngles() const { return Rotation().EulerAngles(); }
    void SetEulerAngles(Vector3 euler) { SetRotation(Quaternion::Euler(euler)); }
    void SetPositionAndRotation(Vector3 position, Quaternion rotation);
    // World scale with the rotation taken out; approximate under skew, as on any engine.
    Vector3 LossyScale() const;

    Vector3 Forward() const { return Rotation() * Vector3::forward; }
    Vector3 Right() const { return Rotation() * Vector3::right; }
    Vector3 Up() const { return Rotation() * Vector3::up; }
    void SetForward(Vector3 forward);
    void SetRight(Vector3 right);
    void SetUp(Vector3 up);

    void Translate(Vector3 translation, Space relativeTo = Space::Self);
    void Rotate(Vector3 eulers, Space relativeTo = Space::Self);
    void Rotate(Vector3 axis, float angle, Space relativeTo = Space::Self);
    void RotateAround(Vector3 point, Vector3 axis, float angle);
    // Turns forward towards the target; nothing happens when the target is at the own position.
    void LookAt(const Transform& target, Vector3 worldUp = Vector3::up);
    void LookAt(Vector3 worldPosition, Vector3 worldUp = Vector3::up);

    // --- conversions ---
    Vector3 TransformPoint(Vector3 position) const;
    Vector3 InverseTransformPoint(Vector3 position) const;
    // Rotation only.
    Vector3 TransformDirection(Vector3 direction) const { return Rotation() * direction; }
    Vector3 InverseTransformDirection(Vector3 direction) const;
    // Rotation and scale, no translation.
    Vector3 TransformVector(Vector3 vector) const;
    Vector3 InverseTransformVector(Vector3 vector) const;
    Matrix4x4 LocalToWorldMatrix() const;
    Matrix4x4 WorldToLocalMatrix() const;

private:
    friend class World;
    friend class SceneObject;

    Transform* ChildOutOfRange(int index) const;

    Transform* parent_ = nullptr; // does not own; both belong to the same world
    std::vector<Transform*> children_; // does not own; in sibling order
    Vector3 localPosition_;
    Quaternion localRotation_;
    Vector3 localScale_ = Vector3::one;
    Vector3 eulerHint_;
    bool eulerHintValid_ = false;

    // The world rotation is kept once computed (by the same arithmetic as a fresh walk) until this
    // transform's or an ancestor's local rotation or parent changes. Those changes are stamped from the
    // world's clock; the kept rotation holds while no stamp up the chain is newer than it.
    void RotationChanged();
    std::uint64_t rotationStamp_ = 0;
    mutable std::uint64_t worldRotationAt_ = 0; // 0: not computed
    mutable Quaternion worldRotation_;
    // The inverse of the local rotation, for the walks from world to local space.
    const Quaternion& LocalInverse() const;
    mutable bool localInverseKept_ = false;
    mutable Quaternion localInverse_;
};

} // namespace Engine
