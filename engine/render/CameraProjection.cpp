/*
 * Turns a world point into camera space, then into viewport fractions by dividing by the half
 * extents of the view, and from there into pixels or an in-view test. Both later steps build on
 * the viewport result, so its special cases reach them too.
 */
#include "engine/render/CameraProjection.h"

#include <cmath>

#include "engine/core/Transform.h"
#include "engine/math/Math.h"
#include "engine/math/Quaternion.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"

namespace Engine::CameraProjection {

namespace {
Vector3 ToCamera(const Camera& camera, Vector3 world) {
    const Transform& t = camera.GetTransform();
    return Quaternion::Inverse(t.Rotation()) * (world - t.Position());
}
} // namespace

float AspectOf(const Camera& camera) {
    if (camera.Aspect() > 0.0f) return camera.Aspect();
    const int w = Screen::Width(), h = Screen::Height();
    const Rect r = camera.ViewportRect();
    const float vw = static_cast<float>(w) * r.width, vh = static_cast<float>(h) * r.height;
    // A screen or viewport without area falls back to 16:9. On a 1920x1080 screen a rect of width
    // 0.5 gives 960/1080, about 0.89.
    return vw > 0.0f && vh > 0.0f ? vw / vh : 16.0f / 9.0f;
}

Vector3 WorldToViewportPoint(const Camera& camera, Vector3 world) {
    const Vector3 local = ToCamera(camera, world);
    const float aspect = AspectOf(camera);
    float halfH = camera.OrthographicSize();
    if (!camera.Orthographic()) {
        // A point level with the camera would divide by nearly zero, so it reports the centre.
        if (std::fabs(local.z) < 1e-6f) return {0.5f, 0.5f, local.z};
        // Half the view height at the point's depth; behind the camera it is negative, which
        // mirrors x and y.
        halfH = std::tan(camera.FieldOfView() * 0.5f * Math::Deg2Rad) * local.z;
    }
    const float halfW = halfH * aspect;
    if (std::fabs(halfH) < 1e-12f) return {0.5f, 0.5f, local.z};
    // With size 5, aspect 2 and local x 5, halfW is 10 and x becomes 0.75.
    return {0.5f + 0.5f * local.x / halfW, 0.5f + 0.5f * local.y / halfH, local.z};
}

Vector3 WorldToScreenPoint(const Camera& camera, Vector3 world) {
    const Vector3 v = WorldToViewportPoint(camera, world);
    const Rect r = camera.ViewportRect();
    const float w = static_cast<float>(Screen::Width()), h = static_cast<float>(Screen::Height());
    return {(r.x + v.x * r.width) * w, (r.y + v.y * r.height) * h, v.z};
}

bool IsInView(const Camera& camera, Vector3 world) {
    const Vector3 v = WorldToViewportPoint(camera, world);
    return v.z >= camera.NearClipPlane() && v.z <= camera.FarClipPlane() && v.x >= 0.0f && v.x <= 1.0f && v.y >= 0.0f &&
           v.y <= 1.0f;
}

} // namespace Engine::CameraProjection
