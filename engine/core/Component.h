#pragma once
// A piece of behaviour or data attached to one game object, with the lifecycle callbacks the world
// calls. Every component has an enabled flag; for plain data components it only gates the callbacks.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/Object.h"
#include "engine/tasks/RoutineHandle.h"

namespace Engine {

class Collider;
struct Collision;
class SceneObject;
class Transform;
class World;
class Routine;
enum class SendMessageOptions;
struct MethodValue;

class Component : public Object {
public:
    ~Component() override;

    SceneObject& GetSceneObject() const { return *gameObject_; }
    Transform& GetTransform() const;
    const std::string& Tag() const;
    bool HasTag(std::string_view tag) const;

    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    // Enabled and on an object that is active in the hierarchy.
    bool IsActiveAndEnabled() const;

    // --- lifecycle, called by the world ---
    // Once, when the object is first active in the hierarchy (never for an object that stays inactive).
    virtual void OnCreate() {}
    virtual void OnEnable() {}
    // Once, before the first Update and after the objects created with this one all exist.
    virtual void Start() {}
    virtual void Update() {}
    // Every physics step, at the fixed time step.
    virtual void PhysicsStep() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    // Only for components that were created (OnCreate ran).
    virtual void OnDestroy() {}
    virtual void OnPause(bool paused) { (void)paused; }
    virtual void OnQuit() {}
    // Raised by the physics step.
    virtual void OnEnterTrigger(Collider& other) { (void)other; }
    virtual void OnStayInTrigger(Collider& other) { (void)other; }
    virtual void OnLeaveTrigger(Collider& other) { (void)other; }
    virtual void OnContactBegin(const Collision& collision) { (void)collision; }
    virtual void OnContactStay(const Collision& collision) { (void)collision; }
    virtual void OnContactEnd(const Collision& collision) { (void)collision; }

    // Deep copy for Instantiate. Components added through AddComponent<T> with a copyable T get this
    // for free (the copy constructor); override for a component that cannot be copied member-wise.
    virtual std::unique_ptr<Component> CloneComponent() const;

    // --- routines, owned by this component: stopped when it is destroyed or its object deactivated ---
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(const RoutineHandle& handle);
    void StopAllRoutines();

    // --- lookups on the own object, as game code reads them on a component ---
    template <typename T> T* GetComponent() const;
    template <typename T> std::vector<T*> GetComponents() const;
    template <typename T> T* GetComponentInChildren(bool includeInactive = false) const;
    template <typename T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <typename T> T* GetComponentInParent(bool includeInactive = false) const;
    template <typename T> bool TryGetComponent(T*& component) const;
    int SendMessage(std::string_view methodName, const MethodValue& argument, SendMessageOptions options) const;
    int SendMessage(std::string_view methodName) const;

    // The component's class name, for log lines ("Engine::Transform").
    std::string TypeName() const;

    // Lifecycle state, read by the world and tests.
    bool IsCreated() const { return awake_; }
    bool HasStarted() const { return started_; }
    // False only for a component that was never added to an object.
    bool IsAttached() const { return gameObject_ != nullptr; }
    // Whether the class has a trigger callback of its own (OnEnterTrigger, OnStayInTrigger,
    // OnLeaveTrigger); true when that cannot be seen. The physics skips trigger pairs nobody hears.
    bool HearsTriggers() const { return hearsTriggers_; }

protected:
    Component();
    // Copies the behaviour's state only: the copy belongs to no object yet and has not been created.
    Component(const Component& other);
    Component& operator=(const Component&) = delete;

private:
    friend class SceneObject;
    friend class World;
    using CloneFn = std::unique_ptr<Component> (*)(const Component&);

    // Which of Update, PhysicsStep and LateUpdate a class has of its own: the world does not call the
    // empty ones. An override it cannot see (private, overloaded) counts as its own.
    enum StepBits : std::uint8_t { kUpdateStep = 1, kPhysicsStep = 2, kLateUpdateStep = 4, kAllSteps = 7 };
    template <typename T>
    static constexpr std::uint8_t OwnStepsOf() {
        std::uint8_t steps = 0;
        if constexpr (!requires { requires std::is_same_v<decltype(&T::Update), void (Component::*)()>; })
            steps |= kUpdateStep;
        if constexpr (!requires { requires std::is_same_v<decltype(&T::PhysicsStep), void (Component::*)()>; })
            steps |= kPhysicsStep;
        if constexpr (!requires { requires std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>; })
            steps |= kLateUpdateStep;
        return steps;
    }
    template <typename T>
    static constexpr bool HearsTriggersOf() {
        return !requires { requires std::is_same_v<decltype(&T::OnEnterTrigger), void (Component::*)(Collider&)>; } ||
               !requires { requires std::is_same_v<decltype(&T::OnStayInTrigger), void (Component::*)(Collider&)>; } ||
               !requires { requires std::is_same_v<decltype(&T::OnLeaveTrigger), void (Component::*)(Collider&)>; };
    }

    template <typename T>
    static std::unique_ptr<Component> CloneAs(const Component& c) {
        if constexpr (std::is_copy_constructible_v<T>)
            return std::unique_ptr<Component>(new T(static_cast<const T&>(c)));
        else
            return nullptr;
    }

    SceneObject* gameObject_ = nullptr; // does not own; the object owns this component
    CloneFn cloneFn_ = nullptr;
    std::uint64_t sequence_ = 0; // creation order, breaks ties of the execution order
    int executionOrder_ = 0;
    bool enabled_ = true;
    bool awake_ = false;
    bool enableCalled_ = false; // between OnEnable and OnDisable
    bool started_ = false;
    bool startQueued_ = false;
    bool inUpdateList_ = false;
    bool insertQueued_ = false;
    bool hasRoutines_ = false;
    bool destroyQueued_ = false;
    std::uint8_t ownSteps_ = kAllSteps;
    bool hearsTriggers_ = true;
};

} // namespace Engine

// Component lookups are templates over SceneObject; bring it in for every user of Component.
#include "engine/core/SceneObject.h"
