/*
 * Orbits a camera around a centre point, driven by a table of states and by touch. Update runs the
 * current state's update and transition, and LateUpdate then applies finger input on top.
 * Placement goes through SetDirectionAndElevation, which derives the position from centre, angles
 * and distance and records the angles in m_currentCoord. Timed moves store start and end values,
 * then SetStateWithTimeout starts a routine that advances m_partPassedOfStateTime, by which the
 * state updates interpolate. SetState stops that routine, so a new request replaces a pending one.
 */
#include "garage/cameras/CameraRotation.h"

#include <cmath>

#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/math/Math.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/render/VirtualCamera.h"
#include "engine/tasks/Routine.h"
#include "engine/tasks/Waits.h"
#include "engine/ui/EventSystem.h"

using Engine::Math;
using Engine::Vector3;

namespace {
CameraRotation* g_instance = nullptr; // the live orbit camera; cleared when it is destroyed

// The unsigned angle between two vectors in degrees; 0 when either is (nearly) zero.
float UnsignedAngle(Vector3 a, Vector3 b) {
    const float lengths = a.Magnitude() * b.Magnitude();
    if (lengths < 1e-15f) return 0.0f;
    // Rounding can push the quotient slightly beyond 1 for parallel vectors, and acos would then
    // return NaN; the clamp prevents that.
    return std::acos(Math::Clamp(Vector3::Dot(a, b) / lengths, -1.0f, 1.0f)) * Math::Rad2Deg;
}
} // namespace

// Copying does not register the new object in g_instance; that happens in OnCreate.
CameraRotation::CameraRotation(const CameraRotation& other) = default;

CameraRotation::~CameraRotation() {
    // The comparison matters when a newer camera has already registered itself: destroying the
    // older one must not clear the newer one's entry.
    if (g_instance == this) g_instance = nullptr;
}

CameraRotation* CameraRotation::instance() { return g_instance; }

// Gives the viewing direction from camera to centre, so the camera sits on the opposite side of
// the centre. Elevation is the pitch and direction the yaw, matching the signs
// CalcDirectionAndElevation returns, where looking down is positive.
Vector3 CameraRotation::DirectionVector(float direction, float elevation) {
    return Engine::Quaternion::Euler(elevation, direction, 0.0f) * Vector3::forward;
}

bool CameraRotation::IsTouchOverInterface(const Engine::Touch&) {
    const Engine::EventSystem* events = Engine::EventSystem::Current();
    return events != nullptr && events->IsPointerOverSceneObject();
}

// The most recently created camera takes over g_instance. Without a Camera or VirtualCamera below
// this object the state tables are not built and Update does nothing, but touches are still
// handled.
void CameraRotation::OnCreate() {
    g_instance = this;
    const bool hasCamera = GetComponentInChildren<Engine::Camera>(true) != nullptr ||
                           GetComponentInChildren<Engine::VirtualCamera>(true) != nullptr;
    if (hasCamera) {
        // Update uses the numeric value of State as the index into both tables, so their order and
        // length must follow the enum. States without work of their own need a NoOp entry, because
        // the call is made without a null check.
        m_stateUpdates = {&CameraRotation::IdleUpdate,
                          &CameraRotation::ForcedRotationUpdate,
                          &CameraRotation::LerpFromForcedRotationUpdate,
                          &CameraRotation::NoOp,
                          &CameraRotation::RotationToTargetUpdate,
                          &CameraRotation::RotationToPositionChangeCenterUpdate,
                          &CameraRotation::NoOp};
        m_stateTransitions = {&CameraRotation::NoOp, &CameraRotation::ForcedRotationTransition,
                              &CameraRotation::NoOp, &CameraRotation::NoOp,
                              &CameraRotation::NoOp, &CameraRotation::NoOp,
                              &CameraRotation::NoOp};
        tablesBuilt_ = true;
        ResetCenter();
        canIdle = true;
        // ResetCenter has just measured the distance from the authored camera position to the aim
        // point. It is kept as the reference that later distance coefficients multiply, and must
        // be stored before the starting distance overwrites it.
        m_centerDistanceSetup = m_distanceFromCenter;
    }
    m_distanceFromCenter = 6.6f;
    SetDirectionAndElevation(286.0f, 0.0f);
}

void CameraRotation::OnDestroy() {
    if (g_instance == this) g_instance = nullptr;
}

