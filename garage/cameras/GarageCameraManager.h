#pragma once
// Eases its own object toward the pose of the enabled camera template and back to its starting pose
// when the template goes. Main thread only.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

class CameraRotationTemplate;

class GarageCameraManager : public Engine::Component {
public:
    float defaultSpeed = 5.0f;

    ~GarageCameraManager() override;

    // The stored manager; when none is stored, the first one found in the scene is stored and returned.
    static GarageCameraManager* instance();

    void ApplyTemplate(const CameraRotationTemplate& cameraTemplate);
    void ResetTransform();

    CameraRotationTemplate* CurrentTemplate() const { return m_currentTemplate.Get(); }
    Engine::Vector3 TargetPosition() const { return targetPosition; }
    Engine::Quaternion TargetRotation() const { return targetRotation; }
    float TargetSpeed() const { return targetSpeed; }

    void OnCreate() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    Engine::Vector3 defaultPosition;
    Engine::Quaternion defaultRotation = Engine::Quaternion::identity;
    Engine::Ref<CameraRotationTemplate> m_currentTemplate;
    Engine::Vector3 targetPosition;
    Engine::Quaternion targetRotation = Engine::Quaternion::identity;
    float targetSpeed = 5.0f;
};
