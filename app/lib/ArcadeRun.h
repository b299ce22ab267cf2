#pragma once
// `vantor arcade`: the arcade framework booted from its own scene description and walked as a
// player would, page by page.
#include <string>

namespace Vantor {

// The data folder and the preferences are already set up; 0 when the walk reached the quit page.
int RunArcade(const std::string& contentRoot, double timeLimitSeconds);

} // namespace Vantor
