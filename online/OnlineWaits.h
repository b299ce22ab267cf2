#pragma once
// The online flows wait for the multiplayer service by looking at its state once per frame. Each
// wait has a bound in real seconds; when it is reached the player is told with the popup
// "ServerTimeout" and the flow gives up.
#include <functional>
#include <string>

#include "engine/tasks/Task.h"

namespace OnlineWaits {

// Real seconds a connection, lobby, room or region wait may take.
inline double TimeoutSeconds = 15.0;

// True once `condition` holds (checked at once, then every frame), false after TimeoutSeconds.
// `everySeconds` above 0 checks at that period instead of every frame.
Engine::Task<bool> Until(std::function<bool()> condition, double everySeconds = 0.0);
// Logs "[Server] Timed out waiting for " + what and shows the popup "ServerTimeout".
void ReportTimeout(const std::string& what);

} // namespace OnlineWaits
