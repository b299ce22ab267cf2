#pragma once
// Facts about the running application that the game reads as settings: where its data lives,
// its version, the platform, the network, and the requests it makes of the device (quit, open an
// address), which are recorded rather than carried out so a headless run and tests can check them.
// Every member is safe to call from any thread.
#include <string>
#include <vector>

namespace Engine {

enum class NetworkReachability {
    NotReachable = 0,
    ViaCarrier = 1,   // mobile data
    ViaLocalArea = 2, // Wi-Fi or cable
};

enum class PlatformKind { Android, IPhone, Linux, Windows, MacOS };

class Application {
public:
    // The writable data folder (saves, preferences). Created when it is set or first asked for,
    // so callers may write into it at once. Default "vantor-data" in the working folder.
    static std::string PersistentDataPath();
    static void SetPersistentDataPath(std::string path);
    // The read-only files shipped with the game. Default "content/StreamingAssets".
    static std::string StreamingAssetsPath();
    static void SetStreamingAssetsPath(std::string path);

    // The application's version text, default "1.0.0".
    static std::string Version();
    static void SetVersion(std::string version);

    static PlatformKind Platform();
    static void SetPlatform(PlatformKind platform);
    static bool IsMobilePlatform();

    // Default ViaLocalArea: the embedded services answer without a network.
    static NetworkReachability InternetReachability();
    static void SetInternetReachability(NetworkReachability reachability);

    // Recorded only; whoever runs the main loop ends the run when it sees the request.
    static void Quit();
    static bool QuitRequested();
    static void ClearQuitRequest();

    // Recorded in order; nothing is opened.
    static void OpenURL(const std::string& url);
    static std::vector<std::string> OpenedUrls();
    static void ClearOpenedUrls();

    // Back to the defaults above (tests); ResetPaths() touches only the two folders.
    static void ResetSettings();
    static void ResetPaths();
};

} // namespace Engine
