/*
 * Turns saved strings and the shared DataRef tables into the state of the three game modes, and
 * back into strings for the leaderboards and championships. The Init operations are registered by
 * name and fill the per-track and per-championship lists from a record split at '_', falling back
 * to defaults in the tables. Selector positions pass through TrackIdAt to become IDs, which the
 * track-name lookup and the championship page then check against the tables. The page code writes
 * its result to the shared selection and GameModeGlobal, so DataRef and the mode singletons must
 * exist first for it to have an effect.
 */
#include "arcade/menus/core/GameMode.h"

#include "engine/core/Transform.h"
#include "engine/ui/Image.h"

#include "arcade/menus/core/LanguageManager.h"
#include "arcade/menus/core/Records.h"
#include "engine/core/Scene.h"
#include "engine/math/Random.h"

namespace Arcade {

// These references stay empty until a component claims them in its OnCreate, so code here tests
// them before use.
Engine::Ref<InfoRememberMainMenuSelection> InfoRememberMainMenuSelection::instance;
Engine::Ref<GameModeGlobal> GameModeGlobal::instance;
Engine::Ref<GameModeArcade> GameModeArcade::instance;
Engine::Ref<GameModeTimeTrial> GameModeTimeTrial::instance;
Engine::Ref<GameModeChampionship> GameModeChampionship::instance;
Engine::Ref<InfoPlayerKQ> InfoPlayerKQ::instance;

namespace {
// Returns a reference in both cases, so callers can keep `const auto&` to its lists. Without
// DataRef it is an empty static table: loops over tracks run zero times and the flag lists come
// out empty.
const TracksData& Tracks() {
    static const TracksData none;
    return DataRef::instance ? DataRef::instance->tracksData : none;
}
} // namespace

// Callers may write through the result, as InitNextTrackPage does with the difficulty. The
// fallback is one static object, so without a component such writes are still seen by later
// callers.
PlayerMainMenuSelection& InfoRememberMainMenuSelection::Selection() {
    static PlayerMainMenuSelection fallback;
    InfoRememberMainMenuSelection* r = instance.Get();
    return r && r->playerMainMenuSelection ? *r->playerMainMenuSelection : fallback;
}

void GameModeGlobal::RegisterOperations() {
    using R = Engine::MethodRegistry;
    // Four classes share the name "Init"; the member pointer is what ties each registration to its
    // class.
    R::Register("Init", &GameModeGlobal::Init);
    R::Register("Init", &GameModeArcade::Init);
    R::Register("Init", &GameModeTimeTrial::Init);
    R::Register("Init", &GameModeChampionship::Init);
    R::Register("InitLeaderboards", &GameModeTimeTrial::InitLeaderboards);
}

void GameModeGlobal::OnCreate() {
    RegisterOperations();
    // Registration comes before the claim, so the operations exist even if this component loses
    // it. A loser returns here and leaves its fields alone.
    if (!ClaimOrRemove(instance, *this)) return;
    // Until a menu picks a track, the name of the component's own scene stands in for it.
    if (currentSelectedTrack.empty()) currentSelectedTrack = GetSceneObject().GetScene().Name();
}

// The saved string is ignored. An existing list is kept, so calling this again does not reshuffle
// names already handed out.
bool GameModeGlobal::Init(const std::string&) {
    if (vehicleNames.empty()) GenerateNameList();
    return true;
}

// Builds one list with two kinds of number: negative values stand for players, values from 0 up
// index aiNamesList. With 2 players and 3 names the ordered result is -1, -2, 0, 1, 2; the random
// variant keeps -1, -2 in front and mixes only the rest.
void GameModeGlobal::GenerateNameList() {
    vehicleNames.clear();
    const int players = InfoRememberMainMenuSelection::Selection().HowManyPlayer;
    // Starting at -1 rather than 0 keeps player entries apart from name index 0.
    for (int p = 0; p < players; ++p) vehicleNames.push_back(-(p + 1));
    const VehicleGlobalData* vehicles = DataRef::instance ? &DataRef::instance->vehicleGlobalData : nullptr;
    const int names = vehicles ? static_cast<int>(vehicles->aiNamesList.size()) : 0;
    std::vector<int> left;
    for (int i = 0; i < names; ++i) left.push_back(i);
    if (!vehicles || !vehicles->aiNameRandom) {
        vehicleNames.insert(vehicleNames.end(), left.begin(), left.end());
        return;
    }
    // Draws without replacement: the index taken is erased from `left`, so no name appears twice
    // and the loop ends after as many rounds as there are names. The draw must stay below
    // left.size(), as it is used directly as an index.
    while (!left.empty()) {
        const int at = Engine::Random::Range(0, static_cast<int>(left.size()));
        vehicleNames.push_back(left[static_cast<std::size_t>(at)]);
        left.erase(left.begin() + at);
    }
}

// With list order on, the position comes back unchecked, so callers must test the result against
// their own table. With custom order 4, 2, 7, position 1 gives 2 and position 3 gives -1.
int TrackIdAt(int position, bool useListOrder, const std::vector<int>& customOrder) {
    if (useListOrder) return position;
    return position >= 0 && position < static_cast<int>(customOrder.size()) ? customOrder[static_cast<std::size_t>(position)] : -1;
}

// Finds a track ID by the current mode (0 arcade, 1 time trial, 2 championship) and looks up its
// name in the current language. An unknown mode, a missing singleton or a bad ID leaves `track`
// unusable and gives an empty string.
std::string GameModeGlobal::NameOfTheTrackDependingGameMode() const {
    DataRef* data = DataRef::instance.Get();
    LanguageManager* texts = LanguageManager::instance.Get();
    if (!data || !texts) return {};
    const int mode = InfoRememberMainMenuSelection::Selection().currentGameMode;
    int track = -1;
    if (mode == 0 && GameModeArcade::instance) {
        track = TrackIdAt(GameModeArcade::instance->currentSelection, data->arcadeModeData.bDisplayTrackUsingTrackListOrder,
                          data->arcadeModeData.customTrackList);
    } else if (mode == 1 && GameModeTimeTrial::instance) {
        track = TrackIdAt(GameModeTimeTrial::instance->currentSelection,
                          data->timeTrialModeData.bDisplayTrackUsingTrackListOrder, data->timeTrialModeData.customTrackList);
    } else if (mode == 2 && GameModeChampionship::instance) {
        const auto& modeData = data->championshipModeData;
        // Championships need two steps: the selector position gives a championship, then
        // currentTrackInTheList picks the race whose TrackID is used. Both indices are checked,
        // and a failure leaves `track` at -1.
        const int champ = TrackIdAt(GameModeChampionship::instance->currentSelection,
                                    modeData.bDisplayChampionshipUsingListOrder, modeData.customChampionshipList);
        if (champ >= 0 && champ < static_cast<int>(modeData.listOfChampionship.size())) {
            const auto& races = modeData.listOfChampionship[static_cast<std::size_t>(champ)].listTrackParams;
            const int race = GameModeChampionship::instance->currentTrackInTheList;
            if (race >= 0 && race < static_cast<int>(races.size())) track = races[static_cast<std::size_t>(race)].TrackID;
        }
    }
    const auto& list = data->tracksData.listTrackParams;
    // The one range check for all three modes, needed because TrackIdAt can pass a position
    // through untouched.
    if (track < 0 || track >= static_cast<int>(list.size())) return {};
    const auto& t = list[static_cast<std::size_t>(track)];
    return texts->String_ReturnText(t.selectedListMultiLanguage, t.NameIDMultiLanguage);
}

namespace {
// Track flags: one per track of the tracks data; saved flags beyond them are ignored, tracks
// added since the save take their default.
std::vector<bool> TrackFlags(const std::string& sData, bool TracksData::trackParams::*unlocked) {
    // `unlocked` is a pointer to member, so arcade and time trial share this code and differ only
    // in the default field. With 5 tracks and 3 saved flags, tracks 0 to 2 come from the record
    // and tracks 3 and 4 from the table.
    const auto& tracks = Tracks().listTrackParams;
    std::vector<bool> flags;
    std::vector<std::string> parts = sData.empty() ? std::vector<std::string>() : Records::Split(sData, '_');
    for (std::size_t i = 0; i < tracks.size(); ++i)
        flags.push_back(i < parts.size() ? Records::TrueFalse(parts[i]) : tracks[i].*unlocked);
    return flags;
}
} // namespace

bool GameModeArcade::Init(const std::string& sData) {
    listArcadeTrackState = TrackFlags(sData, &TracksData::trackParams::isUnlockedArcade);
    return true;
}

bool GameModeTimeTrial::Init(const std::string& sData) {
    listTimeTrialTrackState = TrackFlags(sData, &TracksData::trackParams::isUnlockedTimeTrial);
    // The leaderboards are filled by their own load step, one per track.
    return true;
}

// Reads, track by track, a count followed by that many name and time pairs, the layout
// SaveLeaderboards writes. An empty record gives the default entries to all tracks.
bool GameModeTimeTrial::InitLeaderboards(const std::string& sData) {
    const auto& tracks = Tracks().listTrackParams;
    // Sized to the track table first, so the loops below can index by track, and boards from an
    // earlier call are dropped.
    listLeaderboardByTrack.assign(tracks.size(), leaderboardByTrack{});
    damagedEntries = 0;
    if (sData.empty()) {
        for (std::size_t t = 0; t < tracks.size(); ++t)
            for (const auto& e : tracks[t].listLeadeboardEntries)
                listLeaderboardByTrack[t].listLeadEntry.emplace_back(e.name, e.time);
        return true;
    }
    Records::Reader reader(Records::Split(sData, '_'));
    // Declared outside the loop because the last loop continues from where reading stopped. If the
    // record ends after 4 of 6 tracks, tracks 4 and 5 get defaults, while a track saved with count
    // 0 stays empty.
    std::size_t t = 0;
    damagedEntries = 0;
    for (; t < tracks.size() && !reader.AtEnd(); ++t) {
        const int n = reader.NextCount(2);
        for (int i = 0; i < n; ++i) {
            // Name and time are both taken from the reader before an entry can be rejected, so a
            // dropped entry does not shift the fields of the next one.
            std::string name = reader.Next();
            int time = 0;
            // A damaged entry is dropped, and counted.
            if (!Records::ParseInt(reader.Next(), time) || name.size() > MaxStoredNameBytes) {
                ++damagedEntries;
                continue;
            }
            listLeaderboardByTrack[t].listLeadEntry.emplace_back(std::move(name), time);
        }
    }
    // Every track's count is written, so tracks past the record's end came after it: they start
    // from their default entries, as on a first start.
    for (; t < tracks.size(); ++t)
        for (const auto& e : tracks[t].listLeadeboardEntries) listLeaderboardByTrack[t].listLeadEntry.emplace_back(e.name, e.time);
    return true;
}

// The count is written even for an empty board, since InitLeaderboards finds a track's entries by
// position alone. Two boards, the first empty and the second holding one entry, give the fields 0,
// 1, name, time.
std::string GameModeTimeTrial::SaveLeaderboards() const {
    std::vector<std::string> fields;
    for (const auto& board : listLeaderboardByTrack) {
        fields.push_back(std::to_string(board.listLeadEntry.size()));
        for (const auto& e : board.listLeadEntry) {
            fields.push_back(e.name);
            fields.push_back(std::to_string(e.time));
        }
    }
    return Records::Join(fields, '_');
}

// Sets defaults from the table, then lays the record over them. The record holds a state count,
// the states, a position count, the positions and the selection, so two championships take seven
// fields.
bool GameModeChampionship::Init(const std::string& sData) {
    const auto* data = DataRef::instance ? &DataRef::instance->championshipModeData : nullptr;
    const std::size_t count = data ? data->listOfChampionship.size() : 0;
    listChampionshipState.clear();
    listChampionshipPosition.clear();
    for (std::size_t c = 0; c < count; ++c) {
        listChampionshipState.push_back(data->listOfChampionship[c].Unlock);
        // -1 is the starting position, and also what a field that cannot be read falls back to
        // below.
        listChampionshipPosition.push_back(-1);
    }
    // With no record the defaults stand, and currentSelection keeps the value it had.
    if (sData.empty()) return true;
    Records::Reader reader(Records::Split(sData, '_'));
    const int m = reader.NextCount();
    for (int i = 0; i < m; ++i) {
        // The field is read even when `i` is past the table; skipping the read would make the
        // position count start at the wrong field. The positions loop follows the same rule.
        const bool state = Records::TrueFalse(reader.Next());
        if (static_cast<std::size_t>(i) < count) listChampionshipState[static_cast<std::size_t>(i)] = state;
    }
    const int k = reader.NextCount();
    for (int i = 0; i < k; ++i) {
        const int pos = reader.NextInt(-1);
        if (static_cast<std::size_t>(i) < count) listChampionshipPosition[static_cast<std::size_t>(i)] = pos;
    }
    currentSelection = reader.NextInt(0);
    // A selection outside the table returns to 0. With an empty table there is no upper limit to
    // test, so a non-negative value is kept.
    if (currentSelection < 0 || (count > 0 && static_cast<std::size_t>(currentSelection) >= count)) currentSelection = 0;
    return true;
}

// Must keep the field order that Init reads. Both counts come from the lists themselves, so a
// later table of another size can still be read.
std::string GameModeChampionship::Save() const {
    std::vector<std::string> fields{std::to_string(listChampionshipState.size())};
    for (bool s : listChampionshipState) fields.push_back(Records::TrueFalse(s));
    fields.push_back(std::to_string(listChampionshipPosition.size()));
    for (int p : listChampionshipPosition) fields.push_back(std::to_string(p));
    fields.push_back(std::to_string(currentSelection));
    return Records::Join(fields, '_');
}

// A condition counts only when its b_Use_ switch is on, and all switched-on conditions must match.
// The component starts with b_IsPageCustomPartInProcess true while the default state wants false,
// so that state does not hold until the flag is cleared.
bool InfoPlayerKQ::returnCheckState(int whichCheckState) const {
    static const CheckState idle;
    const CheckState& s = whichCheckState >= 0 && whichCheckState < static_cast<int>(listCheckStates.size())
                              ? listCheckStates[static_cast<std::size_t>(whichCheckState)]
                              : idle;
    if (s.b_Use_IsSentenceInProcess && b_IsSentenceInProcess != s.b_IsSentenceInProcess) return false;
    if (s.b_Use_IsPageInProcess && b_IsPageCustomPartInProcess != s.b_IsPageCustomPartInProcess) return false;
    if (s.b_Use_IsAvailableToDoSomething && b_IsAvailableToDoSomething != s.b_IsAvailableToDoSomething) return false;
    if (s.b_Use_ProcessToDisplayNewPageInProgress &&
        b_ProcessToDisplayNewPageInProgress != s.b_ProcessToDisplayNewPageInProgress)
        return false;
    return true;
}

} // namespace Arcade

