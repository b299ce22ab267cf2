/*
 * Counts laps, times and ranks the vehicles of a race, and detects their passes over the start
 * line. Each LapCounterBadge sweeps its probes from last frame's positions to the current ones
 * and, on a valid pass, puts its vehicle number in the counter's queue. LapCounterAndPosition
 * takes one entry per frame from that queue, raises the lap count, reports a finish to its
 * subscribers and then updates ranking, texts and clocks. The number is an index into vehicles,
 * posList and the badge list, so the badge can count only after the counter's initialisation has
 * given it that index. Respawns and penalties lock a badge so that moving the car does not count
 * as a lap.
 */
#include "arcade/race/hud/LapCounter.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numeric>

#include "arcade/menus/core/GameMode.h"
#include "arcade/menus/core/LanguageManager.h"
#include "arcade/menus/core/LayersRef.h"
#include "arcade/menus/core/Pause.h"
#include "arcade/race/hud/RaceInterface.h"
#include "arcade/race/track/Path.h"
#include "arcade/race/track/RaceVehicle.h"
#include "arcade/race/track/StartLine.h"
#include "arcade/vehicles/car/VehicleDamage.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/log/Debug.h"
#include "engine/math/Math.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "engine/tasks/Routine.h"
#include "engine/tasks/Waits.h"

