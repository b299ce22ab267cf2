#pragma once
// The connections the online screens reach statically: the device's multiplayer client with the
// project's service settings, and the web requests for images. The program (or a test) installs
// its own; without one, a built-in client of the default multiplayer authority (in-process, or the
// server the run chose) and the file-address requests are made on first use. The built-in client
// connects with the identity token of the backend's signed-in player, read anew at every connect.
// Main thread only.
#include "platform/multiplayer/MultiplayerTypes.h"

namespace Platform {
class MultiplayerAuthority;
class MultiplayerClient;
class WebRequest;
} // namespace Platform

class OnlineServices {
public:
    static Platform::MultiplayerClient& Multiplayer();
    // Not owned; null returns to the built-in client.
    static void SetMultiplayer(Platform::MultiplayerClient* client);
    // The authority of the built-in client (the program scripts other clients on it).
    static Platform::MultiplayerAuthority& Authority();
    // Drops the built-in client; whoever changes or ends the default authority calls it first,
    // since the client speaks to the authority it was made with.
    static void DropBuiltInMultiplayer();

    // The project's connection settings; the game version is set from the application's version
    // when a connection starts.
    static Platform::AppSettings& MultiplayerSettings();

    static Platform::WebRequest& Web();
    // Not owned; null returns to the built-in requests.
    static void SetWeb(Platform::WebRequest* web);

    // Drops the built-in objects and what was installed (between tests).
    static void Reset();
};
