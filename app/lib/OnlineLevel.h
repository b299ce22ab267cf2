#pragma once
// What the composition root puts into a race level when the session is online: the race manager's
// view of the room (the race-start handshake), the network spawner of the room's cars, the chat
// and the microphone button. Offline levels stay as they are built.
//
//   LevelScenes::Register(content.Registry(), contentRoot, OnlineLevel::Extras());
#include <string>

#include "race/installers/LevelScenes.h"

class PlayerNetworkSpawner;
namespace Engine {
class SceneObject;
}
namespace Platform {
class MultiplayerClient;
}
namespace SkinShare {
struct SkinShareSettings;
}

namespace OnlineLevel {

// `laps` > 0 replaces the level's own lap count in online races (a short room race). When the
// device shares skins, the level carries the skin share too (AddSkinShare).
LevelScenes::Extras Extras(int laps = 0);

// The skin share of a room's level under `root`: the share manager and the car-skin component over
// `settings`, and a bake of the own car; every car the spawner builds gets a body to wear a skin
// on, and the own one is baked at once, its skin stored and published to the room through
// `client`, so it lands on this player's car in every other client.
void AddSkinShare(Engine::SceneObject& root, PlayerNetworkSpawner& spawner, const SkinShare::SkinShareSettings& settings,
                  Platform::MultiplayerClient& client);

// The level of the last online race scene built; an empty scene key before any.
struct Built {
    std::string SceneKey;
    int LevelId = 0;
    int Laps = 0;
};
const Built& Last();
void ForgetLast();

} // namespace OnlineLevel
