#pragma once
// A preset camera pose: enabling it sends the garage camera manager there, disabling it sends the
// manager back to its starting pose (whichever template was current).
#include "engine/core/Component.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

class CameraRotationTemplate : public Engine::Component {
public:
    Engine::Vector3 m_position;
    Engine::Quaternion m_rotation = Engine::Quaternion::identity;
    float m_speed = 10.0f;

    Engine::Vector3 position() const { return m_position; }
    Engine::Quaternion rotation() const { return m_rotation; }
    float speed() const { return m_speed; }

    void OnEnable() override;
    void OnDisable() override;
};
