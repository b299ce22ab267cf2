/*
 * Builds the rows of a race table and fills them from the race's competitors or the championship's
 * standings. SetupEntries clones the row prefab for each competitor, and SetupEntry searches the
 * clone for its markers and stores the labels they name. The updates then write through those
 * stored references without searching again. The lists entries and entryElements run in parallel,
 * and a row is matched to a competitor by index, so the order of the list is the order on screen.
 * SetupEntries has to run before the updates, which have no rows to fill until then.
 */
#include "race/hud/RaceEntryBase.h"

#include <algorithm>

#include "core/GameSession.h"
#include "core/catalog/VehicleAiData.h"
#include "engine/format/NumberFormat.h"
#include "engine/format/StringFormat.h"
#include "engine/log/Debug.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "race/Helper.h"
#include "race/RaceCompetitor.h"
#include "race/RaceManager.h"
#include "race/RaceSeams.h"
#include "race/hud/HudSeams.h"
#include "race/hud/RaceEntryElement.h"
#include "race/scoring/ChampionshipManager.h"
#include "race/scoring/CountryFlags.h"

using Engine::Debug;
using Engine::StringFormat;

namespace {
// Stands in the total time and gap columns for a car that has not finished.
constexpr const char* kNoTime = "--:--.---";

// A row design may leave out labels, so a null one is skipped.
void SetText(Engine::Text* label, const std::string& text) {
    if (label) label->SetText(text);
}
void SetObjectActive(Engine::Component* c, bool active) {
    if (c) c->GetSceneObject().SetActive(active);
}
// Compares first, so a refresh that changes nothing does not switch the object again.
void SetRowShown(Engine::SceneObject* row, bool shown) {
    if (row && row->ActiveSelf() != shown) row->SetActive(shown);
}

// The markers on the row's switched-on objects. Whether the list itself is shown does not matter:
// lists under a hidden panel are built at the race start too, and must be wired like the others.
std::vector<RaceEntryElement*> ActiveMarkers(Engine::SceneObject& row) {
    // Walks the row depth first with its own stack. A switched-off child is not pushed, so its
    // whole subtree is left out, even markers that are themselves switched on.
    std::vector<RaceEntryElement*> found;
    if (!row.ActiveSelf()) return found;
    std::vector<Engine::Transform*> pending{&row.GetTransform()};
    while (!pending.empty()) {
        Engine::Transform* t = pending.back();
        pending.pop_back();
        for (RaceEntryElement* marker : t->GetSceneObject().GetComponents<RaceEntryElement>()) found.push_back(marker);
        // Pushed last to first so that they come off the stack first to last. The order counts in
        // SetupEntry, where the later of two markers for the same element wins.
        for (int i = t->ChildCount() - 1; i >= 0; --i)
            if (t->GetChild(i)->GetSceneObject().ActiveSelf()) pending.push_back(t->GetChild(i));
    }
    return found;
}

// The race's own session comes first, then the global one; with neither, the name is empty.
std::string PlayerNickname() {
    if (RaceManager* race = RaceManager::instance; race && race->session) return race->session->GetPlayerNickname();
    if (GameSession* session = GameSession::Instance()) return session->GetPlayerNickname();
    return {};
}
} // namespace

// The modes other than Ordinal give the bare number, so place 3 is "3".
std::string RaceEntryBase::PlaceText(int place) const {
    return positionDisplayMode == PositionDisplayMode::Ordinal ? Helper::Ordinal(place) : std::to_string(place);
}

// An absent playerCars and a car without a name end the same way, in the general label.
std::string RaceEntryBase::PlayerCarName(RaceCompetitor& competitor) const {
    std::string name = playerCars ? playerCars->GetCarName(competitor) : std::string();
    return name.empty() ? "Player Car" : name;
}

