/*
 * Keeps a pose relative to the parent and works out world values by walking the parent chain,
 * upwards for local to world and from the root down for the inverse. World setters convert the
 * wanted value through the parent and store a local one, so moving a parent carries its children
 * along without touching them. World rotations are cached and checked against stamps from the
 * world's rotation clock, so code that changes a local rotation or a parent link has to call
 * RotationChanged. Hierarchy edits also keep the scene's root list, the world's hierarchy version
 * and the active state in step.
 */
#include "engine/core/Transform.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/log/Debug.h"
#include "engine/math/Matrix4x4.h"

namespace Engine {

namespace {
// A zero divisor gives 0, so an object flattened on one axis maps back to 0 there instead of
// infinity or NaN.
float SafeDivide(float a, float b) { return b != 0.0f ? a / b : 0.0f; }
Vector3 SafeDivide(Vector3 a, Vector3 b) { return {SafeDivide(a.x, b.x), SafeDivide(a.y, b.y), SafeDivide(a.z, b.z)}; }
// For example, -90 becomes 270 and 370 becomes 10.
float Wrap360(float degrees) { return Math::Repeat(degrees, 360.0f); }
// Dividing by exactly 1 changes no bit, and most objects are not scaled.
Vector3 DivideByScale(Vector3 v, Vector3 scale) {
    return scale.x == 1.0f && scale.y == 1.0f && scale.z == 1.0f ? v : SafeDivide(v, scale);
}

// Visits the chain root first, the order the inverse conversions walk down. These run for every
// wheel and sensor each step, so the usual short chain stays on the stack.
template <typename Visit>
void WalkFromRoot(const Transform* t, Visit&& visit) {
    // A chain of exactly 16 ends with p null and stays on the stack; a 17th transform leaves p set
    // and takes the heap path below.
    constexpr int kOnStack = 16;
    const Transform* chain[kOnStack];
    int n = 0;
    const Transform* p = t;
    for (; p && n < kOnStack; p = p->Parent()) chain[n++] = p;
    if (p) {
        std::vector<const Transform*> deep;
        // Starts again from t, because the array holds the nearest 16 transforms and not the root
        // end that must be visited first.
        for (p = t; p; p = p->Parent()) deep.push_back(p);
        for (auto it = deep.rbegin(); it != deep.rend(); ++it) visit(*it);
        return;
    }
    for (int i = n - 1; i >= 0; --i) visit(chain[i]);
}
} // namespace

// Takes over the pose alone. Parent, children, stamps and cached rotations keep their defaults, so
// the copy belongs to no hierarchy until it is linked into one.
Transform::Transform(const Transform& other)
    : Component(other),
      localPosition_(other.localPosition_),
      localRotation_(other.localRotation_),
      localScale_(other.localScale_),
      eulerHint_(other.eulerHint_),
      eulerHintValid_(other.eulerHintValid_) {}

// --- hierarchy ---------------------------------------------------------------------------------------

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == parent_) return;
    SceneObject& go = GetSceneObject();
    if (parent) {
        // IsChildOf also counts the transform itself, so this one test covers both parent == this
        // and a descendant.
        if (parent->IsChildOf(*this)) {
            Debug::LogError("Cannot make '" + go.Name() + "' a child of itself or of its own descendant '" +
                                parent->GetSceneObject().Name() + "'",
                            &go);
            return;
        }
        if (&parent->GetSceneObject().GetWorld() != &go.GetWorld()) {
            Debug::LogError("Cannot parent '" + go.Name() + "' to an object of another world", &go);
            return;
        }
    }
    // The world pose is read before the link changes, since these getters walk parent_.
    const Vector3 position = Position();
    const Quaternion rotation = Rotation();
    const Vector3 scale = LossyScale();
    World& world = go.GetWorld();
    // Looked up while the old links stand: RemoveRoot clears the object's scene, and a child that
    // loses its parent becomes a root of the scene it was in.
    Scene& scene = go.GetScene();

    if (parent_) {
        auto& siblings = parent_->children_;
        siblings.erase(std::find(siblings.begin(), siblings.end(), this));
    } else {
        world.RemoveRoot(go);
    }
    parent_ = parent;
    // The stamp also outdates the cached world rotations of all descendants, whose chains pass
    // through here.
    RotationChanged();
    ++world.hierarchyVersion_;
    if (parent) parent->children_.push_back(this);
    else world.AddRoot(go, scene);

    // The setters now convert through the new parent. A world scale of 1 under a parent of scale 2
    // becomes a local scale of 0.5.
    if (worldPositionStays) {
        SetPosition(position);
        SetRotation(rotation);
        localScale_ = parent ? SafeDivide(scale, parent->LossyScale()) : scale;
    }
    // May run enable and disable callbacks, so it comes last, when links and pose are final.
    world.RefreshActive(go);
}

