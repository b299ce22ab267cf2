#pragma once
// What the result pages share: the race-time format, the vehicle name texts, the result rows made
// from a template, and the race ids the pages and the rewards look up.
#include <string>
#include <vector>

#include "arcade/menus/core/Data.h"
#include "engine/math/Color.h"

namespace Arcade {

class CurrentText;

// "{0:00}:{1:00}.{2:000}" of whole milliseconds; minutes are not capped at 59.
std::string FormatRaceTime(int ms);

// The text (entry, folder) that names vehicle `v` of the race: a player's name, a computer's, or
// entry 149 of folder 0 for a vehicle without a name.
struct TextId {
    int entry = 149;
    int folder = 0;
};
TextId VehicleNameText(int v);

// Vehicle v's race time in whole milliseconds (its lap-counter record), 0 without one.
int VehicleTimeMs(int v);
// The number of vehicle records of the race's lap counter, 0 without one.
int RaceRecords();

// The text of child `child` of `row`, null when it has none.
CurrentText* RowText(Engine::SceneObject& row, int child);
// A run-time text of one entry (automatic spacing), when the text exists.
void ShowRuntime(CurrentText* text, const std::string& value);
void ShowTextId(CurrentText* text, int entry, int folder);

// A shown copy of `templ` under `parent`, null without a template.
Engine::SceneObject* MakeRow(const Engine::SceneObject* templ, Engine::SceneObject* parent);
// Every child of `parent` destroyed.
void ClearChildren(Engine::SceneObject* parent);
// The object a data asset names as a template: a root of the template store, else any object of
// the open scenes with that name, inactive ones included.
Engine::SceneObject* FindTemplateObject(const std::string& name);

// The pages' tints: the first row (index 0) takes the odd pair.
struct RowLook {
    Engine::Color oddColor = Engine::Color::white;
    Engine::Color evenColor = Engine::Color::white;
    std::string oddSprite, evenSprite; // applied only when set
    void Apply(Engine::SceneObject& row, int index) const;
};

// Track and championship ids behind the selectors (custom order when the list-order switch is off);
// -1 without the data or the mode's state.
int CurrentArcadeTrackId();
int CurrentTimeTrialTrackId();
int CurrentChampionshipId();
// The running championship (its id mapped as above), null without one.
const ChampionshipModeData::_Championship* RunningChampionship();
// Its race `race`, null outside its list.
const ChampionshipModeData::TrackParams* ChampionshipRace(int race);

// The localised name of track `trackId`, "" without one.
std::string TrackNameText(int trackId);

} // namespace Arcade
