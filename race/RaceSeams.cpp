/*
 * Holds the current championship and the current camera service as plain pointers; setting one
 * replaces the previous pointer and deletes nothing, and both start as null.
 */
#include "race/RaceSeams.h"

namespace {
IRaceChampionship* currentChampionship = nullptr;
IRaceCameras* currentCameras = nullptr;
} // namespace

IRaceChampionship* IRaceChampionship::Current() { return currentChampionship; }

void IRaceChampionship::SetCurrent(IRaceChampionship* championship) { currentChampionship = championship; }

IRaceCameras* IRaceCameras::Current() { return currentCameras; }

void IRaceCameras::SetCurrent(IRaceCameras* cameras) { currentCameras = cameras; }