Transform& Transform::Root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return *t;
}

// Negative indices arrive here too, because the unsigned cast in GetChild turns them into very
// large values.
Transform* Transform::ChildOutOfRange(int index) const {
    Debug::LogError("Transform child out of bounds: " + std::to_string(index) + " of " + std::to_string(ChildCount()),
                    this);
    return nullptr;
}

// Consumes one name per turn: "Body/Wheel FL" looks for "Body", then for "Wheel FL" below it. The
// first child with a matching name is taken without backtracking, so a second "Body" is not tried.
// Empty names are skipped, which makes "A//B" equal to "A/B".
Transform* Transform::Find(std::string_view path) const {
    const Transform* current = this;
    while (!path.empty() && current) {
        const auto slash = path.find('/');
        const std::string_view name = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        if (name.empty()) continue;
        const Transform* next = nullptr;
        for (const Transform* child : current->children_)
            if (child->GetSceneObject().Name() == name) {
                next = child;
                break;
            }
        current = next;
    }
    // An empty path, or one of slashes alone, never leaves this transform and gives null.
    return current == this ? nullptr : const_cast<Transform*>(current);
}

bool Transform::IsChildOf(const Transform& parent) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == &parent) return true;
    return false;
}

int Transform::GetSiblingIndex() const {
    if (parent_) {
        const auto& siblings = parent_->children_;
        return static_cast<int>(std::find(siblings.begin(), siblings.end(), this) - siblings.begin());
    }
    const auto& roots = GetSceneObject().GetScene().roots_;
    return static_cast<int>(std::find(roots.begin(), roots.end(), &GetSceneObject()) - roots.begin());
}

namespace {
// The index counts in the list after removal. Moving A to 1 in [A, B, C] leaves [B, C] first and
// then gives [B, A, C].
template <typename T>
void MoveTo(std::vector<T*>& list, T* item, int index) {
    auto it = std::find(list.begin(), list.end(), item);
    if (it == list.end()) return;
    list.erase(it);
    const int clamped = std::clamp(index, 0, static_cast<int>(list.size()));
    list.insert(list.begin() + clamped, item);
}
} // namespace

void Transform::SetSiblingIndex(int index) {
    ++GetSceneObject().GetWorld().hierarchyVersion_;
    if (parent_) MoveTo(parent_->children_, this, index);
    else MoveTo(GetSceneObject().GetScene().roots_, &GetSceneObject(), index);
}

void Transform::SetAsLastSibling() {
    // The count is one past the last slot once this item is taken out; MoveTo clamps it, so 3
    // becomes 2 among three siblings.
    SetSiblingIndex(parent_ ? parent_->ChildCount() : GetSceneObject().GetScene().RootCount());
}

void Transform::DetachChildren() {
    // Works on a copy, since SetParent erases from children_ during the loop.
    const std::vector<Transform*> children = children_;
    for (Transform* child : children) child->SetParent(nullptr, true);
}

// --- pose ----------------------------------------------------------------------------------------------

