#pragma once
// The connections the online screens reach statically: the device's multiplayer client with the
// project's service settings, and the web requests for images. The program (or a test) installs
// its own; without one, a built-in in-process service and client and the file-address requests are
// made on first use. Main thread only.
#include "platform/multiplayer/MultiplayerTypes.h"

namespace Platform {
class MultiplayerClient;
class MultiplayerService;
class WebRequest;
} // namespace Platform

class OnlineServices {
public:
    static Platform::MultiplayerClient& Multiplayer();
    // Not owned; null returns to the built-in client.
    static void SetMultiplayer(Platform::MultiplayerClient* client);
    // The service of the built-in client (tests and the program script other clients on it).
    static Platform::MultiplayerService& BuiltInService();

    // The project's connection settings; the game version is set from the application's version
    // when a connection starts.
    static Platform::AppSettings& MultiplayerSettings();

    static Platform::WebRequest& Web();
    // Not owned; null returns to the built-in requests.
    static void SetWeb(Platform::WebRequest* web);

    // Drops the built-in objects and what was installed (between tests).
    static void Reset();
};
