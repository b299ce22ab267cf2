#pragma once
// Builds the screens of the online window into it: the main lobby screen with its tiles, the spawn
// selection screen, the in-room screen and the room-list page with its form; and, beside the window,
// the online start-up and the in-room connection watchdog, which listen while the window is closed.
struct ServerRoomData;
class InRoomInternetChecker;
class InRoomView;
class LoadingScreen;
class LobbySystem;
class MainLobbyView;
class RoomView;
class SelectSpawnView;
class ServerStartup;
class ServerWindowView;
namespace Engine {
class SceneObject;
}

struct OnlineWindow {
    ServerWindowView* Window = nullptr;
    MainLobbyView* Lobby = nullptr;
    SelectSpawnView* Spawn = nullptr;
    InRoomView* InRoom = nullptr;
    RoomView* Rooms = nullptr;
    ServerStartup* Startup = nullptr;
    InRoomInternetChecker* Watchdog = nullptr;
};

class OnlineWindowBuilder {
public:
    // The open-world scene the spawn tiles play.
    static constexpr const char* OpenWorldScene = "VantorWorld";

    // `services` is an always-active object that holds the start-up and the watchdog. `lobby`,
    // `loading` and `rooms` may be null.
    static OnlineWindow Build(ServerWindowView& window, Engine::SceneObject& services, LobbySystem* lobby,
                              LoadingScreen* loading, const ServerRoomData* rooms);
};
