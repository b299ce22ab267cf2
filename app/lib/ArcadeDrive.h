#pragma once
// `vantor arcade drive`: the arcade framework's own car on its test ground, spawned on a test grid
// and driven from a scripted key table, with a pause in the middle; prints each car every second.
#include <string>

namespace Vantor {

// 0 when every car was spawned, drove and came back from the pause with its motion.
int RunArcadeDrive(const std::string& contentRoot, int players);

} // namespace Vantor
