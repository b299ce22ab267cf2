#pragma once
// What the composition root puts into a race level when the session is online: the race manager's
// view of the room (the race-start handshake), the network spawner of the room's cars, the chat
// and the microphone button. Offline levels stay as they are built.
//
//   LevelScenes::Register(content.Registry(), contentRoot, OnlineLevel::Extras());
#include <string>

#include "race/installers/LevelScenes.h"

namespace OnlineLevel {

// `laps` > 0 replaces the level's own lap count in online races (a short room race).
LevelScenes::Extras Extras(int laps = 0);

// The level of the last online race scene built; an empty scene key before any.
struct Built {
    std::string SceneKey;
    int LevelId = 0;
    int Laps = 0;
};
const Built& Last();
void ForgetLast();

} // namespace OnlineLevel
