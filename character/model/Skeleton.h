#pragma once
// Components that keep worn meshes on the driver's body and shape it: a separately rigged mesh that
// follows the body's skeleton, foot bones shifted by the shoes worn, bones scaled by height and
// width (or kept from growing with their parent), texture mip biases, and the preview camera.
// The per-frame work runs after animation, on top of the animated pose.
#include <memory>
#include <vector>

#include "character/model/CharacterAssets.h"
#include "engine/core/Component.h"
#include "engine/math/Quaternion.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace Engine {
class Camera;
class Texture;
class Transform;
} // namespace Engine

namespace CC {

class CopyPose : public Engine::Component {
public:
    Engine::Ref<Engine::Transform> sourceRoot, targetRoot;
    std::vector<Engine::Ref<Engine::Transform>> sourceBones, targetBones;

    void Start() override;
    void LateUpdate() override;
};

class TransformBone : public Engine::Component {
public:
    enum class AxisKind { X = 0, Y = 1, Z = 2 };
    enum class ModeKind { Height = 0, FootRotation = 1, BallRotation = 2 };

    Engine::Vector3 offset;
    AxisKind Axis = AxisKind::X;
    ModeKind Mode = ModeKind::Height;

    void SetOffset(const FootOffset& footOffset);
    void LateUpdate() override;

private:
    // The bone's own local pose under the offset, and the pose it was left in: a bone found as it
    // was left is not animated, and gets the offset on its own pose again rather than on top of it.
    bool applied_ = false;
    Engine::Vector3 basePosition_, appliedPosition_;
    Engine::Quaternion baseRotation_, appliedRotation_;
};

class ScaleCharacter : public Engine::Component {
public:
    enum class ModeKind { Scale = 0, CounterScale = 1 };

    Engine::Vector3 TargetScale{1.0f, 1.0f, 1.0f};
    float Height = 1.0f;
    float Width = 1.0f;
    float CounterScaleLerp = 0.5f;
    ModeKind Mode = ModeKind::Scale;

    void SetHeight(float h);
    void SetWidth(float w);
    // The local scale this frame's late update gives the bone.
    Engine::Vector3 LocalScaleFor() const;
    void LateUpdate() override;
};

class MipBiasAdjust : public Engine::Component {
public:
    std::vector<float> MipBias;
    std::vector<std::shared_ptr<Engine::Texture>> Textures;

    void Start() override;
};

// Orbit, pan and zoom of the preview camera with the mouse, with a cursor of its own.
class CameraController : public Engine::Component {
public:
    static CameraController* instance;

    float ZoomMin = -0.6f;
    float ZoomMax = -3.1f;
    float ZoomPanScale = 0.5f;
    Engine::Ref<Engine::Camera> _camera;
    Engine::Ref<Engine::Transform> cameraRoot;
    float zoomTarget = 1.0f;
    Engine::Vector3 mouseOldPos, mouseDelta;
    Engine::Vector3 cameraRotationTarget{10.0f, -5.0f, 0.0f};
    Engine::Vector3 cameraRotationDefault;
    float rotateSpeed = 5.0f;
    bool dragging = false;
    Engine::Vector3 cameraOffset, cameraOffsetDefault;
    float panSpeed = 3.0f;
    bool panning = false;
    std::shared_ptr<Engine::Texture> cursorTexture;
    Engine::Vector2 hotSpot;

    void OnCreate() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    void setDefaultCursor();
    void setCursor(std::shared_ptr<Engine::Texture> texture);
    // The camera's local z the zoom aims at.
    float ZoomDepth() const;
};

} // namespace CC
