#include "core/utils/CorvuExtensions.h"

#include <limits>
#include <string>

#include "core/utils/StringExtensions.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/math/Math.h"
#include "engine/render/Texture.h"
#include "engine/tasks/Routine.h"
#include "engine/tasks/Waits.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"

namespace HelvarExtensions {

namespace {

// Parameters are taken by value: the routine frame keeps its own copies.
Engine::Routine DelayRoutine(float timeDelay, std::function<void()> action) {
    co_await Engine::Wait::Seconds(timeDelay);
    if (action) action();
}

Engine::Routine VirtualFloatRoutine(float startValue, float endValue, float duration,
                                    std::function<void(float)> action, std::function<void()> onComplete) {
    // A zero, negative or NaN duration would give NaN or a progress that never reaches the end.
    const bool instant = !(duration > 0.0f);
    float progress = 0.0f;
    while (progress <= 1.0f) {
        progress += instant ? std::numeric_limits<float>::infinity() : Engine::Time::deltaTime() / duration;
        if (action) action(startValue + Engine::Math::Clamp01(progress) * (endValue - startValue));
        co_await Engine::Wait::NextFrame();
    }
    if (action) action(endValue);
    co_await Engine::Wait::NextFrame();
    if (onComplete) onComplete();
}

} // namespace

void CorvuExtensions::ReNameWithID(Engine::Object& obj, std::string_view newName) {
    std::string base = StringExtensions::IsNullOrWhitespace(newName) ? obj.Name() : std::string(newName);
    obj.SetName(base + std::to_string(obj.InstanceId()));
}

Engine::Vector2 CorvuExtensions::GetFirstTouchOrMousePosition() {
    if (Engine::Input::TouchCount() > 0) return Engine::Input::GetTouch(0).position;
    const Engine::Vector3 mouse = Engine::Input::MousePosition();
    return {mouse.x, mouse.y};
}

Engine::RoutineHandle CorvuExtensions::DelayAction(Engine::Component& behaviour, float timeDelay,
                                                   std::function<void()> action) {
    return behaviour.StartRoutine(DelayRoutine(timeDelay, std::move(action)));
}

Engine::RoutineHandle CorvuExtensions::DoVirtualFloat(Engine::Component& behaviour, float startValue, float endValue,
                                                      float duration, std::function<void(float)> action,
                                                      std::function<void()> onComplete) {
    return behaviour.StartRoutine(
        VirtualFloatRoutine(startValue, endValue, duration, std::move(action), std::move(onComplete)));
}

void CorvuExtensions::SetRect(Engine::RectTransform& rectTransform, float left, float top, float right,
                              float bottom) {
    using Engine::Vector2;
    // The corners relative to the anchors are anchoredPosition -/+ sizeDelta split at the pivot;
    // moving one corner changes the size and shifts the pivot's position by its share.
    const Vector2 pivot = rectTransform.Pivot();
    const Vector2 offsetMin{left, bottom};
    Vector2 shift = offsetMin - (rectTransform.AnchoredPosition() - rectTransform.SizeDelta() * pivot);
    rectTransform.SetSizeDelta(rectTransform.SizeDelta() - shift);
    rectTransform.SetAnchoredPosition(rectTransform.AnchoredPosition() + shift * (Vector2::one - pivot));

    const Vector2 offsetMax{-right, -top};
    shift = offsetMax - (rectTransform.AnchoredPosition() + rectTransform.SizeDelta() * (Vector2::one - pivot));
    rectTransform.SetSizeDelta(rectTransform.SizeDelta() + shift);
    rectTransform.SetAnchoredPosition(rectTransform.AnchoredPosition() + shift * pivot);
}

void CorvuExtensions::SetFullSizeOfParent(Engine::RectTransform& rectTransform, Engine::Vector2 anchoredPosition) {
    rectTransform.SetAnchorMin(Engine::Vector2::zero);
    rectTransform.SetAnchorMax(Engine::Vector2::one);
    rectTransform.SetSizeDelta(Engine::Vector2::zero);
    rectTransform.SetAnchoredPosition(anchoredPosition);
}

Engine::Transform* CorvuExtensions::FindNearWith(const std::vector<Engine::Transform*>& points,
                                                 const Engine::Transform& target) {
    const Engine::Vector3 to = target.Position();
    Engine::Transform* nearest = nullptr;
    float best = 0.0f;
    for (Engine::Transform* point : points) {
        if (point == nullptr) continue;
        const float d = (point->Position() - to).SqrMagnitude();
        if (nearest == nullptr || d < best) {
            nearest = point;
            best = d;
        }
    }
    return nearest;
}

Engine::Transform* CorvuExtensions::FindNearWith(const std::vector<Engine::SceneObject*>& points,
                                                 const Engine::Transform& target) {
    std::vector<Engine::Transform*> transforms;
    transforms.reserve(points.size());
    for (Engine::SceneObject* go : points)
        if (go != nullptr) transforms.push_back(&go->GetTransform());
    return FindNearWith(transforms, target);
}

std::shared_ptr<const Engine::Sprite> CorvuExtensions::ToSprite(const Engine::Texture& texture) {
    return Engine::Sprite::Create(texture.Name(), Rect(texture), texture.InstanceId());
}

Engine::Vector2 CorvuExtensions::Size(const Engine::Texture& texture) {
    return {static_cast<float>(texture.Width()), static_cast<float>(texture.Height())};
}

Engine::Rect CorvuExtensions::Rect(const Engine::Texture& texture) {
    return {Engine::Vector2::zero, Size(texture)};
}

} // namespace HelvarExtensions
