#pragma once
// `vantor arcade results`: scripted races on the arcade circuit below the main menu's persistent
// root, in arcade, time trial and a two-race championship; prints each result page's rows, the
// rewards paid, the name entered and the leaderboard, and what was saved.
#include <string>

namespace Vantor {

// 0 when every result page ran to its end.
int RunArcadeResults(const std::string& contentRoot, double timeLimitSeconds);

} // namespace Vantor
