#pragma once
// A virtual camera: a wish for how the real camera should look. Of the enabled virtual cameras on
// active objects, the one with the highest priority is live; on a tie, the one enabled last.
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace Engine {

class VirtualCamera : public Component {
public:
    // The live camera of the current world, null when none is enabled.
    static VirtualCamera* Live();

    int Priority() const { return priority_; }
    void SetPriority(int priority) { priority_ = priority; }
    Transform* Follow() const { return follow_.Get(); }
    void SetFollow(Transform* target) { follow_ = target; }
    Transform* LookAt() const { return lookAt_.Get(); }
    void SetLookAt(Transform* target) { lookAt_ = target; }
    float FieldOfView() const { return fieldOfView_; }
    void SetFieldOfView(float degrees) { fieldOfView_ = degrees; }
    bool IsLive() const { return Live() == this; }
    // Raises this camera above others of its priority, as enabling it again would.
    void MoveToTopOfPrioritySubqueue();

    void OnEnable() override;

private:
    Ref<Transform> follow_;
    Ref<Transform> lookAt_;
    float fieldOfView_ = 60.0f;
    int priority_ = 10;
    std::uint64_t activation_ = 0;
};

} // namespace Engine
