#pragma once
// The scriptable source of all input: tests and the scripted command feed it, game code reads it
// through Input (and InputAction). Everything fed becomes visible at the start of the next frame,
// so a key press shows as "down" for exactly one frame, whatever happens in between.
//
// Constructed with a main loop, the source starts each frame in the loop's frame-start phase;
// without one, the owner calls BeginFrame itself. The newest source is the current one; destroying
// it makes the previous one current again. Main thread only.
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/input/KeyCode.h"
#include "engine/input/Touch.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace Engine {

class InputAction;
class MainLoop;

class InputSource {
public:
    InputSource();
    // Runs BeginFrame at every frame start of `loop`; must be destroyed before the loop.
    explicit InputSource(MainLoop& loop);
    ~InputSource();
    InputSource(const InputSource&) = delete;
    InputSource& operator=(const InputSource&) = delete;

    static InputSource* Current();

    // --- feeding: takes effect at the next frame start, in the order fed ---
    void PressKey(std::string_view name);
    void ReleaseKey(std::string_view name);
    void PressKey(KeyCode key) { PressKey(KeyCodeName(key)); }
    void ReleaseKey(KeyCode key) { ReleaseKey(KeyCodeName(key)); }
    // Virtual buttons of the input settings ("Fire1", "Submit", ...).
    void PressButton(std::string_view name);
    void ReleaseButton(std::string_view name);
    // Raw value of a named axis ("Horizontal", "Mouse X"); held until changed.
    void SetAxis(std::string_view name, float value);
    void SetMousePosition(Vector3 position);
    // 0 left, 1 right, 2 middle, 3..6 extra buttons; also readable as the keys Mouse0..Mouse6.
    void PressMouseButton(int button);
    void ReleaseMouseButton(int button);
    // For one frame.
    void SetMouseScrollDelta(Vector2 delta);
    // A finger goes down (Began), moves (Moved; Stationary in frames without movement), lifts
    // (Ended) or is cancelled by the system (Canceled); the ended touch is gone the frame after.
    void BeginTouch(int fingerId, Vector2 position);
    void MoveTouch(int fingerId, Vector2 position);
    void EndTouch(int fingerId);
    void CancelTouch(int fingerId);
    void SetAcceleration(Vector3 acceleration);
    void SetJoystickNames(std::vector<std::string> names);
    void SetTouchSupported(bool supported);

    // Starts a frame: ages the touches, applies what was fed, then updates the enabled actions.
    void BeginFrame();
    // Frames begun so far.
    std::int64_t Frame() const { return frame_; }

    // --- state of the current frame ---
    bool GetKey(std::string_view name) const;
    bool GetKeyDown(std::string_view name) const;
    bool GetKeyUp(std::string_view name) const;
    bool GetButton(std::string_view name) const;
    bool GetButtonDown(std::string_view name) const;
    bool GetButtonUp(std::string_view name) const;
    bool AnyKey() const;
    bool AnyKeyDown() const;
    // Named axes as fed; "Joystick{n}Button{b}" also reads 1 while that key is held.
    float GetAxisRaw(std::string_view name) const;
    // The first key of the enumeration, in its order, that went down this frame; None when none did.
    KeyCode FirstKeyDown() const;
    // Every axis reads 0 until it is fed again (also drops axis values fed for the next frame).
    void ResetAxes();
    Vector3 MousePosition() const { return mousePosition_; }
    Vector2 MouseScrollDelta() const { return scrollDelta_; }
    const std::vector<Touch>& Touches() const { return touches_; }
    Vector3 Acceleration() const { return acceleration_; }
    const std::vector<std::string>& JoystickNames() const { return joysticks_; }
    bool TouchSupported() const { return touchSupported_; }

    // Called by InputAction::Enable / Disable.
    void AddAction(InputAction& action);
    void RemoveAction(InputAction& action);

private:
    struct Pressable {
        bool held = false;
        std::int64_t downFrame = -1;
        std::int64_t upFrame = -1;
    };
    enum class Kind { KeyDown, KeyUp, ButtonDown, ButtonUp, Axis, Mouse, Scroll, TouchBegin, TouchMove,
                      TouchEnd, TouchCancel, Acceleration };
    struct Pending {
        Kind kind;
        std::string name;
        int finger = 0;
        Vector3 value;
    };
    void Feed(Kind kind, std::string_view name, int finger = 0, Vector3 value = {});
    void Apply(const Pending& p);
    void Press(std::unordered_map<std::string, Pressable>& map, const std::string& name, bool down);
    Touch* FindTouch(int fingerId);
    static const Pressable* Find(const std::unordered_map<std::string, Pressable>& map, std::string_view name);

    MainLoop* loop_ = nullptr; // does not own; outlives this source
    std::uint64_t hook_ = 0;
    std::int64_t frame_ = 0;
    std::vector<Pending> pending_;
    std::unordered_map<std::string, Pressable> keys_;
    std::unordered_map<std::string, Pressable> buttons_;
    std::unordered_map<std::string, float> axes_;
    std::vector<Touch> touches_;
    std::vector<InputAction*> actions_; // do not own; an action leaves this list when it is disabled or destroyed
    std::vector<std::string> joysticks_;
    Vector3 mousePosition_;
    Vector2 scrollDelta_;
    Vector3 acceleration_;
    bool touchSupported_ = true;
};

} // namespace Engine
