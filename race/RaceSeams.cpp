#include "race/RaceSeams.h"

namespace {
IRaceChampionship* currentChampionship = nullptr;
} // namespace

IRaceChampionship* IRaceChampionship::Current() { return currentChampionship; }

void IRaceChampionship::SetCurrent(IRaceChampionship* championship) { currentChampionship = championship; }
