#pragma once
// Small conveniences over the engine's objects: renaming, component lookups, delayed and animated
// calls run as routines of a component, the nearest of a set of transforms, and texture shapes.
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/tasks/RoutineHandle.h"

namespace Engine {
class RectTransform;
class Texture;
struct Sprite;
} // namespace Engine

namespace HelvarExtensions {

class CorvuExtensions {
public:
    // The pivot of sprites made from whole textures.
    static inline Engine::Vector2 Pivot{0.5f, 0.5f};

    // Name becomes "<name><instance id>"; a blank `newName` keeps the current name as the base.
    static void ReNameWithID(Engine::Object& obj, std::string_view newName = {});

    // Screen pixels of the first current touch, else of the mouse.
    static Engine::Vector2 GetFirstTouchOrMousePosition();

    template <class T>
    static T& GetOrAddComponent(Engine::SceneObject& object) {
        if (T* existing = object.GetComponent<T>()) return *existing;
        return object.AddComponent<T>();
    }
    template <class T>
    static T& GetOrAddComponent(Engine::Component& component) {
        return GetOrAddComponent<T>(component.GetSceneObject());
    }

    // `obj` itself when it is a T, else the T on `obj` when it is a scene object, else null.
    template <class T>
    static T* GetInterfaceType(Engine::Object* obj) {
        if (obj == nullptr) return nullptr;
        if (T* self = dynamic_cast<T*>(obj)) return self;
        if (auto* go = dynamic_cast<Engine::SceneObject*>(obj)) return go->GetComponent<T>();
        return nullptr;
    }

    // Fills a missing `component` with the object's own T; a given one is kept.
    template <class T>
    static void ValidateComponent(const Engine::SceneObject& object, T*& component) {
        if (component == nullptr) component = object.GetComponent<T>();
    }

    // Every T on the owner's object and its descendants; inactive ones only with `includeInactive`.
    template <class T>
    static std::vector<T*> GetChildren(const Engine::SceneObject& owner, bool includeInactive = false) {
        return owner.GetComponentsInChildren<T>(includeInactive);
    }
    template <class T>
    static std::vector<T*> GetChildren(const Engine::Component& owner, bool includeInactive = false) {
        return owner.GetSceneObject().GetComponentsInChildren<T>(includeInactive);
    }

    // Calls `action` after `timeDelay` seconds of scaled time, as a routine of `behaviour` (it stops
    // with it). An inactive behaviour's object starts nothing (logged by the engine).
    static Engine::RoutineHandle DelayAction(Engine::Component& behaviour, float timeDelay,
                                             std::function<void()> action);
    // Once per frame calls `action` with a value moving from `startValue` to `endValue` over
    // `duration` seconds of scaled time, then with `endValue` once more, and a frame later calls
    // `onComplete`. A duration of zero or less jumps to `endValue` at the first step.
    static Engine::RoutineHandle DoVirtualFloat(Engine::Component& behaviour, float startValue, float endValue,
                                                float duration, std::function<void(float)> action,
                                                std::function<void()> onComplete = nullptr);

    // Margins from the anchors: the lower-left corner at (left, bottom) from the lower-left anchor,
    // the upper-right corner at (-right, -top) from the upper-right anchor.
    // Margins left unsaid are 0; one margin alone is taken for all four sides (the form below).
    static void SetRect(Engine::RectTransform& rectTransform, float left, float top, float right = 0.0f,
                        float bottom = 0.0f);
    static void SetRect(Engine::RectTransform& rectTransform, float all = 0.0f) {
        SetRect(rectTransform, all, all, all, all);
    }
    // Stretches over the whole parent, then moves by `anchoredPosition`.
    static void SetFullSizeOfParent(Engine::RectTransform& rectTransform,
                                    Engine::Vector2 anchoredPosition = Engine::Vector2::zero);

    // The point nearest to `target` (the first of equal distances); null for an empty list.
    // Null entries are skipped.
    static Engine::Transform* FindNearWith(const std::vector<Engine::Transform*>& points,
                                           const Engine::Transform& target);
    static Engine::Transform* FindNearWith(const std::vector<Engine::SceneObject*>& points,
                                           const Engine::Transform& target);

    // A new sprite over the whole texture. Sprites carry no pivot of their own here; the pivot of
    // such sprites is `Pivot`.
    static std::shared_ptr<const Engine::Sprite> ToSprite(const Engine::Texture& texture);
    // (width, height) in pixels.
    static Engine::Vector2 Size(const Engine::Texture& texture);
    // At (0, 0), the texture's width and height.
    static Engine::Rect Rect(const Engine::Texture& texture);
};

} // namespace HelvarExtensions
