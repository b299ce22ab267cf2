#pragma once
// The member name of a race type, as the analytics keys and log lines spell it ("Circuit").
#include <string>

#include "race/RaceTypes.h"

const char* RaceTypeName(RaceType type);

#include "core/data/GameMode.h"

// The member name of a game mode ("PointToPoint"); the number for a value outside the list.
std::string GameModeName(Client::GameMode mode);
