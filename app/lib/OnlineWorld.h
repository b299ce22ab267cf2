#pragma once
// What the composition root puts into the public rooms' open world when the session is online: a
// grid with a place for every member of the largest prepared room, the scene installer that lets
// the room's held messages in and takes the player's networked car onto the road, the network
// spawner of the room's cars, the chat and the microphone button; and the ride's garage button
// leaves the room on its way back. Offline the scene stays as the free ride builds it.
//
//   FreeRideScene::Register(content.Registry(), OnlineWorld::SceneKey, OnlineWorld::Extras());
#include "core/installers/FreeRideScene.h"
#include "online/OnlineWindowBuilder.h"

namespace OnlineWorld {

// The scene the spawn screen's open-world tiles play.
inline constexpr const char* SceneKey = OnlineWindowBuilder::OpenWorldScene;
// Places on the road: "Vantor map 1" holds ten players.
inline constexpr int GridSlots = 10;

FreeRideScene::Extras Extras();

} // namespace OnlineWorld
