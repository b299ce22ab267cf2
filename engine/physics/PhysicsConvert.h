/*
 * Copies math values component by component between the two libraries, with no change of axes or
 * units.
 */
#pragma once
// Between the engine's math and Bullet's; for engine/physics sources only.
#include <LinearMath/btTransform.h>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace Engine::PhysicsConvert {

inline btVector3 ToBt(Vector3 v) { return {v.x, v.y, v.z}; }
inline btQuaternion ToBt(Quaternion q) { return {q.x, q.y, q.z, q.w}; }
// Unlike the bare quaternion overload, this one normalizes before btTransform builds its matrix
// from the rotation.
inline btTransform ToBt(Vector3 position, Quaternion rotation) {
    return btTransform(ToBt(Quaternion::Normalize(rotation)), ToBt(position));
}
inline Vector3 ToVector3(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline Quaternion ToQuaternion(const btQuaternion& q) { return {q.x(), q.y(), q.z(), q.w()}; }

} // namespace Engine::PhysicsConvert
