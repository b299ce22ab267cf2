#pragma once
// The device's screen as game code reads and sets it, and the frame rate it asks for. Changes are
// recorded, nothing is displayed. Global state: tests start from ResetSettings().
#include <vector>

#include "engine/math/Rect.h"

namespace Engine {

struct Resolution {
    int width = 0;
    int height = 0;
    int refreshRate = 60;
};

enum class ScreenOrientation { Portrait, PortraitUpsideDown, LandscapeLeft, LandscapeRight, AutoRotation };

class Screen {
public:
    static constexpr int NeverSleep = -1;
    static constexpr int SystemSetting = -2;

    // 1920 x 1080 at 60 Hz, full screen, 96 dpi, landscape, the system's sleep timeout, no frame rate cap.
    static void ResetSettings();

    static int Width();
    static int Height();
    static float Dpi();
    static void SetDpi(float dpi);
    static Resolution CurrentResolution();
    static std::vector<Resolution> Resolutions();
    static void SetResolutions(std::vector<Resolution> resolutions);
    // Sizes below 1 are refused with an error. Every accepted call is recorded.
    static void SetResolution(int width, int height, bool fullScreen, int refreshRate = 0);
    static const std::vector<Resolution>& SetResolutionCalls();
    static bool FullScreen();
    static void SetFullScreen(bool value);
    static int SleepTimeout();
    static void SetSleepTimeout(int value);
    static ScreenOrientation Orientation();
    static void SetOrientation(ScreenOrientation value);
    // The part of the screen not covered by notches; the whole screen unless set.
    static Rect SafeArea();
    static void SetSafeArea(Rect area);

    // The frame rate the application asks for; -1 (the default) or 0 leaves it to the platform.
    static int TargetFrameRate();
    static void SetTargetFrameRate(int fps);
};

} // namespace Engine