void Transform::RotationChanged() {
    // The clock is advanced before it is stored, so this stamp is newer than any rotation cached
    // earlier in this world. Needs an owning object, through which the clock is reached.
    rotationStamp_ = ++GetSceneObject().GetWorld().rotationClock_;
    localInverseKept_ = false;
}

const Quaternion& Transform::LocalInverse() const {
    if (!localInverseKept_) {
        localInverse_ = Quaternion::Inverse(localRotation_);
        localInverseKept_ = true;
    }
    return localInverse_;
}

void Transform::SetLocalRotation(Quaternion rotation) {
    localRotation_ = rotation;
    // The stored angles no longer describe the rotation, so LocalEulerAngles goes back to
    // computing them.
    eulerHintValid_ = false;
    RotationChanged();
}

Vector3 Transform::LocalEulerAngles() const {
    return eulerHintValid_ ? eulerHint_ : localRotation_.EulerAngles();
}

void Transform::SetLocalEulerAngles(Vector3 euler) {
    localRotation_ = Quaternion::Euler(euler);
    // Angles computed from a quaternion can come out as a different but equivalent triple, so the
    // wrapped input is kept: (-30, 370, 0) reads back as (330, 10, 0).
    eulerHint_ = {Wrap360(euler.x), Wrap360(euler.y), Wrap360(euler.z)};
    eulerHintValid_ = true;
    RotationChanged();
}

void Transform::SetLocalPositionAndRotation(Vector3 position, Quaternion rotation) {
    localPosition_ = position;
    SetLocalRotation(rotation);
}

Vector3 Transform::Position() const { return parent_ ? parent_->TransformPoint(localPosition_) : localPosition_; }

void Transform::SetPosition(Vector3 position) {
    localPosition_ = parent_ ? parent_->InverseTransformPoint(position) : position;
}

// Cached at clock 7, the result holds while the stamps up the chain are at most 7. Turning the
// parent stamps it 8, and the next call recomputes. A root needs no cache, as its local rotation
// is the world rotation.
Quaternion Transform::Rotation() const {
    if (!parent_) return localRotation_;
    bool kept = worldRotationAt_ != 0;
    for (const Transform* t = this; t && kept; t = t->parent_) kept = t->rotationStamp_ <= worldRotationAt_;
    if (!kept) {
        Quaternion q = localRotation_;
        // Ancestors multiply from the left, giving root * ... * parent * local, so the local
        // rotation applies first.
        for (const Transform* t = parent_; t; t = t->parent_) q = t->localRotation_ * q;
        worldRotation_ = q;
        worldRotationAt_ = GetSceneObject().GetWorld().rotationClock_;
    }
    return worldRotation_;
}

void Transform::SetRotation(Quaternion rotation) {
    // World is parent * local, so local is the parent's inverse * world.
    SetLocalRotation(parent_ ? Quaternion::Inverse(parent_->Rotation()) * rotation : rotation);
}

void Transform::SetPositionAndRotation(Vector3 position, Quaternion rotation) {
    SetPosition(position);
    SetRotation(rotation);
}

Vector3 Transform::LossyScale() const {
    if (!parent_) return localScale_;
    // Sends the unit axes through the full matrix, turns the results back by the world rotation
    // and keeps the diagonal. Unrotated scales 2 and 3 send right to (6, 0, 0), giving x = 6;
    // off-diagonal skew is dropped.
    const Matrix4x4 m = LocalToWorldMatrix();
    const Quaternion inverse = Quaternion::Inverse(Rotation());
    return {(inverse * m.MultiplyVector(Vector3::right)).x, (inverse * m.MultiplyVector(Vector3::up)).y,
            (inverse * m.MultiplyVector(Vector3::forward)).z};
}

void Transform::SetForward(Vector3 forward) { SetRotation(Quaternion::LookRotation(forward)); }

// Built from the world axis, so the former turn about that axis is not kept; SetUp works likewise.
void Transform::SetRight(Vector3 right) { SetRotation(Quaternion::FromToRotation(Vector3::right, right)); }

