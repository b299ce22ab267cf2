/*
 * Poses limbs and single bones by turning them in world space; joints are not moved directly, so
 * bone lengths stay as they are. Solve finds where the middle joint must sit from the triangle of
 * the two bone lengths and the distance to the target, turns the upper bone, then the lower one,
 * and blends the end's own rotation last. Nothing is kept between calls, so each one starts from
 * the pose the bones have at that moment.
 */
#include "race/vehicle/LimbIK.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Transform.h"
#include "engine/math/Math.h"

namespace Client {

namespace {
constexpr float kEpsilon = 1e-5f;

// Some direction at right angles to `axis` (unit), for a limb with no bend to keep.
Engine::Vector3 AnyPerpendicular(Engine::Vector3 axis) {
    // The cross product of nearly parallel vectors is almost zero and has no usable direction, so
    // a steep axis (|y| of 0.9 or more) is crossed with right instead of up.
    const Engine::Vector3 other = std::fabs(axis.y) < 0.9f ? Engine::Vector3::up : Engine::Vector3::right;
    return Engine::Vector3::Cross(axis, other).Normalized();
}

// `v` without its part along the unit `axis`.
Engine::Vector3 Across(Engine::Vector3 v, Engine::Vector3 axis) { return v - axis * Engine::Vector3::Dot(v, axis); }

// Puts the shortest turn between two world directions in front of the bone's world rotation. The
// vectors need not be unit length; one that is nearly zero has no direction and leaves the bone
// alone.
void TurnBone(Engine::Transform& bone, Engine::Vector3 from, Engine::Vector3 to) {
    if (from.SqrMagnitude() < kEpsilon * kEpsilon || to.SqrMagnitude() < kEpsilon * kEpsilon) return;
    bone.SetRotation(Engine::Quaternion::FromToRotation(from, to) * bone.Rotation());
}
} // namespace

void LimbIK::Solve(Engine::Transform& upper, Engine::Transform& lower, Engine::Transform& end, Engine::Vector3 goal,
                   float positionWeight, Engine::Quaternion goalRotation, float rotationWeight,
                   std::optional<Engine::Vector3> hint, float hintWeight) {
    positionWeight = Engine::Math::Clamp01(positionWeight);
    if (positionWeight > 0.0f) {
        const Engine::Vector3 a = upper.Position();
        const Engine::Vector3 b = lower.Position();
        const Engine::Vector3 c = end.Position();
        const float upperLength = (b - a).Magnitude();
        const float lowerLength = (c - b).Magnitude();
        // The weight moves the target, not the angles: with the end 1 m from the goal and a weight
        // of 0.25, the limb is solved for a point 0.25 m along the way.
        const Engine::Vector3 target = Engine::Vector3::Lerp(c, goal, positionWeight);
        const Engine::Vector3 toTarget = target - a;
        const float reach = toTarget.Magnitude();
        if (upperLength > kEpsilon && lowerLength > kEpsilon && reach > kEpsilon) {
            const Engine::Vector3 axis = toTarget / reach;
            // The bend plane: towards the hint, else where the middle joint points now.
            Engine::Vector3 bendPoint = b;
            if (hint) bendPoint = Engine::Vector3::Lerp(b, *hint, Engine::Math::Clamp01(hintWeight));
            Engine::Vector3 bend = Across(bendPoint - a, axis);
            // A hint on the line from the upper joint to the target favours no side, so the
            // present bend decides; a straight limb has none either and takes an arbitrary side.
            if (bend.SqrMagnitude() < kEpsilon * kEpsilon) bend = Across(b - a, axis);
            bend = bend.SqrMagnitude() < kEpsilon * kEpsilon ? AnyPerpendicular(axis) : bend.Normalized();

            // Three sides form a triangle only within these limits. With bones of 3 and 2 the
            // distance stays in 1 to 5, so a goal 7 away is solved as 5 and the limb comes out
            // straight.
            const float distance = std::clamp(reach, std::fabs(upperLength - lowerLength), upperLength + lowerLength);
            // Law of cosines for the angle at the upper joint. Bones of 3 and 4 at distance 5 give
            // (9 + 25 - 16) / 30 = 0.6 and a sine of 0.8: the middle joint lies 1.8 along the axis
            // and 2.4 to the bend side. The clamps absorb rounding.
            const float cosUpper = std::clamp(
                (upperLength * upperLength + distance * distance - lowerLength * lowerLength) /
                    (2.0f * upperLength * distance),
                -1.0f, 1.0f);
            const float sinUpper = std::sqrt(std::max(0.0f, 1.0f - cosUpper * cosUpper));
            const Engine::Vector3 middle = a + axis * (upperLength * cosUpper) + bend * (upperLength * sinUpper);

            TurnBone(upper, b - a, middle - a);
            // Turning the upper bone swings the bones below it, so both joints are read again; b
            // and c are out of date here.
            const Engine::Vector3 lowerAt = lower.Position();
            TurnBone(lower, end.Position() - lowerAt, a + axis * distance - lowerAt);
        }
    }
    // Comes after the position, because turning the limb also turns the end and would spoil a
    // rotation set earlier.
    rotationWeight = Engine::Math::Clamp01(rotationWeight);
    if (rotationWeight > 0.0f)
        end.SetRotation(Engine::Quaternion::Slerp(end.Rotation(), goalRotation, rotationWeight));
}

void LimbIK::LookAt(Engine::Transform& bone, Engine::Vector3 target, float weight) {
    weight = Engine::Math::Clamp01(weight);
    const Engine::Vector3 toTarget = target - bone.Position();
    if (weight <= 0.0f || toTarget.SqrMagnitude() < kEpsilon * kEpsilon) return;
    // The turn is added to the present rotation, with no up direction enforced. At weight 0.5 a
    // target 60 degrees off turns the bone by 30.
    const Engine::Quaternion facing = Engine::Quaternion::FromToRotation(bone.Forward(), toTarget) * bone.Rotation();
    bone.SetRotation(Engine::Quaternion::Slerp(bone.Rotation(), facing, weight));
}

} // namespace Client
