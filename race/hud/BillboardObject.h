#pragma once
// Turns its object to face the main camera after the frame's updates; behind the camera it keeps its
// last rotation.
#include "engine/core/Component.h"

class BillboardObject : public Engine::Component {
public:
    BillboardObject() = default;
    BillboardObject(const BillboardObject&) = default;

protected:
    void LateUpdate() override;
};
