#pragma once
// `vantor tasks`: from the garage, prints the daily and weekly tasks with their progress, plays a
// race as `vantor race` does and prints every task report it made, then opens the tasks window
// from the garage menu as the player does: prints its daily rows and the countdown to the daily
// reset, claims the first finished task on its row (the reward popup's row and the wallet
// printed) and prints the weekly rows; then the tasks again with the lifetime ones. Run again on a later day (`--clock`), it shows the daily tasks reset by the
// start-up and the lifetime progress kept.
#include "app/lib/Options.h"
#include "app/lib/RaceRun.h"

namespace Vantor {

// The process exit code: 0 when the race ended back in the garage and the lists were printed, 1
// without a task service, otherwise the race's own code (see RunRace).
int RunTasks(const RaceRequest& race, const RaceRunContext& context);

} // namespace Vantor
