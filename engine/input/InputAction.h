#pragma once
// An action of the action-based input: a name, a kind and bindings to the source's controls, with
// callbacks when it starts, performs and is cancelled. Enabled actions are updated by their source at
// each frame start.
//
// Binding paths:
//   "key/<KeyName>"        1 while the key is held ("key/Space")
//   "button/<name>"        a virtual button
//   "axis/<name>"          a raw named axis (-1..1)
//   "mouse/<0..2>"         a mouse button
//   "axes/<x>/<y>"         two named axes as a 2D value
//   "keys/<up>/<down>/<left>/<right>"  four keys as a 2D value
// An action reads the binding with the largest actuation.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/math/Vector2.h"

namespace Engine {

class InputSource;

class InputAction {
public:
    enum class Type {
        Button, // performed when the actuation reaches the press point, cancelled on release
        Value,  // performed when it leaves 0 and each time it changes, cancelled back at 0
    };
    using Callback = std::function<void(InputAction&)>;

    explicit InputAction(std::string name, Type type = Type::Button);
    ~InputAction();
    InputAction(const InputAction&) = delete;
    InputAction& operator=(const InputAction&) = delete;

    const std::string& Name() const { return name_; }
    Type GetType() const { return type_; }
    // Unknown paths are refused with an error.
    bool AddBinding(std::string path);
    const std::vector<std::string>& Bindings() const { return bindings_; }

    // Joins the current input source (an error without one); Disable leaves it and cancels a running action.
    void Enable();
    void Disable();
    bool Enabled() const { return source_ != nullptr; }

    template <typename T>
    T ReadValue() const;
    bool IsPressed() const { return pressed_; }
    bool WasPressedThisFrame() const;
    bool WasReleasedThisFrame() const;
    bool WasPerformedThisFrame() const;
    bool Triggered() const { return WasPerformedThisFrame(); }

    std::uint64_t AddStarted(Callback cb) { return Add(started_, std::move(cb)); }
    std::uint64_t AddPerformed(Callback cb) { return Add(performed_, std::move(cb)); }
    std::uint64_t AddCanceled(Callback cb) { return Add(canceled_, std::move(cb)); }
    void RemoveCallback(std::uint64_t id);

    static constexpr float PressPoint = 0.5f;

private:
    friend class InputSource;
    using List = std::vector<std::pair<std::uint64_t, std::shared_ptr<Callback>>>;
    std::uint64_t Add(List& list, Callback cb);
    void Fire(List& list);
    // Called by the source at frame start.
    void Update();
    Vector2 ReadVector() const;
    float Actuation() const;

    std::string name_;
    Type type_;
    std::vector<std::string> bindings_;
    InputSource* source_ = nullptr; // does not own; clears this when it goes away
    List started_, performed_, canceled_;
    std::uint64_t nextId_ = 0;
    float lastActuation_ = 0.0f;
    Vector2 lastValue_;
    bool pressed_ = false;
    std::int64_t pressedFrame_ = -1;
    std::int64_t releasedFrame_ = -1;
    std::int64_t performedFrame_ = -1;
};

template <> float InputAction::ReadValue<float>() const;
template <> Vector2 InputAction::ReadValue<Vector2>() const;
template <> bool InputAction::ReadValue<bool>() const;

// A named set of actions, enabled and disabled together. Owns its actions.
class InputActionMap {
public:
    explicit InputActionMap(std::string name) : name_(std::move(name)) {}
    const std::string& Name() const { return name_; }
    InputAction& AddAction(std::string name, InputAction::Type type = InputAction::Type::Button);
    InputAction* FindAction(std::string_view name) const;
    void Enable();
    void Disable();

private:
    std::string name_;
    std::vector<std::unique_ptr<InputAction>> actions_;
};

} // namespace Engine