// Makes one row for each competitor registered at this moment; a competitor added later gets none
// until more rows are made. The race, the prefab and the parent are checked before anything is
// created, so a failed call leaves both lists unchanged.
void RaceEntryBase::SetupEntries() {
    RaceManager* race = RaceManager::instance;
    if (!race) {
        Debug::LogError("[SetupEntries] RaceManager.instance is null!", this);
        return;
    }
    Engine::SceneObject* prefab = _entryPrefab.Get();
    if (!prefab) {
        Debug::LogError("[SetupEntries] _entryPrefab is null!", this);
        return;
    }
    Engine::Transform* content = _content.Get();
    if (!content) {
        Debug::LogError("[SetupEntries] _content is null!", this);
        return;
    }
    const int count = static_cast<int>(race->raceCompetitors.size());
    Debug::Log(StringFormat::Format("[SetupEntries] Creating {0} new entries", count), this);
    for (int index = 0; index < count; ++index) {
        // Both lists grow together, so an index means the same row in each. The elements must
        // exist before SetupEntry, which returns early for an index outside entryElements.
        entries.emplace_back(&Engine::Object::Instantiate(*prefab, content));
        entryElements.emplace_back();
        // Rows go after any already made, but are wired by position: a second call leaves its rows empty.
        SetupEntry(entries[static_cast<std::size_t>(index)].Get(), index);
    }
    Debug::Log(StringFormat::Format("[SetupEntries] Successfully created {0} entries with {1} element objects",
                                    static_cast<int>(entries.size()), static_cast<int>(entryElements.size())),
               this);
}

// Sorts the row's markers into the slots of its EntryElements. A slot without a marker stays null,
// and the updates skip it, which lets one class serve tables with different columns.
void RaceEntryBase::SetupEntry(Engine::SceneObject* entry, int index) {
    if (!entry) {
        Debug::LogError(StringFormat::Format("[SetupEntry] Entry at index {0} is null!", index), this);
        return;
    }
    if (index < 0 || index >= static_cast<int>(entryElements.size())) return;
    const auto markers = ActiveMarkers(*entry);
    if (markers.empty()) {
        Debug::LogWarning(
            StringFormat::Format("[SetupEntry] No RaceEntryElement components found in entry at index {0}", index), this);
        return;
    }
    EntryElements& e = entryElements[static_cast<std::size_t>(index)];
    for (RaceEntryElement* marker : markers) {
        Engine::SceneObject& go = marker->GetSceneObject();
        // Looked up once for all the text slots. It is null when the marker's object carries no
        // text, and that slot then counts as absent.
        Engine::Text* text = go.GetComponent<Engine::Text>();
        switch (marker->entryElement) {
        case UIRaceEntryElement::Panel: e.panel = go.GetComponent<Engine::RectTransform>(); break;
        case UIRaceEntryElement::Country:
            e.country = go.GetComponent<Engine::Image>();
            // Hidden until an update has decided on a picture, so a fresh row does not show the
            // prefab's own image.
            if (Engine::Image* image = e.country.Get()) image->SetEnabled(false);
            break;
        case UIRaceEntryElement::Position: e.position = text; break;
        case UIRaceEntryElement::Name: e.competitorName = text; break;
        case UIRaceEntryElement::Vehicle: e.vehicleName = text; break;
        case UIRaceEntryElement::BestLap: e.bestLap = text; break;
        case UIRaceEntryElement::TotalTime: e.totalTime = text; break;
        case UIRaceEntryElement::TotalSpeed: e.totalSpeed = text; break;
        case UIRaceEntryElement::TotalDistance: e.totalDistance = text; break;
        case UIRaceEntryElement::GapFromFirst: e.gapFromFirst = text; break;
        case UIRaceEntryElement::RealtimeGap: e.realtimeGap = text; break;
        case UIRaceEntryElement::LapCount: e.lapCount = text; break;
        case UIRaceEntryElement::ChampionshipPoints: e.totalPoints = text; break;
        }
    }
}

