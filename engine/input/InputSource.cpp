/*
 * Queues fed input and turns it into per-frame state that game code polls. The feeding methods
 * append records to one pending list; BeginFrame advances the frame number, ages the touches,
 * applies the records in order and then updates the registered actions, so actions see the
 * finished state of the frame. Keys and buttons remember the frame numbers of their last press and
 * release, and the down and up queries compare these with the current frame.
 */
#include "engine/input/InputSource.h"

#include <algorithm>

#include "engine/core/MainLoop.h"
#include "engine/input/InputAction.h"
#include "engine/log/Debug.h"

namespace Engine {

namespace {
// Live sources, newest last; the last is the current one.
std::vector<InputSource*>& Sources() {
    static std::vector<InputSource*> sources;
    return sources;
}
} // namespace

InputSource::InputSource() { Sources().push_back(this); }

// Delegates first, so the source is registered before the loop can call it. The hook captures
// this, which is why the source must stay at its address and the destructor must remove the hook.
InputSource::InputSource(MainLoop& loop) : InputSource() {
    loop_ = &loop;
    hook_ = loop.AddHook(LoopPhase::FrameStart, [this] { BeginFrame(); });
}

InputSource::~InputSource() {
    if (loop_) loop_->RemoveHook(hook_);
    // Actions hold a plain pointer back to this source; clearing it makes them report as disabled
    // instead of following a dangling pointer.
    for (InputAction* a : actions_) a->source_ = nullptr;
    auto& s = Sources();
    s.erase(std::remove(s.begin(), s.end(), this), s.end());
}

InputSource* InputSource::Current() { return Sources().empty() ? nullptr : Sources().back(); }

void InputSource::Feed(Kind kind, std::string_view name, int finger, Vector3 value) {
    pending_.push_back({kind, std::string(name), finger, value});
}

void InputSource::PressKey(std::string_view name) { Feed(Kind::KeyDown, name); }
void InputSource::ReleaseKey(std::string_view name) { Feed(Kind::KeyUp, name); }
void InputSource::PressButton(std::string_view name) { Feed(Kind::ButtonDown, name); }
void InputSource::ReleaseButton(std::string_view name) { Feed(Kind::ButtonUp, name); }
void InputSource::SetAxis(std::string_view name, float value) { Feed(Kind::Axis, name, 0, {value, 0, 0}); }
void InputSource::SetMousePosition(Vector3 position) { Feed(Kind::Mouse, {}, 0, position); }
void InputSource::SetMouseScrollDelta(Vector2 delta) { Feed(Kind::Scroll, {}, 0, {delta.x, delta.y, 0}); }
void InputSource::BeginTouch(int fingerId, Vector2 p) { Feed(Kind::TouchBegin, {}, fingerId, {p.x, p.y, 0}); }
void InputSource::MoveTouch(int fingerId, Vector2 p) { Feed(Kind::TouchMove, {}, fingerId, {p.x, p.y, 0}); }
void InputSource::EndTouch(int fingerId) { Feed(Kind::TouchEnd, {}, fingerId); }
void InputSource::CancelTouch(int fingerId) { Feed(Kind::TouchCancel, {}, fingerId); }
void InputSource::SetAcceleration(Vector3 a) { Feed(Kind::Acceleration, {}, 0, a); }
void InputSource::SetJoystickNames(std::vector<std::string> names) { joysticks_ = std::move(names); }
void InputSource::SetTouchSupported(bool supported) { touchSupported_ = supported; }

// Mouse buttons are ordinary keys: button 2 becomes the key Mouse2. A number outside 0..6 logs an
// error and queues nothing.
void InputSource::PressMouseButton(int button) {
    if (button < 0 || button > 6) {
        Debug::LogError("[Input] Mouse button " + std::to_string(button) + " does not exist (0..6)");
        return;
    }
    PressKey("Mouse" + std::to_string(button));
}

void InputSource::ReleaseMouseButton(int button) {
    if (button < 0 || button > 6) {
        Debug::LogError("[Input] Mouse button " + std::to_string(button) + " does not exist (0..6)");
        return;
    }
    ReleaseKey("Mouse" + std::to_string(button));
}

void InputSource::BeginFrame() {
    // Must come first, since Press stamps this number. Stamps start at -1 and frames at 0, so a
    // key that was never fed matches no frame.
    ++frame_;
    // Last frame's ended touches are gone; the rest stand still until they move again.
    touches_.erase(std::remove_if(touches_.begin(), touches_.end(),
                                  [](const Touch& t) {
                                      return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
                                  }),
                   touches_.end());
    for (Touch& t : touches_) {
        t.phase = TouchPhase::Stationary;
        t.deltaPosition = {};
    }
    // Scroll lasts one frame, whereas axes, mouse position and acceleration keep their last value.
    scrollDelta_ = {};

    std::vector<Pending> pending;
    // The swap leaves pending_ empty, so input fed by an action's callback during this call waits
    // for the next frame.
    pending.swap(pending_);
    for (const Pending& p : pending) Apply(p);

    // Iterates over a copy because callbacks may enable, disable or destroy actions, which changes
    // actions_. The lookup in the live list skips an action removed meanwhile before its pointer
    // is used; one added during the loop gets its first update next frame.
    const auto actions = actions_;
    for (InputAction* a : actions)
        if (std::find(actions_.begin(), actions_.end(), a) != actions_.end()) a->Update();
}

Touch* InputSource::FindTouch(int fingerId) {
    for (Touch& t : touches_)
        if (t.fingerId == fingerId) return &t;
    return nullptr;
}

void InputSource::Press(std::unordered_map<std::string, Pressable>& map, const std::string& name, bool down) {
    Pressable& p = map[name];
    // A repeated press while held changes nothing, so it does not produce a second down. A press
    // and release fed for the same frame, say 7, leave held false with both stamps at 7:
    // GetKeyDown and GetKeyUp are true, GetKey is false.
    if (p.held == down) return;
    p.held = down;
    (down ? p.downFrame : p.upFrame) = frame_;
}

void InputSource::Apply(const Pending& p) {
    const Vector2 at{p.value.x, p.value.y};
    switch (p.kind) {
    case Kind::KeyDown: Press(keys_, p.name, true); break;
    case Kind::KeyUp: Press(keys_, p.name, false); break;
    case Kind::ButtonDown: Press(buttons_, p.name, true); break;
    case Kind::ButtonUp: Press(buttons_, p.name, false); break;
    case Kind::Axis: axes_[p.name] = p.value.x; break;
    case Kind::Mouse: mousePosition_ = p.value; break;
    case Kind::Scroll: scrollDelta_ = Vector2{scrollDelta_.x + at.x, scrollDelta_.y + at.y}; break;
    case Kind::Acceleration: acceleration_ = p.value; break;
    case Kind::TouchBegin:
        if (FindTouch(p.finger)) {
            Debug::LogWarning("[Input] Finger " + std::to_string(p.finger) + " is already down; taken as a move");
            // Reusing the move branch keeps one entry per finger and leaves rawPosition at the
            // first contact.
            Apply({Kind::TouchMove, {}, p.finger, p.value});
            break;
        }
        touches_.push_back(Touch{p.finger, at, {}, at, 1, TouchPhase::Began});
        break;
    case Kind::TouchMove:
        if (Touch* t = FindTouch(p.finger); t && t->phase != TouchPhase::Ended && t->phase != TouchPhase::Canceled) {
            // Sums the steps of the frame: from (10, 10), moves to (13, 10) and then (13, 14) give
            // a delta of (3, 4).
            t->deltaPosition = Vector2{t->deltaPosition.x + at.x - t->position.x,
                                       t->deltaPosition.y + at.y - t->position.y};
            t->position = at;
            if (t->phase != TouchPhase::Began) t->phase = TouchPhase::Moved; // a touch that began this frame shows Began
        } else {
            Debug::LogWarning("[Input] Finger " + std::to_string(p.finger) + " is not down; the move is ignored");
        }
        break;
    case Kind::TouchEnd:
    case Kind::TouchCancel:
        // Only the phase changes here; the entry stays until the next BeginFrame so that readers
        // can see the lift.
        if (Touch* t = FindTouch(p.finger))
            t->phase = p.kind == Kind::TouchEnd ? TouchPhase::Ended : TouchPhase::Canceled;
        else
            Debug::LogWarning("[Input] Finger " + std::to_string(p.finger) + " is not down; the lift is ignored");
        break;
    }
}

const InputSource::Pressable* InputSource::Find(const std::unordered_map<std::string, Pressable>& map,
                                                std::string_view name) {
    auto it = map.find(std::string(name));
    return it == map.end() ? nullptr : &it->second;
}

bool InputSource::GetKey(std::string_view name) const {
    const Pressable* p = Find(keys_, name);
    return p && p->held;
}
bool InputSource::GetKeyDown(std::string_view name) const {
    const Pressable* p = Find(keys_, name);
    return p && p->downFrame == frame_;
}
bool InputSource::GetKeyUp(std::string_view name) const {
    const Pressable* p = Find(keys_, name);
    return p && p->upFrame == frame_;
}
bool InputSource::GetButton(std::string_view name) const {
    const Pressable* p = Find(buttons_, name);
    return p && p->held;
}
bool InputSource::GetButtonDown(std::string_view name) const {
    const Pressable* p = Find(buttons_, name);
    return p && p->downFrame == frame_;
}
bool InputSource::GetButtonUp(std::string_view name) const {
    const Pressable* p = Find(buttons_, name);
    return p && p->upFrame == frame_;
}
bool InputSource::AnyKey() const {
    for (const auto& [name, p] : keys_)
        if (p.held) return true;
    for (const auto& [name, p] : buttons_)
        if (p.held) return true;
    // A touch counts even in the frame in which it ends, since it is still in the list.
    return !touches_.empty();
}
bool InputSource::AnyKeyDown() const {
    for (const auto& [name, p] : keys_)
        if (p.downFrame == frame_) return true;
    for (const auto& [name, p] : buttons_)
        if (p.downFrame == frame_) return true;
    return false;
}
float InputSource::GetAxisRaw(std::string_view name) const {
    auto it = axes_.find(std::string(name));
    // A fed axis wins over the button fallback, even when its value is 0.
    if (it != axes_.end()) return it->second;
    // A gamepad button also reads as a raw input of its name: 1 while held.
    if (name.starts_with("Joystick") && name.find("Button") != std::string_view::npos) return GetKey(name) ? 1.0f : 0.0f;
    return 0.0f;
}

KeyCode InputSource::FirstKeyDown() const {
    // Starts at 1 to skip None. With Space and A both pressed this frame, Space is returned
    // because it comes earlier in the enumeration.
    for (int i = 1; i < kKeyCodeCount; ++i) {
        const auto key = static_cast<KeyCode>(i);
        if (GetKeyDown(KeyCodeName(key))) return key;
    }
    return KeyCode::None;
}

void InputSource::ResetAxes() {
    for (auto& [name, value] : axes_) value = 0.0f;
    std::erase_if(pending_, [](const Pending& p) { return p.kind == Kind::Axis; });
}

void InputSource::AddAction(InputAction& action) {
    // The check keeps an action that is added again from being updated twice in a frame.
    if (std::find(actions_.begin(), actions_.end(), &action) == actions_.end()) actions_.push_back(&action);
}

void InputSource::RemoveAction(InputAction& action) {
    actions_.erase(std::remove(actions_.begin(), actions_.end(), &action), actions_.end());
}

} // namespace Engine
