#pragma once
// Data asset: the identities given to computer drivers, drawn without repetition within a race.
#include <vector>

#include "race/CompetitiorInformation.h"

struct AICompetitors {
    std::vector<CompetitiorInformation> aiCompetitors;
};