void CameraRotation::Update() {
    // A frame without time would divide the measured turn speed by zero and leave the camera with a
    // NaN direction for good.
    if (Engine::Time::deltaTime() <= 0.0f) return;
    if (!tablesBuilt_) return;
    // The index is read once, so the transition that runs belongs to the same state as the update
    // before it.
    const auto index = static_cast<std::size_t>(m_state);
    (this->*m_stateUpdates[index])();
    (this->*m_stateTransitions[index])();
}

void CameraRotation::LateUpdate() { HandleTouches(); }

// --- placement ---

void CameraRotation::Place(SphCoord coord) { SetDirectionAndElevation(coord.direction, coord.elevation); }

void CameraRotation::SetDirectionAndElevation(float direction, float elevation) {
    const Vector3 v = DirectionVector(direction, elevation);
    const Vector3 c = GetRotationCenterWithOffset();
    Vector3 position = c - v * m_distanceFromCenter;
    // The height limit moves only the position. The camera still looks at the centre, while
    // m_currentCoord keeps the requested angles, so the real view can be flatter than the recorded
    // elevation.
    if (disableNegativeElevation && position.y < MinHeight) position.y = MinHeight;
    Engine::Transform& t = GetTransform();
    t.SetPosition(position);
    t.LookAt(c);
    m_currentCoord = {direction, elevation};
}

// This overload can aim at the bare centre and does not apply the MinHeight limit.
void CameraRotation::SetDirectionAndElevation(float direction, float elevation, bool withOffset) {
    const Vector3 c = withOffset ? GetRotationCenterWithOffset() : m_rotationCenter;
    Engine::Transform& t = GetTransform();
    t.SetPosition(c - DirectionVector(direction, elevation) * m_distanceFromCenter);
    t.LookAt(c);
    m_currentCoord = {direction, elevation};
}

void CameraRotation::GetCurrentDirectionAndElevation(SphCoord& coord) const {
    CalcDirectionAndElevation(GetTransform(), coord);
}

// A drag across the full screen width turns 360 degrees times the sensitivity, so 108 of 1080
// pixels at sensitivity 1 gives 36 degrees. Full height covers the whole elevation range with
// reversed sign: with limits 0 and 60, a tenth of the height upwards lowers elevation by 6. Only
// elevation is clamped; direction may run past 360.
CameraRotation::SphCoord CameraRotation::Dragged(SphCoord current, Engine::Vector2 delta, float sensitivity,
                                                float minElevation, float maxElevation) {
    SphCoord to;
    to.direction = current.direction + sensitivity * (delta.x / static_cast<float>(Engine::Screen::Width())) * 360.0f;
    to.elevation = Math::Clamp(current.elevation + sensitivity * -Math::Abs(maxElevation - minElevation) *
                                                        (delta.y / static_cast<float>(Engine::Screen::Height())),
                                minElevation, maxElevation);
    return to;
}

void CameraRotation::CalcDirectionAndElevation(const Engine::Transform& transform, SphCoord& coord) {
    const Vector3 f = transform.Forward();
    const Vector3 h(f.x, 0.0f, f.z);
    coord.direction = UnsignedAngle(h, Vector3::forward);
    // UnsignedAngle cannot tell left from right or up from down, so the signs come from the
    // components of the forward vector. Direction lies between -180 and 180, and looking upwards
    // gives a negative elevation.
    if (f.x < 0.0f) coord.direction = -coord.direction;
    coord.elevation = UnsignedAngle(f, h);
    if (f.y >= 0.0f) coord.elevation = -coord.elevation;
}

Vector3 CameraRotation::GetRotationCenterWithOffset(Vector3 center) const {
    return center + Vector3::up * rotationCenterUpOffset;
}

// If the marker does not exist, the camera's own position becomes the centre.
void CameraRotation::ResetCenter() {
    const Engine::SceneObject* marker = Engine::SceneObject::Find("CarPositionMarker");
    SetCenter(marker != nullptr ? marker->GetTransform().Position() : GetTransform().Position());
}

// The camera stays where it is and only turns to the new aim point; distance and angles are
// measured again from there. Callers that want another distance or want to keep the old angles
// must save or set them around this call.
void CameraRotation::SetCenter(Vector3 center) {
    m_rotationCenter = center;
    const Vector3 aim = GetRotationCenterWithOffset();
    Engine::Transform& t = GetTransform();
    m_distanceFromCenter = Vector3::Distance(t.Position(), aim);
    t.LookAt(aim);
    CalcDirectionAndElevation(t, m_currentCoord);
}

// --- timed moves ---

void CameraRotation::RotateToPosition(Engine::Quaternion rotation, float duration) {
    const Vector3 e = rotation.EulerAngles();
    auto positive = [](float a) { return a < 0.0f ? a + 360.0f : a; };
    RotateToPosition(SphCoord{positive(e.y), positive(e.x)}, duration);
}

