/*
 * Runs the time-trial name entry, stores the result and draws the track tables. Validate appends
 * the entered name and time to the current track's list, which the game mode owns; the save
 * routine then sorts, trims and writes it. For display, a list index becomes a track, its entries
 * are flattened to one '|' separated string, split again and laid out row by row. The menu
 * operations are started by registered name through method lists, so the steps meet in shared
 * state: the entry step, the selected table and the page's busy flag.
 */
#include "arcade/menus/results/Leaderboard.h"

#include <algorithm>

#include "arcade/menus/core/GameMode.h"
#include "arcade/menus/core/LanguageManager.h"
#include "arcade/menus/core/LoadingCanvas.h"
#include "arcade/menus/core/Progression.h"
#include "arcade/menus/core/Records.h"
#include "arcade/menus/core/SaveManager.h"
#include "arcade/menus/pages/Pages.h"
#include "arcade/menus/pages/TitleAnimations.h"
#include "arcade/menus/results/ResultRows.h"
#include "engine/core/MethodRegistry.h"
#include "engine/core/Transform.h"
#include "engine/io/Preferences.h"
#include "engine/log/Debug.h"
#include "engine/tasks/Waits.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace Arcade {

Engine::Ref<LeaderboardSaveName> LeaderboardSaveName::instance;
Engine::Ref<Leaderboard> Leaderboard::instance;