// Fills row i from competitors[i], so the caller passes the list already sorted. An empty list, or
// a table without rows, ends with a warning and leaves the rows as they were.
void RaceEntryBase::UpdateEntries(const std::vector<RaceCompetitor*>& competitors) {
    // Runs on every change of the race order: only the first is worth reading outside a verbose log.
    Debug::Write(entriesLogged_ ? Engine::LogType::Debug : Engine::LogType::Info,
                 StringFormat::Format("[RacePanel] Started UpdateEntries for {0}", static_cast<int>(competitors.size())),
                 this);
    entriesLogged_ = true;
    if (competitors.empty()) {
        Debug::LogWarning("[RacePanel] competitors list is null or empty!", this);
        return;
    }
    if (entryElements.empty()) {
        Debug::LogWarning("[RacePanel] entryElements is null or empty!", this);
        return;
    }
    // The list and the table can differ in length: 8 competitors and 6 rows fill 6 rows, and 6
    // competitors in 8 rows leave the last two to the step at the end.
    const std::size_t rows = std::min(competitors.size(), entryElements.size());
    for (std::size_t i = 0; i < rows; ++i) {
        RaceCompetitor* c = competitors[i];
        EntryElements& e = entryElements[i];
        // A null competitor leaves its row with the contents of the last refresh.
        if (!c) continue;
        const bool isPlayer = c->IsPlayer();

        if (Engine::Text* position = e.position.Get()) {
            // The place shows only on the player's row and the live gap only on the others. Both
            // are set at each refresh, because the player moves between rows as the order changes.
            position->GetSceneObject().SetActive(isPlayer);
            position->SetText(PlaceText(c->position));
        }
        SetObjectActive(e.realtimeGap.Get(), !isPlayer);

        if (Engine::Text* name = e.competitorName.Get(); name && updateColors) {
            name->SetColor(isPlayer ? playerColor : opponentColor);
            // The background is an image on the panel's own object; a panel without one only
            // changes size.
            if (Engine::RectTransform* rect = e.panel.Get()) {
                rect->SetSizeDelta(isPlayer ? PlayerWidthHeight : OpponentWidthHeight);
                if (Engine::Image* background = rect->GetComponent<Engine::Image>())
                    background->SetColor(isPlayer ? PlayerPanelColor : OpponentPanelColor);
            }
            name->SetText(isPlayer ? PlayerNickname() : c->competitorInformation.name);
        }

        if (Engine::Image* country = e.country.Get()) {
            // Stays off when there is no VehicleAiData to take a picture from.
            country->SetEnabled(false);
            if (VehicleAiData) {
                std::string avatar;
                if (isPlayer) avatar = VehicleAiData->PlayerAvatar;
                else if (i < VehicleAiData->AiDatas.size()) avatar = VehicleAiData->AiDatas[i].Avatar;
                const auto sprite = avatar.empty() ? nullptr : Engine::Sprite::Create(avatar);
                if (!sprite)
                    Debug::LogWarning(
                        StringFormat::Format("[RacePanel] country sprite null for competitor {0}", static_cast<int>(i)),
                        this);
                country->SetSprite(sprite);
                country->SetEnabled(true);
            }
        }

        if (Engine::Text* vehicle = e.vehicleName.Get()) {
            // The player's car name comes through playerCars, while the others carry theirs in
            // their own vehicle information.
            if (isPlayer) vehicle->SetText(PlayerCarName(*c));
            else vehicle->SetText(c->competitorVehicleInformation.name.empty() ? "AI Car" : c->competitorVehicleInformation.name);
        }

        // Absent labels cost nothing: a lean list (the live standings) is refreshed at every change of order.
        if (Engine::Text* best = e.bestLap.Get()) best->SetText(Helper::FormatLapTime(c->bestLapTime));

        if (Engine::Text* total = e.totalTime.Get()) {
            // The checks run from weakest to strongest, each replacing the text before it: a
            // disqualified car shows disqualifyString whether or not it has finished.
            std::string text = Helper::FormatLapTime(c->totalRaceTime);
            if (!c->finished) text = kNoTime;
            if (c->disqualified) text = disqualifyString;
            total->SetText(text);
        }
        if (Engine::Text* gap = e.gapFromFirst.Get()) {
            // Measured against the first in the list: totals of 92.5 and 90 seconds give a gap of
            // 2.5, and the leader's own gap is 0. If the first entry is null, the leader time is 0
            // and the gap equals the car's full time.
            const float leaderTime = competitors[0] ? competitors[0]->totalRaceTime : 0.0f;
            std::string text = "+ " + Helper::FormatLapTime(c->totalRaceTime - leaderTime);
            if (!c->finished) text = kNoTime;
            if (c->disqualified) text = disqualifyString;
            gap->SetText(text);
        }
        if (Engine::Text* laps = e.lapCount.Get()) laps->SetText(std::to_string(c->lap));
        if (Engine::Text* distance = e.totalDistance.Get())
            distance->SetText(Engine::NumberFormat::Format(c->totalDistance, "N0"));
        if (Engine::Text* speed = e.totalSpeed.Get()) speed->SetText(Engine::NumberFormat::Format(c->totalSpeed, "N0"));
    }
    // Switches rows both ways: with 6 competitors and 8 rows, rows 6 and 7 are hidden, and they
    // return when the list grows again.
    if (disableUnusedEntries)
        for (std::size_t j = 0; j < entries.size(); ++j) SetRowShown(entries[j].Get(), j < competitors.size());
}

