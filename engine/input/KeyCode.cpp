/*
 * Converts between key codes and their names through one table indexed by the enumeration's value;
 * the reverse lookup scans the same table.
 */
#include "engine/input/KeyCode.h"

#include <array>

namespace Engine {

namespace {
// Position carries the meaning: Space has the value 5 and its name sits at index 5, so names must
// follow the enumeration's order.
constexpr std::array<std::string_view, static_cast<std::size_t>(KeyCode::JoystickButton9) + 1> kNames = {
    "None",
    "Backspace", "Tab", "Return", "Escape", "Space", "Delete",
    "Alpha0", "Alpha1", "Alpha2", "Alpha3", "Alpha4", "Alpha5", "Alpha6", "Alpha7", "Alpha8", "Alpha9",
    "A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M", "N", "O", "P", "Q", "R", "S", "T", "U",
    "V", "W", "X", "Y", "Z",
    "UpArrow", "DownArrow", "RightArrow", "LeftArrow",
    "F1", "F2", "F3", "F4", "F5", "F6", "F7", "F8", "F9", "F10", "F11", "F12",
    "LeftShift", "RightShift", "LeftControl", "RightControl", "LeftAlt", "RightAlt",
    "Mouse0", "Mouse1", "Mouse2",
    "JoystickButton0", "JoystickButton1", "JoystickButton2", "JoystickButton3", "JoystickButton4",
    "JoystickButton5", "JoystickButton6", "JoystickButton7", "JoystickButton8", "JoystickButton9",
};
} // namespace

std::string_view KeyCodeName(KeyCode key) {
    // A negative value becomes a huge index and so also falls back to None.
    const auto i = static_cast<std::size_t>(key);
    return i < kNames.size() ? kNames[i] : kNames[0];
}

KeyCode KeyCodeFromName(std::string_view name) {
    // Starts at 1 because a miss and the name None give the same result.
    for (std::size_t i = 1; i < kNames.size(); ++i)
        if (kNames[i] == name) return static_cast<KeyCode>(i);
    return KeyCode::None;
}

} // namespace Engine
