/*
 * Keeps the application's settings and recorded requests in one process-wide state behind a single
 * mutex. Accessors copy values in or out under the lock, so no reference to the shared data
 * escapes. The data folder is more than plain storage: reading its path first creates the folder
 * if that has not been tried since the path was last set or reset.
 */
#include "engine/io/Application.h"

#include "engine/io/Files.h"
#include "engine/log/Debug.h"

#include <mutex>

namespace Engine {
namespace {

// The initial values serve as the defaults: both resets construct a fresh State, so a default is
// changed here alone.
struct State {
    std::string persistentDataPath = "vantor-data";
    bool persistentDataPathReady = false;
    std::string streamingAssetsPath = "content/StreamingAssets";
    std::string version = "1.0.0";
    PlatformKind platform = PlatformKind::Android;
    NetworkReachability reachability = NetworkReachability::ViaLocalArea;
    bool quitRequested = false;
    std::vector<std::string> openedUrls;
};

// Not recursive: a method holding it must not call another that locks it.
std::mutex mutex;
State& Current() {
    static State state;
    return state;
}

} // namespace

std::string Application::PersistentDataPath() {
    std::string path;
    IoStatus created;
    {
        std::lock_guard lock(mutex);
        State& state = Current();
        path = state.persistentDataPath;
        if (state.persistentDataPathReady) return path;
        // Game code writes into it without checking, as it may on a device.
        created = Files::CreateDirectory(path);
        // Set even on failure, so the attempt and its error happen once per path set.
        state.persistentDataPathReady = true;
    }
    // Logged after the lock is released, so logging code may itself call into this class.
    if (!created) Debug::LogError("[Application] " + created.Error);
    return path;
}

void Application::SetPersistentDataPath(std::string path) {
    std::lock_guard lock(mutex);
    Current().persistentDataPath = std::move(path);
    // Makes the next read create the new folder; setting the path alone does not touch the disk.
    Current().persistentDataPathReady = false;
}

std::string Application::StreamingAssetsPath() {
    std::lock_guard lock(mutex);
    return Current().streamingAssetsPath;
}

void Application::SetStreamingAssetsPath(std::string path) {
    std::lock_guard lock(mutex);
    Current().streamingAssetsPath = std::move(path);
}

std::string Application::Version() {
    std::lock_guard lock(mutex);
    return Current().version;
}

void Application::SetVersion(std::string version) {
    std::lock_guard lock(mutex);
    Current().version = std::move(version);
}

PlatformKind Application::Platform() {
    std::lock_guard lock(mutex);
    return Current().platform;
}

void Application::SetPlatform(PlatformKind platform) {
    std::lock_guard lock(mutex);
    Current().platform = platform;
}

bool Application::IsMobilePlatform() {
    // Platform takes the lock; holding it here as well would deadlock.
    PlatformKind platform = Platform();
    return platform == PlatformKind::Android || platform == PlatformKind::IPhone;
}

NetworkReachability Application::InternetReachability() {
    std::lock_guard lock(mutex);
    return Current().reachability;
}

void Application::SetInternetReachability(NetworkReachability reachability) {
    std::lock_guard lock(mutex);
    Current().reachability = reachability;
}

void Application::Quit() {
    std::lock_guard lock(mutex);
    Current().quitRequested = true;
}

bool Application::QuitRequested() {
    std::lock_guard lock(mutex);
    return Current().quitRequested;
}

void Application::ClearQuitRequest() {
    std::lock_guard lock(mutex);
    Current().quitRequested = false;
}

void Application::OpenURL(const std::string& url) {
    std::lock_guard lock(mutex);
    Current().openedUrls.push_back(url);
}

std::vector<std::string> Application::OpenedUrls() {
    std::lock_guard lock(mutex);
    return Current().openedUrls;
}

void Application::ClearOpenedUrls() {
    std::lock_guard lock(mutex);
    Current().openedUrls.clear();
}

void Application::ResetPaths() {
    std::lock_guard lock(mutex);
    State defaults;
    Current().persistentDataPath = defaults.persistentDataPath;
    Current().persistentDataPathReady = false;
    Current().streamingAssetsPath = defaults.streamingAssetsPath;
}

void Application::ResetSettings() {
    std::lock_guard lock(mutex);
    // Replaces everything, including the quit request and the recorded addresses.
    Current() = State{};
}

} // namespace Engine
