/*
 * Edits and looks up recorded entries with linear scans that match the stored index field, since
 * an entry's place in nodeData need not equal its node index.
 */
#include "race/track/TrackNodeProfile.h"

void TrackNodeProfile::SetRacingLineForIndex(int index, float value) {
    for (auto& entry : nodeData)
        if (entry.index == index) entry.racingLineOffset = value;
}

void TrackNodeProfile::SetTargetSpeedForIndex(int index, float value) {
    for (auto& entry : nodeData)
        if (entry.index == index) entry.targetSpeed = value;
}

bool TrackNodeProfile::HasIndex(int index) const {
    for (const auto& entry : nodeData)
        if (entry.index == index) return true;
    return false;
}
