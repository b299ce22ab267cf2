/*
 * Holds the screen settings in one process-wide State that the getters read and the setters
 * overwrite. SetResolution is the only setter that validates its input and logs its calls. Setting
 * the full-screen flag alone leaves that log untouched.
 */
#include "engine/render/Screen.h"

#include <optional>
#include <string>

#include "engine/log/Debug.h"

namespace Engine {

namespace {
// The member initialisers are the defaults that ResetSettings() restores, so a new setting needs
// its default here.
struct State {
    Resolution current{1920, 1080, 60};
    std::vector<Resolution> resolutions{{1280, 720, 60}, {1920, 1080, 60}};
    std::vector<Resolution> calls;
    float dpi = 96.0f;
    bool fullScreen = true;
    int sleepTimeout = Screen::SystemSetting;
    ScreenOrientation orientation = ScreenOrientation::LandscapeLeft;
    std::optional<Rect> safeArea;
    int targetFrameRate = -1;
};
State& S() {
    static State state;
    return state;
}
} // namespace

// Also empties the recorded calls and drops a safe area set earlier.
void Screen::ResetSettings() { S() = State{}; }
int Screen::Width() { return S().current.width; }
int Screen::Height() { return S().current.height; }
float Screen::Dpi() { return S().dpi; }
void Screen::SetDpi(float dpi) { S().dpi = dpi; }
Resolution Screen::CurrentResolution() { return S().current; }
std::vector<Resolution> Screen::Resolutions() { return S().resolutions; }
void Screen::SetResolutions(std::vector<Resolution> r) { S().resolutions = std::move(r); }

void Screen::SetResolution(int width, int height, bool fullScreen, int refreshRate) {
    // Returns before anything is stored, so a refused size changes no setting and leaves no
    // record.
    if (width < 1 || height < 1) {
        Debug::LogError("[Screen] SetResolution: " + std::to_string(width) + "x" + std::to_string(height) +
                        " is not a screen size");
        return;
    }
    // A rate of 0 or less keeps the current one: after a reset, 1280 x 720 with rate 0 is stored
    // at 60. The size need not appear in Resolutions().
    Resolution r{width, height, refreshRate > 0 ? refreshRate : S().current.refreshRate};
    S().current = r;
    S().fullScreen = fullScreen;
    S().calls.push_back(r);
}

const std::vector<Resolution>& Screen::SetResolutionCalls() { return S().calls; }
bool Screen::FullScreen() { return S().fullScreen; }
void Screen::SetFullScreen(bool value) { S().fullScreen = value; }
int Screen::SleepTimeout() { return S().sleepTimeout; }
void Screen::SetSleepTimeout(int value) { S().sleepTimeout = value; }
ScreenOrientation Screen::Orientation() { return S().orientation; }
void Screen::SetOrientation(ScreenOrientation value) { S().orientation = value; }
Rect Screen::SafeArea() {
    // Without an explicit area the result follows the current resolution; once set, the area stays
    // as given when the resolution changes.
    return S().safeArea ? *S().safeArea
                        : Rect(0, 0, static_cast<float>(S().current.width), static_cast<float>(S().current.height));
}
void Screen::SetSafeArea(Rect area) { S().safeArea = area; }
int Screen::TargetFrameRate() { return S().targetFrameRate; }
void Screen::SetTargetFrameRate(int fps) { S().targetFrameRate = fps; }

} // namespace Engine