// The passed list decides only whether to run and how many rows to fill; names, cars and points
// come from the manager's list at the same index.
void RaceEntryBase::UpdateEntries(const std::vector<ChampionshipCompetitor>& competitors) {
    if (competitors.empty()) {
        Debug::LogWarning("[RaceEntryBase] Championship competitors list is null or empty!", this);
        return;
    }
    if (entryElements.empty()) {
        Debug::LogWarning("[RaceEntryBase] Championship entryElements is null or empty!", this);
        return;
    }
    ChampionshipManager* manager = ChampionshipManager::instance;
    const std::size_t rows = std::min(competitors.size(), entryElements.size());
    for (std::size_t i = 0; i < rows; ++i) {
        EntryElements& e = entryElements[i];
        // The standings are read from the running championship, as the table shows its order.
        const ChampionshipCompetitor* k =
            manager && i < manager->competitors.size() ? &manager->competitors[i] : nullptr;
        // The place is the row number counted from 1, since a standing's rank is its index in the
        // list.
        SetText(e.position.Get(), PlaceText(static_cast<int>(i) + 1));

        if (Engine::Text* name = e.competitorName.Get()) {
            if (k) {
                name->SetText(k->information.name);
                if (updateColors) {
                    // A standing can outlive its car. Without the car the player cannot be
                    // recognised here, so the name takes the opponent colour.
                    const RaceCompetitor* rc = k->competitor.Get();
                    name->SetColor(rc && rc->IsPlayer() ? playerColor : opponentColor);
                }
            } else {
                name->SetText("Unknown");
            }
        }

        if (Engine::Image* country = e.country.Get()) {
            country->SetEnabled(false);
            CountryFlags* flags = CountryFlags::Instance();
            if (flags && k && VehicleAiData && i < VehicleAiData->AiDatas.size() &&
                flags->GetFlag(k->information.country)) {
                const std::string& avatar = VehicleAiData->AiDatas[i].Avatar;
                country->SetSprite(avatar.empty() ? nullptr : Engine::Sprite::Create(avatar));
                country->SetEnabled(true);
            }
        }

        if (Engine::Text* vehicle = e.vehicleName.Get()) {
            // The cases run in order: no standing, the player, a car that is gone or unnamed, then
            // a named car. The player is told by the standing's own flag, so the row keeps a
            // player label even when the car is gone.
            RaceCompetitor* rc = k ? k->competitor.Get() : nullptr;
            if (!k) vehicle->SetText("Unknown Car");
            else if (k->isPlayer) vehicle->SetText(rc ? PlayerCarName(*rc) : "Player Car");
            else if (!rc || rc->competitorVehicleInformation.name.empty()) vehicle->SetText("AI Car");
            else vehicle->SetText(rc->competitorVehicleInformation.name);
        }
        // A row without a standing shows 0 points, beside the "Unknown" texts above.
        SetText(e.totalPoints.Get(), k ? std::to_string(k->points) : "0");
    }
    // With a championship running, rows past its last standing are hidden; with none, all rows
    // stay shown, holding their placeholders.
    if (disableUnusedEntries)
        for (std::size_t j = 0; j < entries.size(); ++j)
            SetRowShown(entries[j].Get(), !(manager && j >= manager->competitors.size()));
}

// Restyles the rows for the results and leaves their texts alone: larger type for the player,
// white for the rest. Rows are matched by index, so the list must be in the order last given to
// UpdateEntries, or the wrong row stands out.
void RaceEntryBase::UpdateValuesForResults(const std::vector<RaceCompetitor*>& competitors) {
    for (std::size_t i = 0; i < competitors.size() && i < entryElements.size(); ++i) {
        const EntryElements& e = entryElements[i];
        // A null competitor counts as an opponent, so its labels turn white.
        const bool isPlayer = competitors[i] && competitors[i]->IsPlayer();
        // Only these four labels are restyled; the other columns keep their look.
        for (Engine::Text* label : {e.position.Get(), e.competitorName.Get(), e.vehicleName.Get(), e.totalTime.Get()}) {
            if (!label) continue;
            if (isPlayer) label->SetFontSize(32.0f);
            else label->SetColor(Engine::Color(1, 1, 1, 1));
        }
    }
}
