/*
 * Moves bones, textures and a camera at run time: it copies one skeleton's local pose onto
 * another, adds offsets to single bones, scales bones, sets texture mip biases and turns mouse
 * input into camera movement. The bone components write in LateUpdate, and their setters only
 * store values for the next one to apply. CopyPose pairs its bones once in Start and then works
 * from those two lists. The camera controller keeps one live instance in a static pointer; its
 * Update changes targets from input, then eases the camera and its root towards them.
 */
#include "character/model/Skeleton.h"

#include <cmath>
#include <functional>

#include "engine/core/Object.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/input/KeyCode.h"
#include "engine/math/Math.h"
#include "engine/math/Quaternion.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/render/SkinnedMesh.h"
#include "engine/render/Texture.h"
#include "engine/ui/PointerPicture.h"
#include "engine/ui/EventSystem.h"

namespace CC {

namespace {

// This transform and everything below it, in hierarchy order.
void Walk(Engine::Transform& t, const std::function<void(Engine::Transform&)>& visit) {
    visit(t);
    for (Engine::Transform* child : t.Children()) Walk(*child, visit);
}

// Searches depth first, the root included, so the first bone with the name wins and a later
// duplicate is not returned.
Engine::Transform* FindNamed(Engine::Transform& root, const std::string& name) {
    if (root.GetSceneObject().Name() == name) return &root;
    for (Engine::Transform* child : root.Children())
        if (Engine::Transform* found = FindNamed(*child, name)) return found;
    return nullptr;
}

} // namespace

// --- CopyPose ---------------------------------------------------------------------------------

void CopyPose::Start() {
    Engine::Transform& self = GetTransform();
    if (Engine::Transform* parent = self.Parent())
        if (auto* body = parent->GetSceneObject().GetComponentInChildren<Engine::SkinnedMesh>(true))
            sourceRoot = body->RootBone();
    if (auto* own = GetSceneObject().GetComponentInChildren<Engine::SkinnedMesh>(true))
        if (Engine::Transform* bone = own->RootBone()) {
            // The topmost ancestor of the mesh's root bone below this object.
            while (bone->Parent() != nullptr && bone->Parent() != &self) bone = bone->Parent();
            targetRoot = bone;
        }
    // Cleared before the early return, so a missing root leaves both lists empty and LateUpdate
    // has nothing to copy.
    sourceBones.clear();
    targetBones.clear();
    Engine::Transform* source = sourceRoot.Get();
    Engine::Transform* target = targetRoot.Get();
    if (source == nullptr || target == nullptr) return;
    Walk(*source, [&](Engine::Transform& bone) {
        // Bones pair by name, not by place in the hierarchy. A source bone with no namesake goes
        // into neither list, which keeps one index pointing at one pair.
        if (Engine::Transform* twin = FindNamed(*target, bone.GetSceneObject().Name())) {
            sourceBones.emplace_back(&bone);
            targetBones.emplace_back(twin);
        }
    });
}

void CopyPose::LateUpdate() {
    for (std::size_t i = 0; i < sourceBones.size() && i < targetBones.size(); ++i) {
        Engine::Transform* from = sourceBones[i].Get();
        Engine::Transform* to = targetBones[i].Get();
        if (from == nullptr || to == nullptr) continue;
        // Local values are copied, so each target bone takes the source's pose relative to its own
        // parent, and the order in which the pairs are handled does not matter.
        to->SetLocalPosition(from->LocalPosition());
        to->SetLocalRotation(from->LocalRotation());
        to->SetLocalScale(from->LocalScale());
    }
}

// --- TransformBone ----------------------------------------------------------------------------

void TransformBone::SetOffset(const FootOffset& footOffset) {
    // Mode picks one number and Axis places it; the other two parts are zero. With Mode
    // FootRotation, Axis Y and a FootRotation of 12, offset becomes {0, 12, 0}.
    float v = 0.0f;
    switch (Mode) {
    case ModeKind::Height: v = footOffset.HeightOffset; break;
    case ModeKind::FootRotation: v = footOffset.FootRotation; break;
    case ModeKind::BallRotation: v = footOffset.BallRotation; break;
    }
    switch (Axis) {
    case AxisKind::X: offset = {v, 0.0f, 0.0f}; break;
    case AxisKind::Y: offset = {0.0f, v, 0.0f}; break;
    case AxisKind::Z: offset = {0.0f, 0.0f, v}; break;
    }
}

// Finds the pose without the offset, adds the offset and remembers the result. On a bone that
// nothing animates, a height offset of 50 moves it by 0.5; the next frame finds that same pose,
// returns to the base and adds 0.5 again, so the bone does not climb.
void TransformBone::LateUpdate() {
    Engine::Transform& bone = GetTransform();
    // Added on the animated pose each frame; where nothing animates the bone, on its own pose.
    const bool untouched = applied_ && Engine::Vector3::Distance(bone.LocalPosition(), appliedPosition_) < 1e-6f &&
                           Engine::Quaternion::Dot(bone.LocalRotation(), appliedRotation_) > 1.0f - 1e-7f;
    // The comparison leaves room for float rounding, since the poses have been through several
    // transform setters. It also needs applied_, because before the first run there is no
    // remembered pose to compare with.
    if (untouched) {
        bone.SetLocalPosition(basePosition_);
        bone.SetLocalRotation(baseRotation_);
    } else {
        // Either this is the first run or something has written the bone since, so the pose found
        // now becomes the base.
        basePosition_ = bone.LocalPosition();
        baseRotation_ = bone.LocalRotation();
    }
    // Height offsets are divided by 100, so 5 moves the bone by 0.05; the rotation modes add the
    // offset undivided.
    if (Mode == ModeKind::Height) bone.SetPosition(bone.Position() + offset / 100.0f);
    else bone.SetEulerAngles(bone.EulerAngles() + offset);
    // Read back in local form after the change, because the offset went in through the non-local
    // setters while the next frame's test compares local values.
    appliedPosition_ = bone.LocalPosition();
    appliedRotation_ = bone.LocalRotation();
    applied_ = true;
}

// --- ScaleCharacter ---------------------------------------------------------------------------

void ScaleCharacter::SetHeight(float h) {
    Height = h;
    // Width affects x and y only. Height 1.1 with Width 0.9 gives about {0.99, 0.99, 1.1}, and
    // SetWidth builds the same vector from the same two fields, so the setters may be called in
    // either order.
    TargetScale = {h * Width, h * Width, h};
}

void ScaleCharacter::SetWidth(float w) {
    Width = w;
    TargetScale = {w * Height, w * Height, Height};
}

// In CounterScale mode s slides from the target's z at CounterScaleLerp 0 to 1 at 1, and is then
// divided by the target's parts, which must not be zero. TargetScale {1, 1, 1.25} with a lerp of
// 0.5 gives s = 1.125 and a result of {0.9, 1.125, 1.125}.
Engine::Vector3 ScaleCharacter::LocalScaleFor() const {
    if (Mode == ModeKind::Scale) return TargetScale;
    const float t = Engine::Math::Clamp01(CounterScaleLerp);
    const float z = TargetScale.z;
    const float s = z + (1.0f - z) * t;
    return {s / TargetScale.z, s / TargetScale.y, s / TargetScale.x};
}

void ScaleCharacter::LateUpdate() { GetTransform().SetLocalScale(LocalScaleFor()); }

// --- MipBiasAdjust ----------------------------------------------------------------------------

void MipBiasAdjust::Start() {
    // Textures and biases pair by index; the shorter list ends the loop and empty texture slots
    // are skipped.
    for (std::size_t i = 0; i < Textures.size() && i < MipBias.size(); ++i)
        if (Textures[i]) Textures[i]->SetMipBias(MipBias[i]);
}

// --- CameraController -------------------------------------------------------------------------

CameraController* CameraController::instance = nullptr;

// The first controller to get here keeps the pointer; a later one destroys its own scene object,
// and its Start and Update do nothing.
void CameraController::OnCreate() {
    if (instance != nullptr && instance != this) {
        Engine::Object::Destroy(&GetSceneObject());
        return;
    }
    instance = this;
}

// Only the holder clears the pointer, so a duplicate going away does not unseat the live
// controller.
void CameraController::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void CameraController::Start() {
    if (instance != this) return;
    _camera = Engine::Camera::Main();
    cameraRoot = &GetTransform();
    // Half the texture's size, in whole pixels, puts the hot spot at its centre: 33 by 32 gives
    // {16, 16}. It has to be set before setDefaultCursor, which passes it on.
    if (cursorTexture)
        hotSpot = {static_cast<float>(cursorTexture->Width() / 2), static_cast<float>(cursorTexture->Height() / 2)};
    setDefaultCursor();
    if (Engine::Camera* camera = _camera.Get()) {
        cameraOffsetDefault = camera->GetTransform().LocalPosition();
        cameraOffset = cameraOffsetDefault;
    }
    Engine::Vector3 euler = GetTransform().LocalEulerAngles();
    cameraRotationDefault = euler;
    cameraRotationTarget = euler;
}

// 0 gives ZoomMin and 1 gives ZoomMax. With the default range, 0.5 gives -0.6 - 2.5 * 0.5 = -1.85.
float CameraController::ZoomDepth() const { return ZoomMin + (ZoomMax - ZoomMin) * Engine::Math::Clamp01(zoomTarget); }

void CameraController::Update() {
    if (instance != this) return;
    Engine::EventSystem* events = Engine::EventSystem::Current();
    const bool overUi = events != nullptr && events->IsPointerOverSceneObject();
    const Engine::Vector3 mouse = Engine::Input::MousePosition();
    // Zooming and starting a drag or pan need the pointer off the UI. A drag already under way is
    // handled outside this block, so it carries on when the pointer crosses the UI.
    if (!overUi) {
        const float width = static_cast<float>(std::max(1, Engine::Screen::Width()));
        const float height = static_cast<float>(std::max(1, Engine::Screen::Height()));
        const Engine::Vector3 p{mouse.x / width, mouse.y / height, mouse.z};
        const float scroll = Engine::Input::MouseScrollDelta().y;
        const float d = std::fabs(scroll);
        const float f = zoomTarget < 0.0f ? 0.2f : Engine::Math::Clamp01(zoomTarget) * 0.8f + 0.2f;
        // Scrolling also shifts the view by the pointer's distance from the screen centre. One
        // step with the pointer at three quarters of the width, zoomTarget 1 and the default scale
        // adds 0.25 * 1 * 0.5 * 1 = 0.125 to x; at the centre it adds nothing.
        cameraOffset.x += (p.x - 0.5f) * d * ZoomPanScale * f;
        cameraOffset.y += (p.y - 0.5f) * d * ZoomPanScale * f;
        cameraOffset.z += ZoomPanScale * p.z * d * f;
        // The step is a share of the current value: a scroll of 1 takes 0.5 to 0.45, and a scroll
        // of -1 takes it to 0.55.
        zoomTarget = Engine::Math::Clamp01(zoomTarget * (1.0f - scroll / 10.0f));
        if (Engine::Input::GetMouseButtonDown(1)) {
            dragging = true;
            mouseOldPos = mouse;
        }
        if (Engine::Input::GetMouseButtonDown(2)) {
            panning = true;
            mouseOldPos = mouse;
        }
    }
    if (Engine::Input::GetMouseButton(1) && dragging) {
        // The delta is old minus new, so moving 50 pixels right gives x = -50 and adds 10 to the
        // target's y angle. Storing the position afterwards makes the next frame count only new
        // movement.
        mouseDelta = mouseOldPos - mouse;
        cameraRotationTarget.x += mouseDelta.y / 5.0f;
        cameraRotationTarget.y -= mouseDelta.x / 5.0f;
        mouseOldPos = mouse;
    }
    if (Engine::Input::GetMouseButtonUp(1)) dragging = false;
    if (Engine::Input::GetMouseButton(2) && panning) {
        mouseDelta = mouseOldPos - mouse;
        // The negative divisor turns old minus new back into the pointer's direction: 50 pixels
        // right adds 0.1 to x.
        cameraOffset = cameraOffset + mouseDelta / -500.0f;
        mouseOldPos = mouse;
    }
    if (Engine::Input::GetMouseButtonUp(2)) panning = false;
    if (Engine::Input::GetKeyDown(Engine::KeyCode::F)) {
        cameraRotationTarget = cameraRotationDefault;
        cameraOffset = cameraOffsetDefault;
        zoomTarget = 1.0f;
    }
    // Depth comes from the zoom alone, so this runs after the pan and the reset, which both write
    // the whole offset.
    cameraOffset.z = ZoomDepth();
    const float dt = Engine::Time::deltaTime();
    if (Engine::Camera* camera = _camera.Get()) {
        Engine::Transform& t = camera->GetTransform();
        // dt * panSpeed is the share of the remaining way covered this frame, 0.06 for a 0.02
        // second frame at the default speed. The clamp makes a very long frame arrive at the
        // target.
        t.SetLocalPosition(Engine::Vector3::Lerp(t.LocalPosition(), cameraOffset, Engine::Math::Clamp01(dt * panSpeed)));
    }
    if (Engine::Transform* root = cameraRoot.Get())
        root->SetLocalRotation(Engine::Quaternion::Slerp(root->LocalRotation(), Engine::Quaternion::Euler(cameraRotationTarget),
                                                         dt * rotateSpeed));
}

void CameraController::setDefaultCursor() { Engine::PointerPicture::Show(cursorTexture, hotSpot); }

void CameraController::setCursor(std::shared_ptr<Engine::Texture> texture) {
    Engine::PointerPicture::Show(std::move(texture), hotSpot);
}

} // namespace CC
