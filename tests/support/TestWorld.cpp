#include "tests/support/TestWorld.h"

namespace Engine::Testing {

// The console stays quiet while a test world runs: the captured log is what tests read.
TestWorld::QuietConsole::QuietConsole() : wasEnabled(Debug::IsConsoleEnabled()) { Debug::SetConsoleEnabled(false); }

TestWorld::QuietConsole::~QuietConsole() { Debug::SetConsoleEnabled(wasEnabled); }

} // namespace Engine::Testing
