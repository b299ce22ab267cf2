/*
 * Builds the mirrored view and projection matrices afresh before each culling pass, from the
 * camera's transform and lens settings.
 */
#include "race/hud/InvertCamera.h"

#include "engine/render/Camera.h"
#include "engine/render/Screen.h"

void InvertCamera::Start() { cam = GetComponent<Engine::Camera>(); }

// The view matrix flips z because view space looks down negative z, while the transform's forward
// is positive z.
void InvertCamera::OnPreCull() {
    Engine::Camera* camera = cam.Get();
    if (!camera) return;
    // Back to the camera's own settings first, so the mirror is applied once, not every frame again.
    worldToCameraMatrix =
        Engine::Matrix4x4::Scale({1, 1, -1}) * camera->GetTransform().WorldToLocalMatrix();
    // A zero height would divide by zero, so the aspect falls back to 1.
    const float height = static_cast<float>(Engine::Screen::Height());
    const float aspect = height > 0.0f ? static_cast<float>(Engine::Screen::Width()) / height : 1.0f;
    const Engine::Matrix4x4 own = camera->Orthographic()
        ? Engine::Matrix4x4::Ortho(-camera->OrthographicSize() * aspect, camera->OrthographicSize() * aspect,
                                   -camera->OrthographicSize(), camera->OrthographicSize(), camera->NearClipPlane(),
                                   camera->FarClipPlane())
        : Engine::Matrix4x4::Perspective(camera->FieldOfView(), aspect, camera->NearClipPlane(), camera->FarClipPlane());
    // Standing on the right, the scaling acts before the projection: a view-space x of 2 becomes
    // -2.
    projectionMatrix = own * Engine::Matrix4x4::Scale({-1, 1, 1});
}