void CameraRotation::RotateToPosition(SphCoord target, float duration) {
    PrepareRotateToPosition(target, duration);
    SetStateWithTimeout(State::RotationToTargetPosition, duration, State::ForcedFixPosition);
}

void CameraRotation::PrepareRotateToPosition(SphCoord target, float) {
    // Must run before anything that calls SetCenter, since that overwrites m_currentCoord and the
    // move would start from the wrong angles.
    m_rotationToTargetPositionStart = m_currentCoord;
    // Turn the short way round.
    if (target.direction - m_rotationToTargetPositionStart.direction > 180.0f) target.direction -= 360.0f;
    m_rotationToTargetPositionTarget = target;
}

void CameraRotation::RotateToPositionChangeCenterAndDistance(SphCoord position, Vector3 centerShift,
                                                             float distanceCoefficient, float duration,
                                                             bool blockForceRotation) {
    PrepareRotateToPosition(position, duration);
    m_centerPositionStart = m_rotationCenter;
    m_centerPositionEnd = m_rotationCenter + centerShift;
    m_centerDistanceStart = m_distanceFromCenter;
    // The end distance scales the reference from OnCreate, not the current zoom, so repeated calls
    // do not compound: reference 8 and coefficient 0.5 give 4 each time.
    m_centerDistanceEnd = m_centerDistanceSetup * distanceCoefficient;
    // With blockForceRotation the follow-up state is the same state. SetState then returns early,
    // and the update keeps holding the camera at the end pose until another state is set.
    SetStateWithTimeout(State::RotationToPositionChangeCenter, duration,
                        blockForceRotation ? State::RotationToPositionChangeCenter : State::LerpFromForcedRotation);
}

void CameraRotation::RotateToPositionSetCenterAndDistance(SphCoord position, Vector3 newCenter,
                                                          float distanceCoefficient, float duration,
                                                          bool blockForceRotation) {
    // Turns the absolute centre into a shift, because the called method adds the shift to the
    // current centre.
    RotateToPositionChangeCenterAndDistance(position, newCenter - m_rotationCenter, distanceCoefficient, duration,
                                            blockForceRotation);
}

void CameraRotation::RotateToPositionResetCenterAndDistance(SphCoord position, float duration, bool stopAfter) {
    PrepareRotateToPosition(position, duration);
    // Start centre and distance are saved before ResetCenter, which replaces both at once. The
    // centre it finds is then read back as the end of the move, and the state update blends from
    // the saved start.
    m_centerPositionStart = m_rotationCenter;
    m_centerDistanceStart = m_distanceFromCenter;
    m_centerDistanceEnd = m_centerDistanceSetup;
    ResetCenter();
    m_centerPositionEnd = m_rotationCenter;
    SetStateWithTimeout(State::RotationToPositionChangeCenter, duration,
                        stopAfter ? State::ForcedFixPosition : State::LerpFromForcedRotation);
}

void CameraRotation::SetDistanceFromCenter(float distance) {
    m_distanceFromCenter = distance;
    // Runs one step of the state immediately instead of waiting for Update. With no finger down
    // the update returns at once and the transition moves straight on to a timed state.
    SetState(State::ForcedRotation);
    if (!tablesBuilt_) return;
    const auto index = static_cast<std::size_t>(m_state);
    (this->*m_stateUpdates[index])();
    (this->*m_stateTransitions[index])();
}

void CameraRotation::ApplyZoom(float amount) {
    // The distance is stored here, and the position follows when the camera is next placed.
    m_distanceFromCenter = Math::Clamp(m_distanceFromCenter - amount, distanceFromCenterMin, m_distanceFromCenterMax);
    GetTransform().LookAt(GetRotationCenterWithOffset());
}

// --- states ---

void CameraRotation::StopTimedStates() {
    if (timedRoutine_.handle.IsValid()) StopRoutine(timedRoutine_.handle);
    timedRoutine_.handle = {};
}

void CameraRotation::SetState(State state) {
    // Comes before the equality check so that requesting the current state again still cancels a
    // pending switch away from it.
    StopTimedStates();
    if (state == m_state) return;
    // The starting angles are taken once on entry, and ForcedRotationUpdate measures its targets
    // from them.
    if (state == State::ForcedRotation) m_forcedRotationInitialCoord = m_currentCoord;
    m_state = state;
}

