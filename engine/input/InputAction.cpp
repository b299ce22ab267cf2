#include "engine/input/InputAction.h"

#include <algorithm>
#include <cmath>

#include "engine/input/InputSource.h"
#include "engine/log/Debug.h"

namespace Engine {

namespace {

std::vector<std::string> Split(const std::string& path) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    while (true) {
        const std::size_t slash = path.find('/', start);
        parts.push_back(path.substr(start, slash == std::string::npos ? std::string::npos : slash - start));
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    return parts;
}

bool ValidPath(const std::vector<std::string>& p) {
    if (p.size() == 2 && (p[0] == "key" || p[0] == "button" || p[0] == "axis")) return !p[1].empty();
    if (p.size() == 2 && p[0] == "mouse") return p[1] == "0" || p[1] == "1" || p[1] == "2";
    if (p.size() == 3 && p[0] == "axes") return true;
    if (p.size() == 5 && p[0] == "keys") return true;
    return false;
}

Vector2 ReadBinding(const InputSource& s, const std::vector<std::string>& p) {
    const auto key = [&s](const std::string& name) { return s.GetKey(name) ? 1.0f : 0.0f; };
    if (p[0] == "key") return {key(p[1]), 0};
    if (p[0] == "mouse") return {key("Mouse" + p[1]), 0};
    if (p[0] == "button") return {s.GetButton(p[1]) ? 1.0f : 0.0f, 0};
    if (p[0] == "axis") return {s.GetAxisRaw(p[1]), 0};
    if (p[0] == "axes") return {s.GetAxisRaw(p[1]), s.GetAxisRaw(p[2])};
    if (p[0] == "keys") {
        Vector2 v{key(p[4]) - key(p[3]), key(p[1]) - key(p[2])};
        const float m = v.Magnitude();
        return m > 1.0f ? Vector2{v.x / m, v.y / m} : v; // diagonals are not longer than one
    }
    return {};
}

} // namespace

InputAction::InputAction(std::string name, Type type) : name_(std::move(name)), type_(type) {}

InputAction::~InputAction() {
    if (source_) source_->RemoveAction(*this);
}

bool InputAction::AddBinding(std::string path) {
    if (!ValidPath(Split(path))) {
        Debug::LogError("[Input] Action \"" + name_ + "\": unknown binding \"" + path + "\"");
        return false;
    }
    bindings_.push_back(std::move(path));
    return true;
}

void InputAction::Enable() {
    if (source_) return;
    InputSource* source = InputSource::Current();
    if (!source) {
        Debug::LogError("[Input] Action \"" + name_ + "\" cannot be enabled: there is no input source");
        return;
    }
    source_ = source;
    source->AddAction(*this);
}

void InputAction::Disable() {
    if (!source_) return;
    source_->RemoveAction(*this);
    source_ = nullptr;
    if (pressed_ || lastActuation_ > 0.0f) {
        pressed_ = false;
        lastActuation_ = 0.0f;
        lastValue_ = {};
        Fire(canceled_);
    }
}

Vector2 InputAction::ReadVector() const {
    if (!source_) return {};
    Vector2 best;
    for (const auto& b : bindings_) {
        const Vector2 v = ReadBinding(*source_, Split(b));
        if (v.SqrMagnitude() > best.SqrMagnitude()) best = v;
    }
    return best;
}

float InputAction::Actuation() const { return ReadVector().Magnitude(); }

template <> Vector2 InputAction::ReadValue<Vector2>() const { return ReadVector(); }
template <> float InputAction::ReadValue<float>() const {
    if (!source_) return 0.0f;
    float best = 0.0f;
    for (const auto& b : bindings_) {
        const float v = ReadBinding(*source_, Split(b)).x;
        if (std::fabs(v) > std::fabs(best)) best = v;
    }
    return best;
}
template <> bool InputAction::ReadValue<bool>() const { return Actuation() >= PressPoint; }

bool InputAction::WasPressedThisFrame() const { return source_ && pressedFrame_ == source_->Frame(); }
bool InputAction::WasReleasedThisFrame() const { return source_ && releasedFrame_ == source_->Frame(); }
bool InputAction::WasPerformedThisFrame() const { return source_ && performedFrame_ == source_->Frame(); }

std::uint64_t InputAction::Add(List& list, Callback cb) {
    if (!cb) return 0;
    list.push_back({++nextId_, std::make_shared<Callback>(std::move(cb))});
    return nextId_;
}

void InputAction::RemoveCallback(std::uint64_t id) {
    for (List* l : {&started_, &performed_, &canceled_})
        l->erase(std::remove_if(l->begin(), l->end(), [id](const auto& e) { return e.first == id; }), l->end());
}

void InputAction::Fire(List& list) {
    const List snapshot = list;
    for (const auto& entry : snapshot) {
        const auto id = entry.first;
        const bool still = std::any_of(list.begin(), list.end(), [&](const auto& e) { return e.first == id; });
        if (still) (*entry.second)(*this);
    }
}

void InputAction::Update() {
    if (!source_) return;
    const std::int64_t frame = source_->Frame();
    const Vector2 value = ReadVector();
    const float actuation = value.Magnitude();
    if (type_ == Type::Button) {
        const bool pressed = actuation >= PressPoint;
        if (pressed && !pressed_) {
            pressed_ = true;
            pressedFrame_ = performedFrame_ = frame;
            Fire(started_);
            Fire(performed_);
        } else if (!pressed && pressed_) {
            pressed_ = false;
            releasedFrame_ = frame;
            Fire(canceled_);
        }
    } else {
        const bool was = lastActuation_ > 0.0f;
        const bool now = actuation > 0.0f;
        pressed_ = actuation >= PressPoint;
        if (now && !was) {
            pressedFrame_ = performedFrame_ = frame;
            Fire(started_);
            Fire(performed_);
        } else if (now && (value.x != lastValue_.x || value.y != lastValue_.y)) {
            performedFrame_ = frame;
            Fire(performed_);
        } else if (!now && was) {
            releasedFrame_ = frame;
            Fire(canceled_);
        }
    }
    lastActuation_ = actuation;
    lastValue_ = value;
}

InputAction& InputActionMap::AddAction(std::string name, InputAction::Type type) {
    actions_.push_back(std::make_unique<InputAction>(std::move(name), type));
    return *actions_.back();
}

InputAction* InputActionMap::FindAction(std::string_view name) const {
    for (const auto& a : actions_)
        if (a->Name() == name) return a.get();
    return nullptr;
}

void InputActionMap::Enable() {
    for (auto& a : actions_) a->Enable();
}

void InputActionMap::Disable() {
    for (auto& a : actions_) a->Disable();
}

} // namespace Engine
