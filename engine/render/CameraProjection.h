#pragma once
// Where a world point falls in a camera's view: viewport coordinates (0..1 across the camera's
// viewport, z the distance in front of it), screen pixels, and whether the point lies inside the
// view volume. Perspective cameras only follow their field of view; orthographic ones their size.
#include "engine/math/Vector3.h"

namespace Engine {

class Camera;

namespace CameraProjection {

// Width over height: the camera's own, or the screen's when it has none.
float AspectOf(const Camera& camera);
Vector3 WorldToViewportPoint(const Camera& camera, Vector3 world);
Vector3 WorldToScreenPoint(const Camera& camera, Vector3 world);
// Inside all six planes of the view volume (a point test).
bool IsInView(const Camera& camera, Vector3 world);

} // namespace CameraProjection
} // namespace Engine