namespace {

// InitTimeTrialResult reads this preference and Validate writes it, so the last confirmed name is
// offered again at the next entry.
constexpr const char* kLastPlayerKey = "LastTimeTrialPlayer";

// Letters, not bytes: the alphabet may hold any UTF-8 text.
std::size_t LetterCount(const std::string& s) {
    // UTF-8 continuation bytes have the form 10xxxxxx, so counting the other bytes counts letters:
    // "é" is C3 A9 and counts once.
    return static_cast<std::size_t>(std::count_if(s.begin(), s.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

// Pops continuation bytes until a lead byte has gone too, so no half letter stays behind: "aé"
// loses A9 and C3 and becomes "a". An empty string is left as it is.
void DropLastLetter(std::string& s) {
    while (!s.empty()) {
        const bool lead = (static_cast<unsigned char>(s.back()) & 0xC0) != 0x80;
        s.pop_back();
        if (lead) break;
    }
}

// Points into the game mode's own list, so changes through it are changes to the live leaderboard.
// Null means that there is no game mode or that the track is out of range; callers must test for
// it.
std::vector<GameModeTimeTrial::leadEntry>* TrackEntries(int track) {
    GameModeTimeTrial* tt = GameModeTimeTrial::instance.Get();
    if (!tt || track < 0 || track >= static_cast<int>(tt->listLeaderboardByTrack.size())) return nullptr;
    return &tt->listLeaderboardByTrack[static_cast<std::size_t>(track)].listLeadEntry;
}

void SetBusy(bool busy) {
    if (InfoPlayerKQ::instance) InfoPlayerKQ::instance->b_IsPageCustomPartInProcess = busy;
}

// Without an InfoPlayerKQ its check counts as passed; a displayed loading canvas closes the gate
// in either case.
bool MenuGateOpen() {
    return (!InfoPlayerKQ::instance || InfoPlayerKQ::instance->returnCheckState(0)) && !CanvasLoadingManager::Displayed();
}

} // namespace

// The three component classes here all call this from OnCreate, so the operations are registered
// whichever of them is created first, and the call may repeat.
void LeaderboardSaveName::RegisterOperations() {
    using R = Engine::MethodRegistry;
    using S = LeaderboardSaveName;
    R::Register("InitTimeTrialResult", &S::InitTimeTrialResult);
    R::Register("DisplayTimeScore", &S::DisplayTimeScore);
    R::Register("Display_Next_Letter", &S::Display_Next_Letter);
    R::Register("Display_Last_Letter", &S::Display_Last_Letter);
    R::Register("AddLetter", &S::AddLetter);
    R::Register("SupprLetter", &S::SupprLetter);
    R::Register("Validate", &S::Validate);
    R::Register("SavePlayerTimeAndName", &S::SavePlayerTimeAndName);
    R::Register("ReOrderLeaderboard", &S::ReOrderLeaderboard);
    R::Register("DisplayGift", &S::DisplayGift);
    // The cast picks the overload without an argument; with two overloads the bare member address
    // would be ambiguous.
    R::Register("RewardProcessDone", static_cast<void (S::*)()>(&S::RewardProcessDone));
    R::Register("ExitLeaderboard", &Leaderboard::ExitLeaderboard);
    R::Register("OpenLeaderboardPage", &LeaderboardAssistant::OpenLeaderboardPage);
    R::Register("OpenCurrentTimeTrialLeaderboard", &LeaderboardAssistant::OpenCurrentTimeTrialLeaderboard);
    R::Register("SetupNewTheLeaderboard", &LeaderboardAssistant::SetupNewTheLeaderboard);
    R::Register("DisplayTimeTrialLeaderboard", &LeaderboardAssistant::DisplayTimeTrialLeaderboard);
    R::Register("ShowCurrentTimeTrialLeaderboard", &LeaderboardAssistant::ShowCurrentTimeTrialLeaderboard);
}

void LeaderboardSaveName::OnCreate() {
    RegisterOperations();
    // The first instance keeps the place; a later one does not replace it.
    if (!instance) instance = Engine::Ref<LeaderboardSaveName>(this);
}

std::string LeaderboardSaveName::FormatTimer(int newTime) { return FormatRaceTime(newTime); }

std::string LeaderboardSaveName::CleanName(const std::string& name, int maxLetters) {
    std::string out;
    std::size_t letters = 0;
    for (std::size_t i = 0; i < name.size();) {
        const unsigned char c = static_cast<unsigned char>(name[i]);
        // The lead byte tells how many bytes the letter takes: C3 gives 2, E2 gives 3. A stray
        // continuation byte passes as a letter of one byte, so the loop still advances. If the
        // text ends inside a letter, append copies just the bytes that are left.
        const std::size_t len = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 1;
        // Separators are dropped before the limit is tested and so use up no letters: "A_B|C" with
        // a limit of 2 gives "AB".
        if (c == '_' || c == '|') {
            ++i;
            continue;
        }
        if (letters >= static_cast<std::size_t>(std::max(0, maxLetters))) break;
        out.append(name, i, len);
        ++letters;
        i += len;
    }
    return out;
}

int LeaderboardSaveName::ReturnCurrentTrackID() { return CurrentTimeTrialTrackId(); }

// Cell i shows entry cmpt + i, wrapped at the end of the alphabet: with 26 entries and cmpt 24 the
// cells read 24, 25, 0, 1 and so on. The letter AddLetter takes is the one in cell OffsetLetter,
// not the first cell.
void LeaderboardSaveName::DrawWheel() {
    const int L = static_cast<int>(arrChara.size());
    if (L == 0) return;
    for (std::size_t i = 0; i < txt_Center.size(); ++i)
        if (Engine::Text* cell = txt_Center[i].Get()) cell->SetText(arrChara[static_cast<std::size_t>((cmpt + static_cast<int>(i)) % L)]);
}

void LeaderboardSaveName::ShowName() {
    if (CurrentText* t = txtPlayerName.Get()) t->DisplayTextComponent(&t->GetSceneObject(), sCurrentName, false);
}

// Puts the entry back to step 0, the only step in which the wheel and name operations react. The
// zero time stands until DisplayTimeScore replaces it.
bool LeaderboardSaveName::InitTimeTrialResult() {
    step = 0;
    if (Engine::SceneObject* badge = objBestScore.Get()) badge->SetActive(false);
    ShowRuntime(txt_Leaderboard_Score.Get(), "00:00:00");
    const int L = static_cast<int>(arrChara.size());
    // A negative StartChara selects the last entry and one past the end wraps: with 26 entries, -1
    // gives 25 and 30 gives 4.
    cmpt = L == 0 ? 0 : StartChara < 0 ? L - 1 : StartChara % L;
    DrawWheel();
    if (txtPlayerName) {
        // A stored name is taken as the record can hold it.
        const std::string stored = Engine::Preferences::HasKey(kLastPlayerKey)
                                       ? CleanName(Engine::Preferences::GetString(kLastPlayerKey), MaxLetter)
                                       : std::string();
        // "-" stands for a name not yet entered; AddLetter clears it before adding the first
        // letter.
        sCurrentName = stored.empty() ? "-" : stored;
        ShowName();
    }
    return true;
}

void LeaderboardSaveName::DisplayTimeScore() {
    SetBusy(true);
    // Validate records this stored value and does not read the vehicle again, so this operation
    // has to run before the name is confirmed.
    timeScore = VehicleTimeMs(0);
    ShowRuntime(txt_Leaderboard_Score.Get(), FormatTimer(timeScore));
    SetBusy(false);
}

void LeaderboardSaveName::Display_Next_Letter() {
    const int L = static_cast<int>(arrChara.size());
    if (step != 0 || L == 0) return;
    cmpt = (cmpt + 1) % L;
    DrawWheel();
}

void LeaderboardSaveName::Display_Last_Letter() {
    const int L = static_cast<int>(arrChara.size());
    if (step != 0 || L == 0) return;
    // The wrap is explicit because % keeps the sign of a negative number in C++: -1 % 26 is -1,
    // not 25.
    cmpt = cmpt - 1 < 0 ? L - 1 : cmpt - 1;
    DrawWheel();
}

void LeaderboardSaveName::AddLetter() {
    const int L = static_cast<int>(arrChara.size());
    // The limit is tested in letters, so an accented letter uses one place although it takes two
    // bytes.
    if (step != 0 || L == 0 || LetterCount(sCurrentName) >= static_cast<std::size_t>(std::max(0, MaxLetter))) return;
    if (sCurrentName == "-") sCurrentName.clear();
    // A cell holding a separator adds nothing of it.
    const std::string cell = CleanName(arrChara[static_cast<std::size_t>(((OffsetLetter + cmpt) % L + L) % L)], 1);
    // The index above is wrapped twice so that a negative OffsetLetter also lands in the alphabet;
    // 4 + 24 with 26 entries picks entry 2. Just the first letter of a cell is used, and a cell
    // with nothing usable enters a space.
    sCurrentName += cell.empty() ? " " : cell;
    ShowName();
}

void LeaderboardSaveName::SupprLetter() {
    if (step != 0) return;
    // The last remaining letter is replaced by the placeholder instead of being removed, so the
    // name shown does not become empty.
    if (LetterCount(sCurrentName) > 1) DropLastLetter(sCurrentName);
    else sCurrentName.assign(1, '-');
    ShowName();
}

// Both name and time must match; the same player with another time counts as a new entry. An
// unknown track has no entries and gives false.
bool LeaderboardSaveName::IsThisScoreAlreadyExist(const std::string& name, int time) const {
    const auto* entries = TrackEntries(ReturnCurrentTrackID());
    return entries && std::any_of(entries->begin(), entries->end(), [&](const auto& e) { return e.name == name && e.time == time; });
}

// Confirms the name: cleans it, remembers it for the next entry, adds the result and moves the
// page on. The step is not changed here, so a second call with the same name and time is stopped
// by the duplicate test.
void LeaderboardSaveName::Validate() {
    if (step != 0) return;
    std::string name = CleanName(sCurrentName, MaxLetter);
    if (name.empty()) name = "-";
    sCurrentName = name;
    Engine::Preferences::SetString(kLastPlayerKey, name);
    Engine::Preferences::Save();
    auto* entries = TrackEntries(ReturnCurrentTrackID());
    if (!entries) {
        Engine::Debug::LogWarning(std::string("[LeaderboardSaveName] no leaderboard for time-trial track ") + std::to_string(ReturnCurrentTrackID()));
    } else if (!IsThisScoreAlreadyExist(name, timeScore)) {
        entries->emplace_back(name, timeScore);
        // The append changes memory only; writing to the store is left to this method list. A
        // duplicate is neither added nor saved again.
        callMethods_.Call_A_Method(savePlayerTimeAndName);
    }
    // Runs for an unknown track or a duplicate as well, so the page does not stay stuck at the
    // name entry.
    if (TTOpening* opening = tOpening.Get()) opening->StepTwo();
}

// Sorts slowest first, then reverses, which puts the fastest first and turns round the order of
// equal times. A, B, C with 70000, 65000, 70000 end as B, C, A, so an entry just appended goes
// ahead of an equal older one. The cut at maxEntries drops the slowest. An unknown track also
// returns true, as SaveRoutine repeats the call until it does.
bool LeaderboardSaveName::ReOrderLeaderboard() {
    auto* entries = TrackEntries(ReturnCurrentTrackID());
    if (!entries) return true;
    std::vector<GameModeTimeTrial::leadEntry> order = *entries;
    std::stable_sort(order.begin(), order.end(), [](const auto& a, const auto& b) { return a.time > b.time; });
    std::reverse(order.begin(), order.end());
    if (order.size() > static_cast<std::size_t>(std::max(0, maxEntries))) order.resize(static_cast<std::size_t>(std::max(0, maxEntries)));
    *entries = std::move(order);
    return true;
}

void LeaderboardSaveName::SavePlayerTimeAndName() { StartRoutine(SaveRoutine()); }

// Sorts before writing, so the stored table is already ordered and trimmed. The progression and
// the leaderboards are separate records: a refusal of the first does not keep the second from
// being tried, and either one leaves lastSaveFailed set.
Engine::Routine LeaderboardSaveName::SaveRoutine() {
    while (!ReOrderLeaderboard()) co_await Engine::Wait::NextFrame();
    CanvasAutoSave::Show(true);
    SaveManager* store = SaveManager::instance.Get();
    LoadSavePlayerProgession* progression = LoadSavePlayerProgession::instance.Get();
    lastSaveFailed = false;
    if (!store || !progression) {
        Engine::Debug::LogError("The time-trial result could not be saved: no save store or progression record");
        lastSaveFailed = true;
    } else {
        // Taken once before the waits, so both records carry the same slot: slot 1 gives PP_1 and
        // TL_1.
        const std::string slot = std::to_string(progression->currentSelectedSlot);
        co_await Engine::Wait::NextFrame();
        if (!store->saveAndReturnTrueAFterSaveProcess(progression->SaveInfoPlayer(), "PP_" + slot)) {
            Engine::Debug::LogError("The progression could not be saved as PP_" + slot + "; the last saved record is kept");
            lastSaveFailed = true;
        }
        co_await Engine::Wait::NextFrame();
        const std::string boards = GameModeTimeTrial::instance ? GameModeTimeTrial::instance->SaveLeaderboards() : std::string();
        if (!store->saveAndReturnTrueAFterSaveProcess(boards, "TL_" + slot)) {
            Engine::Debug::LogError("The leaderboards could not be saved as TL_" + slot + "; the last saved record is kept");
            lastSaveFailed = true;
        }
    }
    // Keeps the auto-save sign up for a further second, after a failure too.
    co_await Engine::Wait::Seconds(1.0);
    CanvasAutoSave::Show(false);
}

void LeaderboardSaveName::DisplayGift() { StartRoutine(GiftRoutine()); }

// Plays the gifts strictly one after another, keeping the page busy until the last is done. Each
// method list has to lead to RewardProcessDone; otherwise the wait does not end and the busy flag
// stays set.
Engine::Routine LeaderboardSaveName::GiftRoutine() {
    SetBusy(true);
    for (std::size_t i = 0; i < GiftList.size(); ++i) {
        // Cleared before the call, because a gift may report completion during it; clearing
        // afterwards would lose that report.
        IsGiftProcessDone = false;
        callMethods_.Call_A_Method(GiftList[i]);
        co_await Engine::Wait::Until([this] { return IsGiftProcessDone; });
        Engine::Debug::Log("Done");
    }
    SetBusy(false);
}

void LeaderboardSaveName::RewardProcessDone() { IsGiftProcessDone = true; }

void Leaderboard::OnCreate() {
    LeaderboardSaveName::RegisterOperations();
    if (!instance) instance = Engine::Ref<Leaderboard>(this);
}

std::string Leaderboard::FormatTimer(const std::string& value) {
    int ms = 0;
    return Records::ParseInt(value, ms) ? FormatRaceTime(ms) : value;
}

// Empty text gives no fields at all, which NewLeaderboard turns into a table without rows.
std::vector<std::string> Leaderboard::returnParseString(const std::string& sParams) {
    if (sParams.empty()) return {};
    return Records::Split(sParams, '|');
}

// Rebuilds the table from a flat list read row by row. A row's child 0 is the background, child 1
// the rank and the children from 2 on the values.
void Leaderboard::NewLeaderboard(int leaderboardStyle, const std::vector<std::string>& scores, const std::string& leadboardName,
                                 bool bFormattedTime) {
    if (!currentText)
        if (Engine::SceneObject* title = objTxtleaderboardName.Get()) currentText = Engine::Ref<CurrentText>(title->GetComponent<CurrentText>());
    if (Engine::SceneObject* content = objContent.Get()) {
        // The copied list stays valid while the rows are destroyed. They go at once, before the
        // style is checked, so an unknown style leaves a title over an empty table.
        const std::vector<Engine::Transform*> rows = content->GetTransform().Children();
        for (auto it = rows.rbegin(); it != rows.rend(); ++it) Engine::Object::DestroyImmediate(&(*it)->GetSceneObject());
    }
    ShowRuntime(currentText.Get(), leadboardName);
    if (leaderboardStyle < 0 || leaderboardStyle >= static_cast<int>(listGrpScore.size())) {
        Engine::Debug::LogWarning(std::string("[Leaderboard] no table style ") + std::to_string(leaderboardStyle));
        b_IsInitLeaderboardInProcess = false;
        return;
    }
    const Grp_Score& style = listGrpScore[static_cast<std::size_t>(leaderboardStyle)];
    const Engine::SceneObject* templ = style.scorePrefab.Get();
    int texts = 0;
    if (templ)
        for (Engine::Transform* child : templ->GetTransform().Children())
            if (child->GetSceneObject().GetComponent<Engine::Text>()) ++texts;
    // One text of the template holds the rank, the others take values. Three texts mean two
    // columns, so 10 strings fill 5 rows; strings that do not fill a whole row are ignored.
    const int columns = texts - 1;
    const int rows = columns > 0 ? static_cast<int>(scores.size()) / columns : 0;
    const RowLook look{style.alternateBackgroundColor_Odd, style.alternateBackgroundColor_Even,
                       style.b_alternateBackgroundSprite ? style.alternateBackgroundSprite_Odd : std::string(),
                       style.b_alternateBackgroundSprite ? style.alternateBackgroundSprite_Even : std::string()};
    for (int i = 0; i < rows && i < style.maxEntries; ++i) {
        Engine::SceneObject* row = MakeRow(templ, objContent.Get());
        if (!row) break;
        if (style.b_alternateBackgroundColor || style.b_alternateBackgroundSprite) {
            RowLook applied = look;
            if (!style.b_alternateBackgroundColor) {
                Engine::Transform* bg = row->GetTransform().ChildCount() > 0 ? row->GetTransform().GetChild(0) : nullptr;
                auto* image = bg ? bg->GetSceneObject().GetComponent<Engine::Image>() : nullptr;
                // With alternating sprites alone, both colours are set to the one the background
                // already has, so odd and even rows keep their tint.
                applied.oddColor = applied.evenColor = image ? image->GetColor() : Engine::Color::white;
            }
            applied.Apply(*row, i);
        }
        // The rank is just the position in the list; the caller has to pass the scores already
        // sorted.
        ShowRuntime(RowText(*row, 1), std::to_string(i + 1));
        for (int j = 0; j < columns; ++j) {
            std::string value = scores[static_cast<std::size_t>(i * columns + j)];
            Engine::Transform* cell = j + 2 < row->GetTransform().ChildCount() ? row->GetTransform().GetChild(j + 2) : nullptr;
            if (!cell) continue;
            // The template child's object name decides the formatting: renaming a cell so that it
            // no longer contains "Time" would show raw milliseconds.
            if (bFormattedTime && cell->GetSceneObject().Name().find("Time") != std::string::npos) value = FormatTimer(value);
            ShowRuntime(cell->GetSceneObject().GetComponent<CurrentText>(), value);
        }
    }
    b_IsInitLeaderboardInProcess = false;
}

// Returns to the page and button that Open noted in entry 2. Every early return leaves the busy
// flag cleared; it is set again only once the page change has been requested.
void Leaderboard::ExitLeaderboard() {
    SetBusy(false);
    CanvasMainMenuManager* pages = CanvasMainMenuManager::instance.Get();
    if (!instance || !pages || pages->ComeBackFromPageList.size() < 3) return;
    const ComeBackFromPage back = pages->ComeBackFromPageList[2];
    Engine::SceneObject* content = pages->Page(pageLeaderboard);
    Engine::Transform* root = content ? content->GetTransform().Parent() : nullptr;
    PageOut* out = root ? root->GetSceneObject().GetComponent<PageOut>() : nullptr;
    if (!out) return;
    out->DisableCurrentPageAndSelectManualyANewPage(back.comeBackToPage, false, 0.35f, back.selectedButtonWhenBackToPage.Get());
    SetBusy(true);
}

Engine::Routine Leaderboard::OpenLeaderboardRoutine(int, std::vector<std::string>, std::string) { co_await Engine::Wait::NextFrame(); }

void LeaderboardAssistant::OnCreate() { LeaderboardSaveName::RegisterOperations(); }

void LeaderboardAssistant::Open(int specificID) {
    CanvasMainMenuManager* pages = CanvasMainMenuManager::instance.Get();
    Leaderboard* board = Leaderboard::instance.Get();
    if (!MenuGateOpen() || !pages || !board) return;
    // Entry 2 is the one ExitLeaderboard reads, so the list must reach at least that far.
    if (pages->ComeBackFromPageList.size() < 3) pages->ComeBackFromPageList.resize(3);
    ComeBackFromPage& back = pages->ComeBackFromPageList[2];
    back.selectedButtonWhenBackToPage = MenuSelection::selected;
    // Has to be read before OpenPage below, while the current page is still the one to return to.
    back.comeBackToPage = pages->currentSelectedPage;
    SetupNewTheLeaderboardPart2(0, specificID);
    CanvasMainMenuManager::OpenPage(board->pageLeaderboard);
}

// -1 asks for the table selected last, as the direction passed along is 0.
void LeaderboardAssistant::OpenLeaderboardPage() { Open(-1); }

void LeaderboardAssistant::OpenCurrentTimeTrialLeaderboard() {
    Open(GameModeTimeTrial::instance ? GameModeTimeTrial::instance->currentSelection : 0);
}

void LeaderboardAssistant::ShowCurrentTimeTrialLeaderboard() {
    SetupNewTheLeaderboardPart2(0, GameModeTimeTrial::instance ? GameModeTimeTrial::instance->currentSelection : 0);
}

void LeaderboardAssistant::SetupNewTheLeaderboard(int direction) { SetupNewTheLeaderboardPart2(direction, -1); }

void LeaderboardAssistant::SetupNewTheLeaderboardPart2(int direction, int specificID) {
    Leaderboard* board = Leaderboard::instance.Get();
    if (!board || !DataRef::instance) return;
    const TimeTrialModeData& mode = DataRef::instance->timeTrialModeData;
    const int n = static_cast<int>(mode.bDisplayTrackUsingTrackListOrder ? DataRef::instance->tracksData.listTrackParams.size()
                                                                         : mode.customTrackList.size());
    // Without tracks there is no leaderboard to step to.
    if (n == 0) return;
    // -1 means a step relative to the current table. With 5 tracks, direction -1 from table 0
    // gives -1 + 5 + 0 = 4, and direction 1 from table 4 gives 10, which wraps to 0.
    if (specificID == -1) specificID = direction + n + board->currentSelectedLead;
    board->currentSelectedLead = (specificID % n + n) % n;
    // Style 0's method list is what draws the new selection; without any style just the selection
    // changes.
    if (!board->listGrpScore.empty()) CallMethods_Pc().Call_A_Method(board->listGrpScore[0].setupLeaderboard);
}

std::string LeaderboardAssistant::FlatLeaderboard(int trackId) {
    const auto* entries = TrackEntries(trackId);
    std::vector<std::string> fields;
    if (entries)
        for (const auto& e : *entries) {
            // A '|' inside a name would shift all later fields by one. The byte length as limit is
            // never below the letter count, so separators are removed but nothing is cut: "A|B"
            // with 61000 becomes "AB|61000".
            fields.push_back(LeaderboardSaveName::CleanName(e.name, static_cast<int>(e.name.size())));
            fields.push_back(std::to_string(e.time));
        }
    return Records::Join(fields, '|');
}

void LeaderboardAssistant::DisplayTimeTrialLeaderboard() {
    Leaderboard* board = Leaderboard::instance.Get();
    if (!board || !DataRef::instance) return;
    const TimeTrialModeData& mode = DataRef::instance->timeTrialModeData;
    // currentSelectedLead is a position in the displayed order, not a track id, and has to be
    // translated before entries or name are looked up.
    const int track = TrackIdAt(board->currentSelectedLead, mode.bDisplayTrackUsingTrackListOrder, mode.customTrackList);
    board->NewLeaderboard(0, Leaderboard::returnParseString(FlatLeaderboard(track)), TrackNameText(track), true);
}

} // namespace Arcade
