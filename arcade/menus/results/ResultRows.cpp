/*
 * Gives the result pages and the reward code common lookups and row handling. The lookups go
 * through singletons that may be absent, so they check the instance and the index range first and
 * answer with 0, -1, null, an empty text or the default text id. The championship functions build
 * on each other: the selected position becomes an id, the id a championship, and the championship
 * a race. The pointers to championship data refer to entries inside its lists, so callers must
 * neither free them nor keep them past a change of those lists.
 */
#include "arcade/menus/results/ResultRows.h"

#include <cstdio>

#include "arcade/menus/core/GameMode.h"
#include "arcade/menus/core/LanguageManager.h"
#include "arcade/race/hud/LapCounter.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/ui/Image.h"

namespace Arcade {

// Negative times are shown as zero. For 83456 ms the parts are 1 minute, 23 seconds and 456 ms,
// giving "01:23.456"; 3725042 ms gives "62:05.042".
std::string FormatRaceTime(int ms) {
    if (ms < 0) ms = 0;
    char buf[40];
    std::snprintf(buf, sizeof buf, "%02d:%02d.%03d", ms / 60000, (ms % 60000) / 1000, ms % 1000);
    return buf;
}

TextId VehicleNameText(int v) {
    const std::vector<int>* names = GameModeGlobal::instance ? &GameModeGlobal::instance->vehicleNames : nullptr;
    // The stored number selects both list and index: 0 and up go to aiNamesList, negatives to
    // playerNamesList. Without an entry for v, 1000 takes the first path and ends at the default
    // text when that list is shorter.
    const int n = names && v >= 0 && v < static_cast<int>(names->size()) ? (*names)[static_cast<std::size_t>(v)] : 1000;
    const VehicleGlobalData* data = DataRef::instance ? &DataRef::instance->vehicleGlobalData : nullptr;
    if (!data) return {};
    if (n < 0) {
        // Negative numbers count from -1, so -1 becomes player name 0 and -2 becomes player name
        // 1.
        const int p = -(n + 1);
        if (p < static_cast<int>(data->playerNamesList.size()))
            return {data->playerNamesList[static_cast<std::size_t>(p)].EntryID, data->playerNamesList[static_cast<std::size_t>(p)].listID};
        return {};
    }
    if (n < static_cast<int>(data->aiNamesList.size()))
        return {data->aiNamesList[static_cast<std::size_t>(n)].EntryID, data->aiNamesList[static_cast<std::size_t>(n)].listID};
    return {};
}

int RaceRecords() { return LapCounterAndPosition::instance ? LapCounterAndPosition::instance->Records() : 0; }

int VehicleTimeMs(int v) {
    // RaceRecords is 0 without a lap counter, so this test also protects the instance access
    // below.
    if (v < 0 || v >= RaceRecords()) return 0;
    // The cast drops the fraction of a millisecond: a globalTime of 83.4567 seconds becomes 83456.
    return static_cast<int>(LapCounterAndPosition::instance->posList[static_cast<std::size_t>(v)].globalTime * 1000.0f);
}

CurrentText* RowText(Engine::SceneObject& row, int child) {
    Engine::Transform* c = child < row.GetTransform().ChildCount() ? row.GetTransform().GetChild(child) : nullptr;
    return c ? c->GetSceneObject().GetComponent<CurrentText>() : nullptr;
}

void ShowRuntime(CurrentText* text, const std::string& value) {
    if (text) text->NewTextManageByScript({TextEntry(value)}, true);
}

void ShowTextId(CurrentText* text, int entry, int folder) {
    if (text) text->NewTextWithSpecificID(entry, folder);
}

Engine::SceneObject* MakeRow(const Engine::SceneObject* templ, Engine::SceneObject* parent) {
    if (!templ) return nullptr;
    Engine::SceneObject& row = Engine::Object::Instantiate(*templ, parent ? &parent->GetTransform() : nullptr);
    // A template may be inactive and its copy would then be too, so the row is switched on
    // explicitly.
    row.SetActive(true);
    return &row;
}

void ClearChildren(Engine::SceneObject* parent) {
    if (!parent) return;
    // A copy of the list, because destroying a child changes the parent's own list while the loop
    // runs.
    const std::vector<Engine::Transform*> children = parent->GetTransform().Children();
    for (Engine::Transform* child : children) Engine::Object::DestroyImmediate(&child->GetSceneObject());
}

// An empty name would match an unnamed object, so it ends the search at once. The template store
// is searched only at its roots; with duplicate names the first match wins.
Engine::SceneObject* FindTemplateObject(const std::string& name) {
    if (name.empty()) return nullptr;
    Engine::World* world = Engine::World::Current();
    if (!world) return nullptr;
    for (Engine::SceneObject* root : world->TemplateScene().GetRootSceneObjects())
        if (root->Name() == name) return root;
    for (Engine::Transform* t : Engine::Object::FindAllInScene<Engine::Transform>(true))
        if (t->GetSceneObject().Name() == name) return &t->GetSceneObject();
    return nullptr;
}

void RowLook::Apply(Engine::SceneObject& row, int index) const {
    // The tint goes on the Image of the row's first child; a row without that child or Image keeps
    // the template's look.
    if (row.GetTransform().ChildCount() < 1) return;
    Engine::Image* image = row.GetTransform().GetChild(0)->GetSceneObject().GetComponent<Engine::Image>();
    if (!image) return;
    const bool odd = index % 2 == 0;
    image->SetColor(odd ? oddColor : evenColor);
    const std::string& sprite = odd ? oddSprite : evenSprite;
    if (!sprite.empty()) image->SetSprite(Engine::Sprite::Create(sprite));
}

int CurrentArcadeTrackId() {
    if (!DataRef::instance || !GameModeArcade::instance) return -1;
    const ArcadeModeData& m = DataRef::instance->arcadeModeData;
    return TrackIdAt(GameModeArcade::instance->currentSelection, m.bDisplayTrackUsingTrackListOrder, m.customTrackList);
}

int CurrentTimeTrialTrackId() {
    if (!DataRef::instance || !GameModeTimeTrial::instance) return -1;
    const TimeTrialModeData& m = DataRef::instance->timeTrialModeData;
    return TrackIdAt(GameModeTimeTrial::instance->currentSelection, m.bDisplayTrackUsingTrackListOrder, m.customTrackList);
}

int CurrentChampionshipId() {
    if (!DataRef::instance || !GameModeChampionship::instance) return -1;
    const ChampionshipModeData& m = DataRef::instance->championshipModeData;
    return TrackIdAt(GameModeChampionship::instance->currentSelection, m.bDisplayChampionshipUsingListOrder, m.customChampionshipList);
}

const ChampionshipModeData::_Championship* RunningChampionship() {
    const int id = CurrentChampionshipId();
    // An id of 0 or more implies that DataRef exists, since CurrentChampionshipId answers -1
    // without it; the test on id must therefore stay first.
    if (id < 0 || id >= static_cast<int>(DataRef::instance->championshipModeData.listOfChampionship.size())) return nullptr;
    return &DataRef::instance->championshipModeData.listOfChampionship[static_cast<std::size_t>(id)];
}

const ChampionshipModeData::TrackParams* ChampionshipRace(int race) {
    const auto* champ = RunningChampionship();
    if (!champ || race < 0 || race >= static_cast<int>(champ->listTrackParams.size())) return nullptr;
    return &champ->listTrackParams[static_cast<std::size_t>(race)];
}

std::string TrackNameText(int trackId) {
    if (!DataRef::instance || !LanguageManager::instance) return {};
    const auto& tracks = DataRef::instance->tracksData.listTrackParams;
    if (trackId < 0 || trackId >= static_cast<int>(tracks.size())) return {};
    const auto& t = tracks[static_cast<std::size_t>(trackId)];
    return LanguageManager::instance->String_ReturnText(t.selectedListMultiLanguage, t.NameIDMultiLanguage);
}

} // namespace Arcade