namespace Arcade {

void GameModeCSAssistant::OnCreate() {
    using R = Engine::MethodRegistry;
    R::Register("InitNextTrackPage", &GameModeCSAssistant::InitNextTrackPage);
    R::Register("ResetTrackAndInitChampionship", &GameModeCSAssistant::ResetTrackAndInitChampionship);
    R::Register("InitTexts", &GameModeCSAssistant::InitTexts);
}

// Prepares the next championship race: stores its scene name and difficulty, swaps the picture and
// rebuilds the race list. It returns true on each path, so a bad index is logged and does not
// report failure to the caller.
bool GameModeCSAssistant::InitNextTrackPage() {
    DataRef* data = DataRef::instance.Get();
    GameModeChampionship* champ = GameModeChampionship::instance.Get();
    PlayerMainMenuSelection& selection = InfoRememberMainMenuSelection::Selection();
    if (selection.currentGameMode != 2 || !data || !champ) return true;
    const auto& modeData = data->championshipModeData;
    const int id = TrackIdAt(champ->currentSelection, modeData.bDisplayChampionshipUsingListOrder, modeData.customChampionshipList);
    if (id < 0 || id >= static_cast<int>(modeData.listOfChampionship.size())) {
        CallMethods_Pc::LogOnce("Championship page: there is no championship " + std::to_string(id));
        return true;
    }
    const auto& races = modeData.listOfChampionship[static_cast<std::size_t>(id)].listTrackParams;
    const int race = champ->currentTrackInTheList;
    const auto& tracks = data->tracksData.listTrackParams;
    // The short-circuit order matters: the race index is proved valid before races[race] is read
    // for its TrackID, which is then checked against the track table.
    if (race < 0 || race >= static_cast<int>(races.size()) || races[static_cast<std::size_t>(race)].TrackID < 0 ||
        races[static_cast<std::size_t>(race)].TrackID >= static_cast<int>(tracks.size())) {
        CallMethods_Pc::LogOnce("Championship page: championship " + std::to_string(id) + " has no race " + std::to_string(race));
        return true;
    }
    const auto& r = races[static_cast<std::size_t>(race)];
    const auto& track = tracks[static_cast<std::size_t>(r.TrackID)];
    if (GameModeGlobal::instance) GameModeGlobal::instance->currentSelectedTrack = track.sceneName;
    selection.currentDifficulty = r.AI_Difficulty;
    // An empty sprite name sets a null sprite, so the picture of the previous race does not stay
    // on the page.
    if (Engine::SceneObject* picture = trackFullSprite.Get())
        if (auto* image = picture->GetComponent<Engine::Image>())
            image->SetSprite(track.fullScreenSprite.empty() ? nullptr : Engine::Sprite::Create(track.fullScreenSprite));
    InitTexts(id);
    return true;
}

bool GameModeCSAssistant::ResetTrackAndInitChampionship() {
    // Must precede InitNextTrackPage, which reads this index for the track, the difficulty and the
    // marked line.
    if (GameModeChampionship::instance) GameModeChampionship::instance->currentTrackInTheList = 0;
    return InitNextTrackPage();
}

// Takes a championship ID already resolved by TrackIdAt, not a selector position. Missing widgets
// skip their own part.
bool GameModeCSAssistant::InitTexts(int currentChamp) {
    DataRef* data = DataRef::instance.Get();
    if (!data || currentChamp < 0 || currentChamp >= static_cast<int>(data->championshipModeData.listOfChampionship.size()))
        return true;
    const auto& champ = data->championshipModeData.listOfChampionship[static_cast<std::size_t>(currentChamp)];
    if (Engine::SceneObject* name = txtChampionshipName.Get())
        if (auto* text = name->GetComponent<CurrentText>(); text && !champ.listTexts.empty())
            text->NewTextWithSpecificID(champ.listTexts[0].EntryID, champ.listTexts[0].listID);
    Engine::SceneObject* group = grpTxt.Get();
    if (!group) return true;
    // A copy of the child list, since destroying children changes the list being walked. They are
    // removed at once so that the new lines do not join the old ones.
    const std::vector<Engine::Transform*> old = group->GetTransform().Children();
    for (Engine::Transform* child : old) Engine::Object::DestroyImmediate(&child->GetSceneObject());
    const Engine::SceneObject* line = prefabTrackTxt.Get();
    if (!line) return true;
    const int current = GameModeChampionship::instance ? GameModeChampionship::instance->currentTrackInTheList : 0;
    const auto& tracks = data->tracksData.listTrackParams;
    for (std::size_t i = 0; i < champ.listTrackParams.size(); ++i) {
        // The template must have a child 0 that holds the mark image as its child 0 and the label
        // as its child 1. A copy lacking one of these stays in the list with that part unset.
        Engine::SceneObject& copy = Engine::Object::Instantiate(*line, &group->GetTransform());
        copy.SetActive(true);
        Engine::Transform& t = copy.GetTransform();
        if (t.ChildCount() < 1) continue;
        Engine::Transform& inner = *t.GetChild(0);
        if (inner.ChildCount() > 0)
            if (auto* mark = inner.GetChild(0)->GetSceneObject().GetComponent<Engine::Image>())
                mark->SetEnabled(static_cast<int>(i) == current);
        const int trackId = champ.listTrackParams[i].TrackID;
        if (inner.ChildCount() > 1 && trackId >= 0 && trackId < static_cast<int>(tracks.size()))
            if (auto* label = inner.GetChild(1)->GetSceneObject().GetComponent<CurrentText>())
                label->NewTextWithSpecificID(tracks[static_cast<std::size_t>(trackId)].NameIDMultiLanguage,
                                             tracks[static_cast<std::size_t>(trackId)].selectedListMultiLanguage);
    }
    return true;
}

} // namespace Arcade
