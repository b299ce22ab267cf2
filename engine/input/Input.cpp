#include "engine/input/Input.h"

#include "engine/input/InputSource.h"
#include "engine/log/Debug.h"

namespace Engine {

namespace {
const InputSource* Source() { return InputSource::Current(); }
std::string MouseKey(int button) { return "Mouse" + std::to_string(button); }
} // namespace

bool Input::GetKey(std::string_view name) { return Source() && Source()->GetKey(name); }
bool Input::GetKeyDown(std::string_view name) { return Source() && Source()->GetKeyDown(name); }
bool Input::GetKeyUp(std::string_view name) { return Source() && Source()->GetKeyUp(name); }
bool Input::GetButton(std::string_view name) { return Source() && Source()->GetButton(name); }
bool Input::GetButtonDown(std::string_view name) { return Source() && Source()->GetButtonDown(name); }
bool Input::GetButtonUp(std::string_view name) { return Source() && Source()->GetButtonUp(name); }
bool Input::GetMouseButton(int button) { return GetKey(MouseKey(button)); }
bool Input::GetMouseButtonDown(int button) { return GetKeyDown(MouseKey(button)); }
bool Input::GetMouseButtonUp(int button) { return GetKeyUp(MouseKey(button)); }
bool Input::AnyKey() { return Source() && Source()->AnyKey(); }
bool Input::AnyKeyDown() { return Source() && Source()->AnyKeyDown(); }
float Input::GetAxisRaw(std::string_view name) { return Source() ? Source()->GetAxisRaw(name) : 0.0f; }
KeyCode Input::FirstKeyDown() { return Source() ? Source()->FirstKeyDown() : KeyCode::None; }
namespace {
bool cursorVisible = true;
} // namespace
bool Input::CursorVisible() { return cursorVisible; }
void Input::SetCursorVisible(bool visible) { cursorVisible = visible; }
void Input::ResetInputAxes() {
    if (InputSource* s = InputSource::Current()) s->ResetAxes();
}
Vector3 Input::MousePosition() { return Source() ? Source()->MousePosition() : Vector3{}; }
Vector2 Input::MouseScrollDelta() { return Source() ? Source()->MouseScrollDelta() : Vector2{}; }
int Input::TouchCount() { return Source() ? static_cast<int>(Source()->Touches().size()) : 0; }

Touch Input::GetTouch(int index) {
    if (index < 0 || index >= TouchCount()) {
        Debug::LogError("[Input] GetTouch(" + std::to_string(index) + "): there are " + std::to_string(TouchCount()) +
                        " touches");
        return {};
    }
    return Source()->Touches()[static_cast<std::size_t>(index)];
}

std::vector<Touch> Input::Touches() { return Source() ? Source()->Touches() : std::vector<Touch>{}; }
bool Input::TouchSupported() { return Source() && Source()->TouchSupported(); }
Vector3 Input::Acceleration() { return Source() ? Source()->Acceleration() : Vector3{}; }
std::vector<std::string> Input::GetJoystickNames() {
    return Source() ? Source()->JoystickNames() : std::vector<std::string>{};
}

} // namespace Engine