void CameraRotation::SetStateWithTimeout(State state, float timeout, State next) {
    // Longer times are cut to 3 seconds, so a request for 5 lasts 3. Zero skips the state and goes
    // directly to the next one.
    timeout = Math::Clamp(timeout, 0.0f, 3.0f);
    if (timeout == 0.0f) {
        SetState(next);
        return;
    }
    SetState(state);
    // Started after SetState, because SetState stops whatever routine timedRoutine_ holds.
    timedRoutine_.handle = StartRoutine(TimedState(timeout, next));
}

Engine::Routine CameraRotation::TimedState(float timeout, State next) {
    float passed = 0.0f;
    m_partPassedOfStateTime = 0.0f;
    while (passed < timeout) {
        passed += Engine::Time::deltaTime();
        // The last step can go past 1, for example 1.02 / 1.0, so the state updates clamp what
        // they derive from it.
        m_partPassedOfStateTime = passed / timeout;
        co_await Engine::Wait::NextFrame();
    }
    // Cleared first so that SetState does not try to stop the very routine that is calling it.
    timedRoutine_.handle = {};
    SetState(next);
}

void CameraRotation::IdleUpdate() {
    if (!canIdle) return;
    // With 60 seconds per circle this is 6 degrees per second, or 0.12 degrees in a 0.02 second
    // frame.
    Place({m_currentCoord.direction + 360.0f / idleSecondsToFullCircle * Engine::Time::deltaTime(),
           m_currentCoord.elevation});
}

void CameraRotation::ForcedRotationUpdate() {
    if (Engine::Input::TouchCount() < 1) return;
    const Engine::Touch touch = Engine::Input::GetTouch(0);
    if (touch.phase != Engine::TouchPhase::Moved && touch.phase != Engine::TouchPhase::Stationary) return;
    const float dt = Engine::Time::deltaTime();
    const float width = static_cast<float>(Engine::Screen::Width());
    const float height = static_cast<float>(Engine::Screen::Height());
    const Engine::Vector2 d = touch.deltaPosition;

    const float current = m_currentCoord.direction;
    const float target = m_forcedRotationInitialCoord.direction + rotationSensitivity * (d.x / width * 360.0f);
    // Clamping the step to 1 keeps a long frame from overshooting: with factor 10 a 0.016 second
    // frame covers 16% of the gap, and a 0.2 second frame exactly all of it.
    const float next = current + (target - current) * Math::Clamp01(newForcedRotationSmoothFactor * dt);
    const float measured = (next - current) / dt;
    // A running average of the turn speed, so one jerky frame does not decide the speed carried
    // into the fade after release. With factor 0.2, a speed of 0 and a measured 100 give 20.
    m_forcedRotationCurrentSpeed +=
        Math::Clamp01(horizontalSpeedSmoothingFactor01) * (measured - m_forcedRotationCurrentSpeed);
    const float elevation =
        Math::Clamp(m_forcedRotationInitialCoord.elevation +
                         rotationSensitivity * -Math::Abs(maxElevationAngle - minElevationAngle) * (d.y / height),
                     minElevationAngle, maxElevationAngle);
    // Counts how long the view has been practically still; one larger step starts the count again.
    // ForcedRotationTransition uses it to tell a hold from a swipe.
    if (Math::Abs(next - current) <= holdMovementToleranceDegrees)
        m_forcedRotationHoldSeconds += dt;
    else
        m_forcedRotationHoldSeconds = 0.0f;
    Place({next, elevation});
}

// Acts when the number of fingers is anything but one. A long enough hold freezes the view for a
// while; otherwise the turn fades out of its own speed.
void CameraRotation::ForcedRotationTransition() {
    if (Engine::Input::TouchCount() == 1) return;
    if (m_forcedRotationHoldSeconds >= holdSecondsToFixPosition) {
        // The maximum float value in the return time means no return to idle. HandleTouches gives
        // the same result, as its timer does not reach that value.
        SetStateWithTimeout(State::ForcedFixPosition, secondsToReturnToIdleFromFixedPosition, State::Idle);
    } else if (secondsToReturnToIdleFromForcedRotation != std::numeric_limits<float>::max()) {
        SetStateWithTimeout(State::LerpFromForcedRotation, secondsToReturnToIdleFromForcedRotation, State::Idle);
    } else {
        SetStateWithTimeout(State::LerpFromForcedRotation, 3.0f, State::ForcedFixPosition);
    }
}

