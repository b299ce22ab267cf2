#pragma once
// `vantor social`: three signed-in players (the device's account, --email, and two more on the
// same backend) find each other by short id through the friend panel, send requests, accept one,
// reject one, watch presence change as one joins a room, remove a friend through the
// confirmation, claim a reputation award on the statistics window, and read the rating board.
// Prints every step, the friend lists, the presence lines, the board and the database nodes.
#include "app/lib/AccountRun.h"

namespace Engine {
class MainLoop;
}

namespace Vantor {

int RunSocial(const AccountRequest& request, const AccountRunContext& context, Engine::MainLoop& loop);

} // namespace Vantor