namespace Arcade {

using Engine::Vector3;

Engine::Ref<LapCounterAndPosition> LapCounterAndPosition::instance;

// --- the lap counter --------------------------------------------------------------------------

void LapCounterAndPosition::OnCreate() {
    if (!instance) instance = Engine::Ref<LapCounterAndPosition>(this);
    // Only the counter that holds the instance slot serves the standings.
    if (instance.Get() == this) StandingsView::current = this;
}

void LapCounterAndPosition::OnDestroy() {
    // Both slots are cleared only if they point here, so destroying a spare counter does not
    // disconnect the active one.
    if (instance.Get() == this) instance = nullptr;
    if (StandingsView::current == this) StandingsView::current = nullptr;
}

int LapCounterAndPosition::SubscribeFinish(FinishCallback callback) {
    finishSubscribers_.emplace_back(nextSubscriber_, std::move(callback));
    // The id returned is the one just stored; the counter then moves on, so a removed subscriber's
    // id is not handed out again.
    return nextSubscriber_++;
}

void LapCounterAndPosition::UnsubscribeFinish(int id) {
    finishSubscribers_.erase(std::remove_if(finishSubscribers_.begin(), finishSubscribers_.end(),
                                            [id](const auto& s) { return s.first == id; }),
                             finishSubscribers_.end());
}

float LapCounterAndPosition::LastPathDistance(int vehicle) const {
    return vehicle >= 0 && vehicle < Records() ? posList[static_cast<std::size_t>(vehicle)].lastPathDistance : 0.0f;
}

bool LapCounterAndPosition::IsRaceComplete(int vehicle) const {
    return vehicle >= 0 && vehicle < Records() && posList[static_cast<std::size_t>(vehicle)].IsRaceComplete;
}

// Players occupy the first vehicle slots: with two players, ids 0 and 1 are human and the rest are
// not.
bool LapCounterAndPosition::IsHumanPlayer(int id) const { return id < InfoRememberMainMenuSelection::Selection().HowManyPlayer; }

// Meant to be called until it answers true. InitRoutine does its work before its first wait, so
// even the call that starts it can find b_InitDone set.
bool LapCounterAndPosition::bInitLapCounter() {
    if (b_InitInProgress) {
        if (!b_InitDone) return false;
        b_InitInProgress = false;
        return true;
    }
    b_InitDone = false;
    b_InitInProgress = true;
    StartRoutine(InitRoutine());
    return b_InitDone;
}

// Needs vehicles to be filled beforehand. It builds listVehicles, posList and lapCounterBadgeList
// in the same order, and an empty slot still gets an entry, so one index fits all of them.
Engine::Routine LapCounterAndPosition::InitRoutine() {
    b_InitDone = false;
    for (std::size_t i = 0; i < vehicles.size(); ++i) {
        Engine::SceneObject* car = vehicles[i].Get();
        listVehicles.emplace_back(car ? car->GetComponentInChildren<VehiclePathFollow>(true) : nullptr);
        PosInfo record;
        record.ID = static_cast<int>(i);
        posList.push_back(record);
    }
    const int players = InfoRememberMainMenuSelection::Selection().HowManyPlayer;
    // Texts that were assigned beforehand are kept; only an empty list is filled from the in-game
    // interface, and only then are the starting texts written.
    if (txtLapList.empty() && CanvasInGameUIRef::instance) {
        const auto& ui = CanvasInGameUIRef::instance->listPlayerUIElements;
        for (int p = 0; p < players && p < static_cast<int>(ui.size()); ++p) {
            const auto& texts = ui[static_cast<std::size_t>(p)].listTexts;
            // Elements 0, 1 and 2 of a player's texts are lap, position and time. A missing one is
            // stored as null to keep the lists aligned, and Write passes over it.
            txtLapList.push_back(texts.size() > 0 ? texts[0] : nullptr);
            txtPositionList.push_back(texts.size() > 1 ? texts[1] : nullptr);
            txtGlobalTimeList.push_back(texts.size() > 2 ? texts[2] : nullptr);
        }
        for (int p = 0; p < players && p < Records(); ++p) {
            ReturnTextNewLap(p, true);
            ReturnTextPlayerPosition(p, true);
            ReturnGlobalTimer(p, false);
        }
    }
    for (std::size_t i = 0; i < vehicles.size(); ++i) {
        Engine::SceneObject* car = vehicles[i].Get();
        LapCounterBadge* badge = car ? car->GetComponentInChildren<LapCounterBadge>(true) : nullptr;
        // This index is what the badge later hands to QueueCrossing.
        if (badge) badge->vehicleID = static_cast<int>(i);
        lapCounterBadgeList.emplace_back(badge);
    }
    if (PathRef::instance) Track = PathRef::instance->Track;
    b_InitDone = true;
    co_await Engine::Wait::NextFrame();
}

// Only stores the crossing. Several cars can cross in one frame, and Update then handles them one
// by one in the order they arrived.
void LapCounterAndPosition::QueueCrossing(int vehicleID) {
    if (vehicleID < 0 || vehicleID >= Records()) {
        Engine::Debug::Log("KQ: ERROR: Check if the number of player < Total vehicle in the race", this);
        return;
    }
    updateLapValueList.push_back(vehicleID);
}

void LapCounterAndPosition::Write(std::vector<Engine::Ref<CurrentText>>& list, int playerID, const std::string& text) {
    if (playerID < 0 || playerID >= static_cast<int>(list.size())) return;
    if (CurrentText* t = list[static_cast<std::size_t>(playerID)].Get()) t->DisplayTextComponent(&t->GetSceneObject(), text, false);
}

// howLapDone runs one ahead of the lap on display once the race is going, hence the subtraction: a
// count of 3 in a race of 3 laps shows 2/3. With bStart the count is shown as it stands.
std::string LapCounterAndPosition::ReturnTextNewLap(int playerID, bool bStart) {
    if (playerID < 0 || playerID >= Records()) {
        Engine::Debug::Log("KQ: ERROR: Check if the number of player < Total vehicle in the race", this);
        return {};
    }
    const PosInfo& r = posList[static_cast<std::size_t>(playerID)];
    const std::string text = std::to_string(r.howLapDone - (bStart ? 0 : 1)) + "/" + std::to_string(howManyLapsInTheCurrentRace);
    Write(txtLapList, playerID, text);
    return text;
}

std::string LapCounterAndPosition::ReturnTextPlayerPosition(int playerID, bool bStart) {
    if (playerID < 0 || playerID >= Records()) return {};
    const int n = Records();
    // Before any ranking exists the grid order is used in reverse: of 8 vehicles, player 0 shows
    // 8/8 and player 1 shows 7/8. Later RacePos, which starts at zero for the leader, is shown
    // plus one.
    const std::string text = bStart ? std::to_string(n - playerID) + "/" + std::to_string(n)
                                    : std::to_string(posList[static_cast<std::size_t>(playerID)].RacePos + 1) + "/" + std::to_string(n);
    Write(txtPositionList, playerID, text);
    return text;
}

std::string LapCounterAndPosition::ReturnGlobalTimer(int playerID, bool) {
    if (playerID < 0 || playerID >= Records()) return {};
    const std::string text = FormatTimer(posList[static_cast<std::size_t>(playerID)].globalTime);
    Write(txtGlobalTimeList, playerID, text);
    return text;
}

std::string LapCounterAndPosition::ReturnLapTimer(int playerID, bool bStart) {
    if (bStart || playerID < 0 || playerID >= Records()) return {};
    return FormatTimer(posList[static_cast<std::size_t>(playerID)].globalTime);
}

std::string LapCounterAndPosition::FormatTimer(float newTime) {
    // Cuts off below a millisecond. 75.5 s becomes 75500 ms, which is 1 minute, 15 seconds and
    // 500, printed as 01:15.500. Minutes are not wrapped into hours.
    const long ms = static_cast<long>(newTime * 1000.0f);
    char buf[40];
    std::snprintf(buf, sizeof buf, "%02ld:%02ld.%03ld", ms / 60000, (ms % 60000) / 1000, ms % 1000);
    return buf;
}

// A lap time is the race clock minus the sum of the laps already stored: at 95 s with one lap of
// 50 s the new lap is 45 s. The clamp keeps rounding from giving a negative time. The caller must
// have checked the index.
void LapCounterAndPosition::AddNewLapTime(int playerID) {
    PosInfo& r = posList[static_cast<std::size_t>(playerID)];
    const float earlier = std::accumulate(r.lapsTime.begin(), r.lapsTime.end(), 0.0f);
    r.lapsTime.push_back(Engine::Math::Clamp(r.globalTime - earlier, 0.0f, r.globalTime));
}

void LapCounterAndPosition::NewLapDone(int playerID) {
    if (playerID < 0 || playerID >= Records()) {
        Engine::Debug::Log("KQ: ERROR: Check if the number of player < Total vehicle in the race", this);
        // A bad entry must be counted as handled too, or Update would take the same one again
        // every frame and block the rest of the queue.
        ++lastLastValueUpdate;
        return;
    }
    updateAllowed = false;
    PosInfo& r = posList[static_cast<std::size_t>(playerID)];
    // The finish counts whether anyone listens or not: the results read the flag.
    if (r.howLapDone == howManyLapsInTheCurrentRace + 1 && !r.IsRaceComplete) {
        // Set before the callbacks, so a subscriber that asks IsRaceComplete already gets true.
        r.IsRaceComplete = true;
        // A copy, because a callback may subscribe or unsubscribe and would otherwise change the
        // list being walked.
        const auto subscribers = finishSubscribers_;
        for (const auto& s : subscribers) s.second(playerID);
    }
    // Looked up again after the callbacks, as the earlier reference would dangle if one of them
    // had altered the list.
    PosInfo& after = posList[static_cast<std::size_t>(playerID)];
    after.howLapDone += 1;
    if (IsHumanPlayer(playerID)) {
        // Skipped after the finish, so the display stays at 3/3 instead of moving to 4/3.
        if (!after.IsRaceComplete) ReturnTextNewLap(playerID, false);
        if (after.howLapDone > 2) AddNewLapTime(playerID);
    }
    // Handled entries stay in the queue; this is the index of the next one to read.
    ++lastLastValueUpdate;
    updateAllowed = true;
}

// Updates each vehicle's distance along the track by trying points near the last known one and
// keeping the closest. Staying near the old place avoids jumping to another stretch of track that
// happens to pass close by. It runs in every tenth frame, which limits the cost of the many path
// lookups.
void LapCounterAndPosition::CalaculateVehiclePositionOnThePath() {
    Path* path = Track.Get();
    if (!path || Engine::Time::frameCount() % 10 != 0) return;
    const float L = path->pathLength;
    const int n = static_cast<int>(howManyPosChecked);
    for (std::size_t i = 0; i < posList.size(); ++i) {
        PosInfo& r = posList[i];
        const VehiclePathFollow* follow = i < listVehicles.size() ? listVehicles[i].Get() : nullptr;
        // A vehicle without a path follower keeps its old distance and is still ranked with it.
        if (!follow) continue;
        const Vector3 at = follow->GetSceneObject().GetTransform().Position();
        const float d0 = r.lastPathDistance;
        float best = 0.0f;
        float nearest = 100000.0f;
        for (int k = 0; k < n; ++k) {
            // The points cover 100 units behind to just under 100 ahead and wrap at the line. On a
            // path of 1000 with a last distance of 50 and 20 points, the first is 1050 - 100 =
            // 950, behind the line, and the last is 140, in steps of 10. Adding L keeps the value
            // from going negative before fmod, provided L plus the old distance is at least 100.
            const float s = std::fmod(static_cast<float>(k) / howManyPosChecked * 200.0f + L + d0 - 100.0f, L);
            const float e = Vector3::Distance(at, path->TargetPositionOnPath(s));
            if (e < nearest) {
                nearest = e;
                best = s;
            }
        }
        r.lastPathDistance = best;
    }
}

void LapCounterAndPosition::CalculateVehiclesPosition() {
    const float L = Track ? Track->pathLength : 0.0f;
    // Whole laps outweigh the place on the track: on a path of 1000, a count of 2 at distance 50
    // gives 2050 and leads a count of 1 at 990, which gives 1990.
    for (auto& r : posList) r._progression = L * static_cast<float>(r.howLapDone) + r.lastPathDistance;
    std::vector<int> order(posList.size());
    std::iota(order.begin(), order.end(), 0);
    // Stable, so vehicles with equal progress keep their index order and do not swap places from
    // frame to frame.
    std::stable_sort(order.begin(), order.end(), [this](int a, int b) {
        return posList[static_cast<std::size_t>(a)]._progression > posList[static_cast<std::size_t>(b)]._progression;
    });
    for (std::size_t k = 0; k < order.size(); ++k) posList[static_cast<std::size_t>(order[k])].RacePos = static_cast<int>(k);
}

void LapCounterAndPosition::DisplayPlayerPosition() {
    // Limits the text to about three checks a second, so two cars side by side do not make it
    // flicker. Even then it is written only when the place has changed.
    if (delay > 0.3f) {
        const int players = InfoRememberMainMenuSelection::Selection().HowManyPlayer;
        for (int p = 0; p < players && p < Records(); ++p) {
            PosInfo& r = posList[static_cast<std::size_t>(p)];
            if (r.lastRacePos != r.RacePos) ReturnTextPlayerPosition(p, false);
            r.lastRacePos = r.RacePos;
        }
        delay = 0.0f;
    }
    delay += Engine::Time::deltaTime();
}

void LapCounterAndPosition::VehicleGlobalTimer() {
    // Testing interval first avoids a division by zero; a value of 0 or less switches the display
    // off while the clocks go on.
    const bool write = interval > 0 && Engine::Time::frameCount() % interval == 0;
    for (std::size_t i = 0; i < posList.size(); ++i) {
        PosInfo& r = posList[i];
        // A finished vehicle's clock stands still from here on, and globalTime stays as its race
        // time.
        if (r.IsRaceComplete) continue;
        r.globalTime += Engine::Time::deltaTime();
        if (write && IsHumanPlayer(static_cast<int>(i))) ReturnGlobalTimer(static_cast<int>(i), false);
    }
}

void LapCounterAndPosition::Update() {
    if (!b_InitDone || PauseManager::IsGamePaused()) return;
    // The crossing comes before ranking and clocks: the ranking already sees the new lap count,
    // and a vehicle that finishes here gets no further frame added to its time.
    if (lastLastValueUpdate < static_cast<int>(updateLapValueList.size()) && updateAllowed)
        NewLapDone(updateLapValueList[static_cast<std::size_t>(lastLastValueUpdate)]);
    // A path without length has no distances to rank by.
    if (Track && Track->pathLength > 0.0f) {
        CalaculateVehiclePositionOnThePath();
        CalculateVehiclesPosition();
    }
    if (bAllowPositionToBeUpdated) {
        DisplayPlayerPosition();
        VehicleGlobalTimer();
    }
}

// --- the lap line detector ----------------------------------------------------------------------

bool LapCounterBadge::bInitLapCounterBadge() {
    if (b_InitInProgress) {
        if (!b_InitDone) return false;
        b_InitInProgress = false;
        return true;
    }
    b_InitDone = false;
    b_InitInProgress = true;
    StartRoutine(InitRoutine());
    return b_InitDone;
}

Engine::Routine LapCounterBadge::InitRoutine() {
    if (LayersRef::instance) layerMaskLapCounter = LayersRef::MaskOf(listLayersUsedBylayerMask);
    // The scene's layout matters here: the start line's first child becomes objStartLine, and that
    // one's first child becomes objBufferOutOut, whose forward axis is the reference for driving
    // direction. Without objStartLine, Update does nothing.
    if (StartLine* line = Engine::Object::FindInScene<StartLine>(true)) {
        Engine::Transform& t = line->GetSceneObject().GetTransform();
        if (t.ChildCount() > 0) {
            objStartLine = Engine::Ref<Engine::Transform>(t.GetChild(0));
            if (objStartLine->ChildCount() > 0) objBufferOutOut = Engine::Ref<Engine::Transform>(objStartLine->GetChild(0));
        }
    }
    // Filled with the current positions so that the first check does not sweep from the origin to
    // the car and hit a line on the way.
    lastPosList.resize(impactPosList.size());
    for (std::size_t i = 0; i < impactPosList.size(); ++i)
        if (impactPosList[i]) lastPosList[i] = impactPosList[i]->Position();
    // The direct parent is tried first, and the search through the ancestors follows only if it
    // has no RaceVehicle.
    if (Engine::Transform* parent = GetSceneObject().GetTransform().Parent())
        vehicleInfo = Engine::Ref<RaceVehicle>(parent->GetSceneObject().GetComponent<RaceVehicle>());
    if (!vehicleInfo) vehicleInfo = Engine::Ref<RaceVehicle>(GetSceneObject().GetComponentInParent<RaceVehicle>(true));
    ListenToRespawn();
    // The car counts as inside the buffer zone until it crosses the start line.
    bIsPlayerIntoBufferZone = true;
    b_InitDone = true;
    co_await Engine::Wait::NextFrame();
}

bool LapCounterBadge::CheckWrongDirection(const Engine::Transform* dir01, const Engine::Transform* dir02) {
    if (!dir01 && !impactPosList.empty()) dir01 = impactPosList[0].Get();
    if (!dir02) dir02 = objBufferOutOut.Get();
    if (!dir01 || !dir02) return false;
    // For forward vectors of length one this runs from -1, same heading, to 1, opposite heading.
    // Above 0.1 means more than about 96 degrees off the buffer's forward axis, so driving
    // straight across it is not yet wrong.
    value = -Vector3::Dot(dir01->Forward(), dir02->Forward());
    return value > 0.1f;
}

// Judges the movement, not just the heading. Reversing over the line with the nose pointing the
// right way gives a value of -1, which is below 0.1 and therefore wrong. A stopped car is not
// wrong in either case.
bool LapCounterBadge::CheckWrongDirectionWithCarDirection(const Engine::Transform* dir01, const Engine::Transform* dir02) {
    if (!dir01 && !impactPosList.empty()) dir01 = impactPosList[0].Get();
    if (!dir02) dir02 = objBufferOutOut.Get();
    if (!dir01 || !dir02) return false;
    value = -Vector3::Dot(dir01->Forward(), dir02->Forward());
    const RaceVehicle::CarDirection d = vehicleInfo ? vehicleInfo->Direction() : RaceVehicle::CarDirection::Stop;
    if (d == RaceVehicle::CarDirection::Forward) return value > 0.1f;
    if (d == RaceVehicle::CarDirection::Backward) return value < 0.1f;
    return false;
}

Engine::SceneObject* LapCounterBadge::WarningRect() const {
    const CanvasInGameUIRef* ui = CanvasInGameUIRef::instance.Get();
    // A vehicle without its own interface entry gets null, which callers treat as having no
    // warning to show.
    if (!ui || vehicleID < 0 || vehicleID >= static_cast<int>(ui->listPlayerUIElements.size())) return nullptr;
    const auto& rects = ui->listPlayerUIElements[static_cast<std::size_t>(vehicleID)].listRectTransform;
    return rects.size() > 2 ? rects[2].Get() : nullptr;
}

namespace {
struct LineRegistry {
    std::vector<Engine::Ref<LapCounterStartLine>> lines;
    // The lines' collider boxes, gathered once a frame: the lines do not move during a race.
    std::vector<Engine::Bounds> boxes;
    long long boxesFrame = -1;
};

LineRegistry& Lines() {
    // Created at first use, so it exists whichever start line registers first.
    static LineRegistry registry;
    return registry;
}
} // namespace

void LapCounterStartLine::OnCreate() {
    LineRegistry& r = Lines();
    r.lines.emplace_back(this);
    // Marks the gathered boxes as outdated, so a line added in the middle of a frame is found by
    // the next query.
    r.boxesFrame = -1;
}

void LapCounterStartLine::OnDestroy() {
    LineRegistry& r = Lines();
    // Drops references that have died along with this line's own.
    std::erase_if(r.lines, [this](const Engine::Ref<LapCounterStartLine>& l) { return l.Id() == InstanceId() || !l; });
    r.boxesFrame = -1;
}

void LapCounterStartLine::AddBoxes(std::vector<Engine::Bounds>& boxes) const {
    // Gathered once; a line still without a collider is asked again.
    if (colliders_.empty())
        for (Engine::Collider* c : GetComponents<Engine::Collider>()) colliders_.emplace_back(c);
    for (const auto& ref : colliders_)
        if (const Engine::Collider* c = ref.Get()) boxes.push_back(c->GetBounds());
}

// A cheap test ahead of the physics queries: if no line's box touches the box around the segment,
// the query can be skipped. True only means a hit is possible, since the box of a slanted segment
// is larger than the segment.
bool LapCounterStartLine::AnyNear(Vector3 a, Vector3 b) {
    LineRegistry& r = Lines();
    const long long frame = static_cast<long long>(Engine::Time::frameCount());
    // The first caller in a frame gathers the boxes and the other badges reuse them.
    if (r.boxesFrame != frame) {
        r.boxes.clear();
        for (const auto& ref : r.lines)
            if (const LapCounterStartLine* line = ref.Get()) line->AddBoxes(r.boxes);
        r.boxesFrame = frame;
    }
    Engine::Bounds box;
    box.SetMinMax(Vector3::Min(a, b), Vector3::Max(a, b));
    // A little slack for rounding between these bounds and the query's own.
    box.Expand(0.1f);
    for (const Engine::Bounds& line : r.boxes)
        if (line.Intersects(box)) return true;
    return false;
}

void LapCounterBadge::Update() {
    const LapCounterAndPosition* counter = LapCounterAndPosition::instance.Get();
    // Waits for both initialisations: the badge's own and the counter's, which is visible here as
    // a record for this vehicle.
    if (!objStartLine || !b_InitDone || !vehicleInfo || !counter || vehicleInfo->playerNumber >= counter->Records()) return;
    WrongWayWarning();
    LineCheck();
}

void LapCounterBadge::WrongWayWarning() {
    if (vehicleID >= InfoRememberMainMenuSelection::Selection().HowManyPlayer || !objBufferOutOut) return;
    Engine::SceneObject* warning = WarningRect();
    if (!warning) return;
    const Engine::Transform& self = GetSceneObject().GetTransform();
    Engine::RaycastHit hit;
    bool show = false;
    const Vector3 from = self.Position(), forward = self.Forward();
    // The order of the conditions matters for cost: the ray is cast only when a line is near
    // enough to be hit.
    if (LapCounterStartLine::AnyNear(from, from + forward * distanceDetection) &&
        Engine::Physics::Raycast(from, forward, hit, distanceDetection, layerMaskLapCounter) && hit.collider) {
        const auto* line = hit.collider->GetSceneObject().GetComponent<LapCounterStartLine>();
        // The warning needs a start line ahead, a car that is allowed to move and a heading
        // against the buffer's axis. The end line of a track that is not a loop gives no warning.
        show = line && vehicleInfo && vehicleInfo->b_IsVehicleAvailableToMove && line->State == 0 &&
               CheckWrongDirection(&self, objBufferOutOut.Get()) && !line->TriggerCheckTheEndOfAnonLoopedTrack;
    }
    // Switched only on a change, not set again each frame.
    if (warning->ActiveSelf() != show) warning->SetActive(show);
}

void LapCounterBadge::LineCheck() {
    // After a respawn the old positions belong to the place the car left. Starting again from the
    // current ones keeps the jump between them from counting as a crossing.
    if (b_LastPosNull) {
        lastPosList.resize(impactPosList.size());
        for (std::size_t i = 0; i < impactPosList.size(); ++i)
            if (impactPosList[i]) lastPosList[i] = impactPosList[i]->Position();
        b_LastPosNull = false;
    }
    LapCounterAndPosition* counter = LapCounterAndPosition::instance.Get();
    for (std::size_t i = 0; i < impactPosList.size() && i < lastPosList.size(); ++i) {
        Engine::Transform* probe = impactPosList[i].Get();
        // The flag is tested again for each probe, because a penalty given in this loop may begin
        // a respawn; the remaining probes are then skipped.
        if (b_LastPosNull || !probe || !probe->GetSceneObject().ActiveInHierarchy()) continue;
        const Vector3 now = probe->Position();
        // A probe that moved less than 0.00001 units has no segment worth testing, so a standing
        // car costs no query.
        if ((now - lastPosList[i]).SqrMagnitude() < 1e-10f || !LapCounterStartLine::AnyNear(lastPosList[i], now)) continue;
        Engine::RaycastHit hit;
        // Tests the whole way since the last frame, so a fast car cannot jump over a thin line
        // between two frames.
        if (!Engine::Physics::Linecast(lastPosList[i], now, hit, layerMaskLapCounter) || !hit.collider) continue;
        const auto* line = hit.collider->GetSceneObject().GetComponent<LapCounterStartLine>();
        if (!line) continue;
        if (line->State == 0) {
            if (vehicleInfo->b_IsRespawn) continue;
            // Crossing the start line ends the buffer zone and forgets the last direction, so the
            // next buffer crossing counts as a first one in either direction.
            bIsPlayerIntoBufferZone = false;
            lastBufferCrossing = 0;
            if (CheckWrongDirectionWithCarDirection(probe, objBufferOutOut.Get()) && !line->TriggerCheckTheEndOfAnonLoopedTrack) {
                Penalty(hit.point);
                Engine::Debug::Log("Wrong", this);
                // Blocks lap counting until RespawnEnd clears it.
                isRespawnInProgress = true;
            } else if (!isRespawnInProgress && !vehicleInfo->b_IsRespawn && !Lock) {
                // Lock is set by the first probe over the line: the others belong to the same pass.
                Engine::Debug::Log("New Lap", this);
                if (counter) counter->QueueCrossing(vehicleID);
                // A copy, so an action may add or remove entries while the loop runs.
                const auto actions = DoSomethingAfterALap;
                for (const auto& a : actions) a();
            }
            // Sets Lock at once, before its first wait, so the next probe in this same loop
            // already finds it set. It is started for each probe that crosses, and LapDone copes
            // with several running together.
            StartRoutine(LapDone());
        } else if (line->State == 1) {
            // The probes of one pass cross the buffer line the same way; crossing it again the
            // other way (the car turned) is what the penalty is for.
            const Engine::Transform& buffer = hit.collider->GetSceneObject().GetTransform();
            const int way = Vector3::Dot(now - lastPosList[i], buffer.Forward()) >= 0.0f ? 1 : -1;
            // After the start line the first buffer crossing just enters the zone. A second probe
            // going the same way matches lastBufferCrossing and passes; only a crossing the other
            // way, from 1 to -1 or back, is punished.
            if (bIsPlayerIntoBufferZone && way != lastBufferCrossing) {
                Penalty(hit.point);
                isRespawnInProgress = true;
            }
            bIsPlayerIntoBufferZone = true;
            lastBufferCrossing = way;
        }
    }
    // Stored after all probes are done, as the starting points of the next frame's sweep.
    for (std::size_t i = 0; i < impactPosList.size() && i < lastPosList.size(); ++i)
        if (impactPosList[i]) lastPosList[i] = impactPosList[i]->Position();
}

void LapCounterBadge::Penalty(Vector3 at) {
    Lock = true;
    const LapCounterAndPosition* counter = LapCounterAndPosition::instance.Get();
    RaceVehicle* car = vehicleInfo.Get();
    // The car registered under this number takes precedence over vehicleInfo, which serves when
    // the counter has no such entry.
    if (counter && vehicleID >= 0 && vehicleID < static_cast<int>(counter->vehicles.size()))
        if (Engine::SceneObject* registered = counter->vehicles[static_cast<std::size_t>(vehicleID)].Get())
            car = registered->GetComponentInChildren<RaceVehicle>(true);
    if (car) car->Explode(at);
    if (Engine::SceneObject* warning = WarningRect(); warning && warning->ActiveSelf()) warning->SetActive(false);
}

// Keeps the badge locked for 3 seconds of unpaused time, so one pass over the line counts once
// even if the car lingers there.
Engine::Routine LapCounterBadge::LapDone() {
    bIsPlayerIntoBufferZone = false;
    Lock = true;
    float t = 0.0f;
    while (true) {
        co_await Engine::Wait::NextFrame();
        if (!PauseManager::IsGamePaused()) {
            t += Engine::Time::deltaTime();
            // If something else has released the lock, such as RespawnEnd or another copy of this
            // routine, the rest of the wait is dropped.
            if (!Lock) t = 3.0f;
        }
        if (t >= 3.0f) break;
    }
    Lock = false;
}

namespace {
// Used for both subscribing and unsubscribing, so the tokens go back to the component that issued
// them as long as the badge keeps its parent.
VehicleDamage* DamageOf(const Engine::SceneObject& badge) {
    const Engine::Transform* parent = badge.GetTransform().Parent();
    return parent ? parent->GetSceneObject().GetComponent<VehicleDamage>() : nullptr;
}
} // namespace

void LapCounterBadge::ListenToRespawn() {
    // Removes earlier subscriptions first, so a repeated initialisation does not make each respawn
    // call the handlers twice.
    StopListeningToRespawn();
    VehicleDamage* damage = DamageOf(GetSceneObject());
    if (!damage) return;
    Engine::Ref<LapCounterBadge> self(this);
    respawnPart1Token_ = damage->VehicleRespawnPart1.Add([self] {
        if (self) self->VehicleRespawnPart1();
    });
    respawnPart2Token_ = damage->VehicleRespawnPart2.Add([self] {
        if (self) self->VehicleRespawnPart2();
    });
}

void LapCounterBadge::StopListeningToRespawn() {
    if (VehicleDamage* damage = DamageOf(GetSceneObject())) {
        if (respawnPart1Token_) damage->VehicleRespawnPart1.Remove(respawnPart1Token_);
        if (respawnPart2Token_) damage->VehicleRespawnPart2.Remove(respawnPart2Token_);
    }
    // Zero means not subscribed. The tokens are cleared even if the damage component has gone, so
    // a second call has nothing to remove.
    respawnPart1Token_ = respawnPart2Token_ = 0;
}

void LapCounterBadge::OnDestroy() { StopListeningToRespawn(); }

void LapCounterBadge::VehicleRespawnPart1() {
    b_LastPosNull = true;
    // From here until RespawnEnd no crossing is counted as a lap, apart from an earlier LapDone
    // releasing the lock sooner.
    Lock = true;
}

void LapCounterBadge::VehicleRespawnPart2() {
    // Set a second time because LineCheck may have cleared it since part 1; the positions are then
    // taken from where the car stands now.
    b_LastPosNull = true;
    StartRoutine(RespawnEnd());
}

Engine::Routine LapCounterBadge::RespawnEnd() {
    // The four frames give LineCheck time to take up the new positions before the lock is
    // released.
    for (int i = 0; i < 4; ++i) co_await Engine::Wait::EndOfFrame();
    isRespawnInProgress = false;
    Lock = false;
    Engine::Debug::Log("Resp PArt 2", this);
}

} // namespace Arcade