void CameraRotation::LerpFromForcedRotationUpdate() {
    // The power of 0.1 makes the blend rise steeply at first: at 1% of the time it is already
    // about 0.63, at half about 0.93. At the end the speed equals the idle speed, so Idle
    // continues without a jump.
    const float a = Math::Clamp01(Math::Pow(m_partPassedOfStateTime, 0.1f));
    const float s = m_forcedRotationCurrentSpeed;
    const float speed = s + (360.0f / idleSecondsToFullCircle - s) * a;
    Place({m_currentCoord.direction + Engine::Time::deltaTime() * speed, m_currentCoord.elevation});
}

void CameraRotation::RotationToTargetUpdate() {
    const float t = Math::Clamp01(m_partPassedOfStateTime);
    const SphCoord& a = m_rotationToTargetPositionStart;
    const SphCoord& b = m_rotationToTargetPositionTarget;
    Place({a.direction + (b.direction - a.direction) * t, a.elevation + (b.elevation - a.elevation) * t});
}

void CameraRotation::RotationToPositionChangeCenterUpdate() {
    const float t = curveRotationToPosition.Evaluate(m_partPassedOfStateTime);
    // The curve may leave the range 0 to 1; the clamp keeps centre, distance and angles from
    // overshooting their ends.
    const float b = Math::Clamp01(t);
    SetCenter(m_centerPositionStart + (m_centerPositionEnd - m_centerPositionStart) * b);
    // Has to follow SetCenter, which measures its own distance and angles. This line and Place
    // below replace both with the interpolated ones.
    m_distanceFromCenter = m_centerDistanceStart + (m_centerDistanceEnd - m_centerDistanceStart) * b;
    const SphCoord& s = m_rotationToTargetPositionStart;
    const SphCoord& e = m_rotationToTargetPositionTarget;
    Place({s.direction + (e.direction - s.direction) * b, s.elevation + (e.elevation - s.elevation) * b});
}

// --- touches ---

void CameraRotation::DisableUIRaycast() {
    if (Engine::Component* raycaster = m_uiRaycaster.Get()) raycaster->SetEnabled(false);
}

void CameraRotation::EnableUIRaycast() {
    if (Engine::Component* raycaster = m_uiRaycaster.Get()) raycaster->SetEnabled(true);
}

void CameraRotation::HandleTouches() {
    const int count = Engine::Input::TouchCount();
    if (count == 1) {
        const Engine::Touch touch = Engine::Input::GetTouch(0);
        if (touch.phase == Engine::TouchPhase::Began) {
            // Decided once when the finger goes down. A drag that starts on the interface does not
            // turn the camera even after sliding off it, since later phases only read the flag.
            m_isInteractingWithUI = IsTouchOverInterface(touch);
            m_wasTouchingUI = m_isInteractingWithUI;
            if (m_isInteractingWithUI) return;
        } else if (m_isInteractingWithUI) {
            return;
        }
        if (touch.phase == Engine::TouchPhase::Ended || touch.phase == Engine::TouchPhase::Canceled) return;
        // Interface raycasts stay off while a finger turns the camera, and the branch for no
        // touches switches them on again.
        DisableUIRaycast();
        const Engine::Vector2 d = touch.deltaPosition;
        const SphCoord to = Dragged(m_currentCoord, d, rotationSensitivity, minElevationAngle, maxElevationAngle);
        SetDirectionAndElevation(to.direction, to.elevation);
    } else if (count == 2) {
        const Engine::Touch a = Engine::Input::GetTouch(0);
        const Engine::Touch b = Engine::Input::GetTouch(1);
        if (IsTouchOverInterface(a) || IsTouchOverInterface(b)) return;
        // Subtracting each finger's movement gives the gap in the previous frame. If it grew from
        // 200 to 300 at zoom speed 0.01, the distance shrinks by 1, so spreading the fingers
        // brings the camera closer.
        const float previous = ((a.position - a.deltaPosition) - (b.position - b.deltaPosition)).Magnitude();
        const float current = (a.position - b.position).Magnitude();
        m_distanceFromCenter = Math::Clamp(m_distanceFromCenter - (current - previous) * m_zoomSpeed,
                                            distanceFromCenterMin, m_distanceFromCenterMax);
        GetTransform().LookAt(GetRotationCenterWithOffset());
    } else {
        // Also reached with three or more fingers. Clearing the flags lets the next touch be
        // judged afresh.
        m_isInteractingWithUI = false;
        m_wasTouchingUI = false;
        idleTimer += Engine::Time::deltaTime();
        if (idleTimer >= secondsToReturnToIdleFromForcedRotation) {
            // SetState also stops a timed move that is still running.
            SetState(State::Idle);
            idleTimer = 0.0f;
        }
        EnableUIRaycast();
    }
}
