/*
 * Holds one shared RaceLinks; resetting assigns over it, so references already taken stay valid.
 */
#include "arcade/vehicles/car/RaceLinks.h"

namespace Arcade {

namespace {
RaceLinks& Storage() {
    static RaceLinks links;
    return links;
}
} // namespace

RaceLinks& RaceLinks::Current() { return Storage(); }
void RaceLinks::Reset() { Storage() = RaceLinks{}; }

} // namespace Arcade
