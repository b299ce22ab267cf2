#pragma once
// Input as game code reads it: the state of the current InputSource in this frame. With no source,
// nothing is pressed and every axis is 0.
//
// GetAxis returns the raw value: no smoothing is applied, so keyboard and touch axes jump between
// values exactly as they were fed.
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/KeyCode.h"
#include "engine/input/Touch.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace Engine {

class Input {
public:
    static bool GetKey(KeyCode key) { return GetKey(KeyCodeName(key)); }
    static bool GetKeyDown(KeyCode key) { return GetKeyDown(KeyCodeName(key)); }
    static bool GetKeyUp(KeyCode key) { return GetKeyUp(KeyCodeName(key)); }
    static bool GetKey(std::string_view name);
    static bool GetKeyDown(std::string_view name);
    static bool GetKeyUp(std::string_view name);
    static bool GetButton(std::string_view name);
    static bool GetButtonDown(std::string_view name);
    static bool GetButtonUp(std::string_view name);
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);
    static bool AnyKey();
    static bool AnyKeyDown();

    static float GetAxis(std::string_view name) { return GetAxisRaw(name); }
    static float GetAxisRaw(std::string_view name);

    static Vector3 MousePosition();
    static Vector2 MouseScrollDelta();
    static int TouchCount();
    // The touch at `index` this frame; out of range logs an error and gives a default touch.
    static Touch GetTouch(int index);
    static std::vector<Touch> Touches();
    static bool TouchSupported();
    static Vector3 Acceleration();
    static std::vector<std::string> GetJoystickNames();
    // The first key of the key enumeration, in its order, that went down this frame (None if none).
    static KeyCode FirstKeyDown();
    // Every named axis reads 0 until it is fed again.
    static void ResetInputAxes();
    // The mouse cursor's visibility (state only: nothing is drawn).
    static bool CursorVisible();
    static void SetCursorVisible(bool visible);
};

} // namespace Engine
