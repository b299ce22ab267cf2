/*
 * Stamps each enabled camera from a rising counter and lists the current world's active ones by
 * depth, ties settled by that stamp. The main-camera lookup walks the same list, so the lowest
 * depth wins among several tagged cameras.
 */
#include "engine/render/Camera.h"

#include <algorithm>

#include "engine/core/World.h"
#include "engine/math/Math.h"

namespace Engine {

namespace {
std::uint64_t nextEnableOrder = 0;
} // namespace

void Camera::OnEnable() { enabledOrder_ = ++nextEnableOrder; }

void Camera::SetFieldOfView(float degrees) {
    // NaN is the one value unequal to itself; it becomes 60.
    fieldOfView_ = degrees != degrees ? 60.0f : Math::Clamp(degrees, 1e-5f, 179.0f);
}

std::vector<Camera*> Camera::AllCameras() {
    std::vector<Camera*> cameras;
    if (World* w = World::Current())
        for (Camera* c : w->FindAllInScene<Camera>(false))
            if (c->IsActiveAndEnabled()) cameras.push_back(c);
    std::stable_sort(cameras.begin(), cameras.end(), [](const Camera* a, const Camera* b) {
        return a->depth_ != b->depth_ ? a->depth_ < b->depth_ : a->enabledOrder_ < b->enabledOrder_;
    });
    return cameras;
}

Camera* Camera::Main() {
    for (Camera* c : AllCameras())
        if (c->HasTag("MainCamera")) return c;
    return nullptr;
}

} // namespace Engine
