#pragma once
// Runtime permission requests of the device (storage, camera, microphone). Each permission has
// a scripted answer that a request receives; a Pending answer holds the request until the test
// calls Answer(). Every request is recorded, so a test can check what the player was asked.
// Callbacks run on the caller's thread, inside Request() or Answer(), never under a lock.
#include <functional>
#include <string>
#include <vector>

namespace Engine {

enum class PermissionAnswer { Grant, Deny, DenyAndDontAskAgain, Pending };

struct PermissionCallbacks {
    // Each receives the permission's name; any may be empty.
    std::function<void(const std::string&)> PermissionGranted;
    std::function<void(const std::string&)> PermissionDenied;
    // Falls back to PermissionDenied when empty.
    std::function<void(const std::string&)> PermissionDeniedAndDontAskAgain;
};

class Permissions {
public:
    static constexpr const char* ExternalStorageRead = "android.permission.READ_EXTERNAL_STORAGE";
    static constexpr const char* ExternalStorageWrite = "android.permission.WRITE_EXTERNAL_STORAGE";
    static constexpr const char* Camera = "android.permission.CAMERA";
    static constexpr const char* Microphone = "android.permission.RECORD_AUDIO";

    static bool HasUserAuthorizedPermission(const std::string& permission);
    static void RequestUserPermission(const std::string& permission, PermissionCallbacks callbacks = {});

    // Scripting (tests, the `vantor` command).
    static void SetAuthorized(const std::string& permission, bool authorized);
    // The answer for permissions without one of their own; Grant at first.
    static void SetDefaultAnswer(PermissionAnswer answer);
    static void SetScriptedAnswer(const std::string& permission, PermissionAnswer answer);
    // Settles every held request for the permission; false when none was held.
    static bool Answer(const std::string& permission, bool granted);
    // Every request in order, answered or not.
    static std::vector<std::string> Requests();
    static void ResetSettings();
};

} // namespace Engine
