/*
 * Places each car of a race on its starting slot. ReturnGridPosition first settles how many cars
 * take part, because Q derives the line count from it, then turns the car's grid index into a line
 * and an offset entry. One of two layouts follows, a straight one backwards from the start or one
 * along the curve, and both hand position and axes to UpdateVehiclePositionAndRotation, which
 * passes them to the car's receivers. Higher grid indices stand on lines nearer the start, so
 * index 0 is in the rearmost line.
 */
#include "arcade/race/track/StartLine.h"

#include <cmath>

#include "arcade/menus/core/Data.h"
#include "arcade/menus/core/GameMode.h"
#include "arcade/race/track/Path.h"
#include "arcade/race/track/RaceVehicle.h"
#include "arcade/race/track/VehiclePathFollow.h"
#include "engine/core/SceneObject.h"
#include "engine/math/Math.h"

namespace Arcade {

using Engine::Vector3;

Engine::Ref<StartLine> StartLine::instance;

namespace {
// Vectors too short to have a direction give zero instead of a division by almost nothing; UpOf
// tests for exactly that zero to pick its fallback.
Vector3 Unit(Vector3 v) {
    const float len = v.Magnitude();
    return len > 0.00001f ? v / len : Vector3::zero;
}
} // namespace

// --- the car's receivers ----------------------------------------------------------------------

void RaceVehicle::InitVehiclePosition(Vector3 pos) { GetSceneObject().GetTransform().SetPosition(pos); }

void RaceVehicle::InitVehicleGyroPosition(Engine::Quaternion rot) { GetSceneObject().GetTransform().SetRotation(rot); }

// The lateral offset goes to the path follower of computer drivers, so they keep their lane after
// the start; a human car gets zero. A car without a follower is left as it is.
void RaceVehicle::InitVehicleOffsetPosition(Vector3 offset) {
    auto* follow = GetSceneObject().GetComponentInChildren<VehiclePathFollow>(true);
    if (!follow) return;
    const bool human = carPlayerType == 0;
    follow->offsetAIPos = human ? Engine::Vector2{0.0f, 0.0f} : Engine::Vector2{offset.x, offset.y};
}

// --- the grid ---------------------------------------------------------------------------------

int StartLine::ReturnHowManyVehicleDependingCurrentGameMode() const {
    // Zero or more overrides the menu's selection; a negative value means no override.
    if (spawnedVehicles >= 0) return spawnedVehicles;
    const PlayerMainMenuSelection& sel = InfoRememberMainMenuSelection::Selection();
    const DataRef* data = DataRef::instance.Get();
    switch (sel.currentGameMode) {
    case 0: {
        if (!data) return 1;
        int n = data->arcadeModeData.howManyVehicleByRace;
        if (sel.HowManyPlayer == 2) n -= data->arcadeModeData.removeVehiclesInVersusMode;
        return n;
    }
    case 1:
    case 5: return 1;
    case 2: {
        // Missing data, or a championship or track index out of range, falls back to one car
        // instead of reading past the lists.
        if (!data || !GameModeChampionship::instance) return 1;
        const auto& champs = data->championshipModeData.listOfChampionship;
        const int c = GameModeChampionship::instance->currentSelection;
        if (c < 0 || c >= static_cast<int>(champs.size())) return 1;
        const auto& races = champs[static_cast<std::size_t>(c)].listTrackParams;
        const int r = GameModeChampionship::instance->currentTrackInTheList;
        if (r < 0 || r >= static_cast<int>(races.size())) return 1;
        int n = races[static_cast<std::size_t>(r)].howManyVehicleByRace;
        if (sel.HowManyPlayer == 2) n -= data->championshipModeData.removeVehiclesInVersusMode;
        return n;
    }
    default: return sel.howManyVehicleInSelectedGameMode;
    }
}

// Counts a new line at each car that opens one, starting from 1. With 8 cars and 2 per line, j =
// 1, 3, 5 and 7 add one each, giving 5 for 4 lines; the layouts subtract that extra one. The P
// test avoids a modulo by zero.
int StartLine::Q() const {
    const int P = HowManyVehicleByGridLine;
    int q = 1;
    for (int j = 1; j <= HowManyVehicleGridPos; ++j)
        if (P > 0 && j % P == 1) ++q;
    return q;
}

Vector3 StartLine::SideOf(Vector3 fwd) { return Unit(Vector3::Cross(fwd, Vector3::up)); }

Vector3 StartLine::UpOf(Vector3 fwd) {
    // World up, tilted with the road: the cross of the side and the travel direction. A vertical
    // travel direction has no side; world up is the fallback there.
    const Vector3 side = SideOf(fwd);
    // This is world up without its share along the travel direction. For a climb of (0, 0.6, 0.8)
    // the side is (-1, 0, 0) and the result (0, 0.8, -0.6), square to the road.
    Vector3 up = Unit(Vector3::Cross(side, fwd));
    if (up == Vector3::zero) up = Vector3::up;
    // The side is the left of travel in a left-handed frame, so the cross may point down.
    up.y = Engine::Math::Abs(up.y);
    if (up.y < 0.00001f && Engine::Math::Abs(up.x) < 0.00001f && Engine::Math::Abs(up.z) < 0.00001f) up = Vector3::up;
    return Unit(up);
}

// Offsets are in the grid's own axes: x along the side vector, y along the road's up, and positive
// z backwards from travel. An index past the list wraps round.
Vector3 StartLine::SlotOffset(int o, Vector3 fwd) const {
    if (listOffsetOnGrid.empty()) return Vector3::zero;
    const Vector3 off = listOffsetOnGrid[static_cast<std::size_t>(o) % listOffsetOnGrid.size()];
    return SideOf(fwd) * off.x + UpOf(fwd) * off.y - fwd * off.z;
}

bool StartLine::ReturnGridPosition(int whichPosOnGrid, Engine::SceneObject& Grp_Vehicle) {
    PathRef* ref = pathRef.Get();
    if (!ref || !ref->Track) return true;
    // A path the creation refused has no distances to lay a grid on: the car takes the start
    // line's collider group, as on a track without a grid.
    if (ref->Track->checkpointsDistanceFromPathStart.size() <= 4) {
        if (Engine::Transform* spawn = Grp_StartLineColliders.Get())
            Grp_Vehicle.GetTransform().SetPositionAndRotation(spawn->Position(), spawn->Rotation());
        return true;
    }
    // Must be stored before either layout runs, since Q reads it.
    HowManyVehicleGridPos = ReturnHowManyVehicleDependingCurrentGameMode();
    const int P = Engine::Math::Max(1, HowManyVehicleByGridLine);
    const int m = static_cast<int>(listOffsetOnGrid.size());
    const int line = 1 + whichPosOnGrid / P;
    const int o = m > 0 ? whichPosOnGrid % m : 0;
    if (LineType == StartLineType::FollowPath)
        FollowPathGridPosition(*ref->Track, line, o, Grp_Vehicle);
    else
        MoveForwardGridPosition(*ref->Track, line, o, Grp_Vehicle);
    return true;
}

void StartLine::MoveForwardGridPosition(Path& Track, int lineCounter, int offsetCounter, Engine::SceneObject& Grp_Vehicle) {
    const auto& cps = Track.checkpoints;
    // An open track starts at its third checkpoint, not its first; the size test below ensures the
    // next one exists to give the direction.
    const bool pointToPoint = !Track.TrackIsLooped && cps.size() > 3;
    const std::size_t a = pointToPoint ? 2 : 0;
    if (cps.size() <= a + 1 || !cps[a] || !cps[a + 1]) return;
    origin = cps[a]->Position();
    origin2 = cps[a + 1]->Position();
    const Vector3 fwd = Unit(origin2 - origin);
    const float S = ForwardDistanceFromOtherOneVehicle;
    const float F = DistanceFromStartLineToFirstGridPos;
    float G0 = F;
    float g = countdownDuration * vehicleDistanceEachSecond;
    if (CountdownType == CountdownState::NoCountdownDistance) {
        G0 = F + S * static_cast<float>(Q()) - 2.0f * S;
        g = 0.0f;
    }
    if (listOffsetOnGrid.empty()) return;
    const float G = G0 + g - S * static_cast<float>(lineCounter - 1);
    const Vector3 pos = origin - fwd * G + SlotOffset(offsetCounter, fwd);
    const float I = InvertMultiplierForARC;
    UpdateVehiclePositionAndRotation(pos, Grp_Vehicle, -I * UpOf(fwd), -I * fwd, offsetCounter);
}

void StartLine::FollowPathGridPosition(Path& Track, int lineCounter, int offsetCounter, Engine::SceneObject& Grp_Vehicle) {
    if (listOffsetOnGrid.empty()) return;
    const float L = Track.pathLength;
    // The length is the divisor of the fmod calls below, so a zero, negative or NaN length leaves
    // the car where it is.
    if (!(L > 0.0f)) return;
    const float S = ForwardDistanceFromOtherOneVehicle;
    const float F = DistanceFromStartLineToFirstGridPos;
    const float b = F + S * static_cast<float>(Q() - 1);
    float c = CountdownType == CountdownState::NoCountdownDistance ? 0.0f
                                                                  : S + countdownDuration * vehicleDistanceEachSecond - b;
    // Shifts the grid forward to the third checkpoint. If that lies at 120, a slot 5 behind the
    // start moves from 995 to 1115, which wraps to 115 on a path of 1000.
    if (!Track.TrackIsLooped && Track.checkpoints.size() > 3) c -= Track.DistanceFromCheckpointToStart(2);
    const float line = static_cast<float>(lineCounter);
    const float s1 = std::fmod(L + S * line - c - b, L);
    // Lies lineCounter units further along than s1, so the chord between the two samples gives the
    // travel direction at the slot.
    const float s2 = std::fmod(L + (S + 1.0f) * line - c - b, L);
    const Vector3 A = Track.PositionOnPath(s1, 0);
    const Vector3 B = Track.PositionOnPath(s2, 0);
    const Vector3 fwd = Unit(B - A);
    UpdateVehiclePositionAndRotation(A + SlotOffset(offsetCounter, fwd), Grp_Vehicle, -1.0f * UpOf(fwd), -1.0f * fwd,
                                     offsetCounter);
}

// Up and dir arrive pointing against the car's real axes and are negated again for LookRotation,
// so callers must pass both reversed. An object without a RaceVehicle gets only the position and
// keeps its rotation.
void StartLine::UpdateVehiclePositionAndRotation(Vector3 newPos, Engine::SceneObject& Grp_Vehicle, Vector3 Up, Vector3 dir,
                                                 int offsetCounter) {
    auto* car = Grp_Vehicle.GetComponentInChildren<RaceVehicle>(true);
    if (!car) {
        Grp_Vehicle.GetTransform().SetPosition(newPos);
        return;
    }
    car->InitVehiclePosition(newPos);
    car->InitVehicleGyroPosition(Engine::Quaternion::LookRotation(-1.0f * dir, -1.0f * Up));
    Vector3 off;
    if (!listOffsetOnGrid.empty()) {
        const Vector3 o = listOffsetOnGrid[static_cast<std::size_t>(offsetCounter) % listOffsetOnGrid.size()];
        // The side vector used for placing points left of travel, hence the flipped x for the
        // follower; z is dropped because the position already contains it.
        off = {-o.x, o.y, 0.0f};
    }
    car->InitVehicleOffsetPosition(off);
}

} // namespace Arcade
