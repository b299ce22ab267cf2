#pragma once
// Marks an object of a race-entry row template with what it shows; the lists find a row's labels
// by these markers.
#include "engine/core/Component.h"

enum class UIRaceEntryElement {
    Panel, Position, Name, Country, Vehicle, BestLap, TotalTime, TotalSpeed, TotalDistance, GapFromFirst,
    RealtimeGap, LapCount, ChampionshipPoints,
};

class RaceEntryElement : public Engine::Component {
public:
    RaceEntryElement() = default;
    RaceEntryElement(const RaceEntryElement&) = default;
    explicit RaceEntryElement(UIRaceEntryElement element) : entryElement(element) {}

    UIRaceEntryElement entryElement = UIRaceEntryElement::Panel;
};
