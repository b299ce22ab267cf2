#pragma once
// Facts about the device, all settable so a test or the `vantor` command decides them.
// The unique identifier matters beyond display: it keys the local save's cipher, so a save
// written under one identifier cannot be read under another. Safe to call from any thread.
#include <string>

namespace Engine {

class DeviceInfo {
public:
    // Default "vantor-headless-device".
    static std::string DeviceUniqueIdentifier();
    static void SetDeviceUniqueIdentifier(std::string identifier);

    static std::string DeviceModel();          // default "Vantor Headless"
    static void SetDeviceModel(std::string model);
    static std::string OperatingSystem();      // default "Linux"
    static void SetOperatingSystem(std::string system);
    static std::string GraphicsDeviceName();   // default "Headless"
    static void SetGraphicsDeviceName(std::string name);
    // Megabytes, default 4096.
    static int SystemMemorySize();
    static void SetSystemMemorySize(int megabytes);

    static void ResetSettings();
};

} // namespace Engine