void Transform::SetUp(Vector3 up) { SetRotation(Quaternion::FromToRotation(Vector3::up, up)); }

void Transform::Translate(Vector3 translation, Space relativeTo) {
    // TransformDirection ignores scale, so one unit in Self space moves one world unit even on an
    // object scaled by 2.
    SetPosition(Position() + (relativeTo == Space::Self ? TransformDirection(translation) : translation));
}

void Transform::Rotate(Vector3 eulers, Space relativeTo) {
    const Quaternion turn = Quaternion::Euler(eulers);
    // Multiplying on the right turns about the object's own axes, on the left about the world's.
    if (relativeTo == Space::Self) SetLocalRotation(localRotation_ * turn);
    else SetRotation(turn * Rotation());
}

void Transform::Rotate(Vector3 axis, float angle, Space relativeTo) {
    const Quaternion turn = Quaternion::AngleAxis(angle, axis);
    if (relativeTo == Space::Self) SetLocalRotation(localRotation_ * turn);
    else SetRotation(turn * Rotation());
}

void Transform::RotateAround(Vector3 point, Vector3 axis, float angle) {
    const Quaternion turn = Quaternion::AngleAxis(angle, axis);
    // Turns the offset from the point: with the point at (1, 0, 0), half a turn about Y takes (3,
    // 0, 0) to (-1, 0, 0).
    SetPosition(point + turn * (Position() - point));
    SetRotation(turn * Rotation());
}

void Transform::LookAt(const Transform& target, Vector3 worldUp) { LookAt(target.Position(), worldUp); }

void Transform::LookAt(Vector3 worldPosition, Vector3 worldUp) {
    const Vector3 direction = worldPosition - Position();
    // A squared length below 1e-12 means closer than about 1e-6 units, where no usable direction
    // exists.
    if (direction.SqrMagnitude() < 1e-12f) return;
    SetRotation(Quaternion::LookRotation(direction, worldUp));
}

// --- conversions -------------------------------------------------------------------------------------

Vector3 Transform::TransformPoint(Vector3 position) const {
    // Scales, rotates, then moves at each level: with scale 2 and position (5, 0, 0), the point
    // (1, 0, 0) becomes (7, 0, 0).
    for (const Transform* t = this; t; t = t->parent_)
        position = t->localRotation_ * Vector3::Scale(t->localScale_, position) + t->localPosition_;
    return position;
}

Vector3 Transform::InverseTransformPoint(Vector3 position) const {
    WalkFromRoot(this, [&position](const Transform* t) {
        // Undoes the steps of TransformPoint in reverse: (7, 0, 0) minus (5, 0, 0) is (2, 0, 0),
        // divided by scale 2 is (1, 0, 0).
        position = DivideByScale(t->LocalInverse() * (position - t->localPosition_), t->localScale_);
    });
    return position;
}

Vector3 Transform::InverseTransformDirection(Vector3 direction) const {
    return Quaternion::Inverse(Rotation()) * direction;
}

Vector3 Transform::TransformVector(Vector3 vector) const {
    for (const Transform* t = this; t; t = t->parent_) vector = t->localRotation_ * Vector3::Scale(t->localScale_, vector);
    return vector;
}

Vector3 Transform::InverseTransformVector(Vector3 vector) const {
    WalkFromRoot(this, [&vector](const Transform* t) {
        vector = DivideByScale(t->LocalInverse() * vector, t->localScale_);
    });
    return vector;
}

Matrix4x4 Transform::LocalToWorldMatrix() const {
    const Matrix4x4 local = Matrix4x4::TRS(localPosition_, localRotation_, localScale_);
    // The parent's matrix stands on the left, so the local one applies first.
    return parent_ ? parent_->LocalToWorldMatrix() * local : local;
}

Matrix4x4 Transform::WorldToLocalMatrix() const { return LocalToWorldMatrix().Inverse(); }

} // namespace Engine
