/*
 * Keeps one process-wide set of links, built on first use.
 */
#include "arcade/race/flow/RaceFlowLinks.h"

namespace Arcade {

RaceFlowLinks& RaceFlowLinks::Current() {
    static RaceFlowLinks links;
    return links;
}

void RaceFlowLinks::Reset() { Current() = RaceFlowLinks{}; }

} // namespace Arcade
