#pragma once
// Named keys. Each key has one name ("Space", "A", "Alpha1", "LeftArrow", "Mouse0"); the input
// source and the string lookups use these names.
#include <string_view>

namespace Engine {

enum class KeyCode {
    None,
    Backspace, Tab, Return, Escape, Space, Delete,
    Alpha0, Alpha1, Alpha2, Alpha3, Alpha4, Alpha5, Alpha6, Alpha7, Alpha8, Alpha9,
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    UpArrow, DownArrow, RightArrow, LeftArrow,
    F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
    LeftShift, RightShift, LeftControl, RightControl, LeftAlt, RightAlt,
    Mouse0, Mouse1, Mouse2,
    JoystickButton0, JoystickButton1, JoystickButton2, JoystickButton3, JoystickButton4, JoystickButton5,
    JoystickButton6, JoystickButton7, JoystickButton8, JoystickButton9,
    // Added later, so the values above stay as stored.
    Mouse3, Mouse4, Mouse5, Mouse6,
    Joystick1Button0, Joystick1Button1, Joystick1Button2, Joystick1Button3, Joystick1Button4, Joystick1Button5,
    Joystick1Button6, Joystick1Button7, Joystick1Button8, Joystick1Button9, Joystick1Button10, Joystick1Button11,
    Joystick1Button12, Joystick1Button13, Joystick1Button14, Joystick1Button15, Joystick1Button16,
    Joystick1Button17, Joystick1Button18, Joystick1Button19,
    Joystick2Button0, Joystick2Button1, Joystick2Button2, Joystick2Button3, Joystick2Button4, Joystick2Button5,
    Joystick2Button6, Joystick2Button7, Joystick2Button8, Joystick2Button9, Joystick2Button10, Joystick2Button11,
    Joystick2Button12, Joystick2Button13, Joystick2Button14, Joystick2Button15, Joystick2Button16,
    Joystick2Button17, Joystick2Button18, Joystick2Button19,
};
inline constexpr int kKeyCodeCount = static_cast<int>(KeyCode::Joystick2Button19) + 1;

// "Space" for KeyCode::Space; "None" for anything unknown.
std::string_view KeyCodeName(KeyCode key);
// The key of that exact name, KeyCode::None when there is none.
KeyCode KeyCodeFromName(std::string_view name);

} // namespace Engine
