/*
 * Decides which cars each player camera sees and moves one flag per car over them on the screen.
 * The visibility list copies the cars once they are ready and then refreshes a few flags of
 * visibility per frame. The flag manager builds the hidden, transparent flag images from the same
 * car order, and its fade routine later raises their opacity. Every frame the per-player component
 * reads both singletons, where one index stands for the same car in the car list, the visibility
 * bits and the flags. Both must therefore be initialised before a flag can appear.
 */
#include "arcade/vehicles/effects/VehicleFlags.h"

#include <algorithm>
#include <string>

#include "arcade/menus/core/Data.h"
#include "arcade/menus/core/GameMode.h"
#include "arcade/menus/core/Pause.h"
#include "arcade/vehicles/car/RaceLinks.h"
#include "arcade/vehicles/car/VehicleInfo.h"
#include "arcade/vehicles/input/VehicleSpawning.h"
#include "engine/core/MethodRegistry.h"
#include "engine/core/Object.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Math.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraProjection.h"
#include "engine/tasks/Waits.h"
#include "engine/ui/Image.h"

namespace Arcade {

using Engine::Math;
using Engine::Vector3;

Engine::Ref<VehiclesVisibleByTheCamList> VehiclesVisibleByTheCamList::instance;
Engine::Ref<VehicleFlagManager> VehicleFlagManager::instance;

namespace {
// Clears the singleton only when the object being destroyed is the registered one, so destroying a
// duplicate leaves the first in place.
template <typename T>
void Unregister(Engine::Ref<T>& instance, T& self) {
    if (instance.Get() == &self) instance = {};
}
} // namespace

// --- visibility ---

void VehiclesVisibleByTheCamList::OnCreate() {
    Engine::MethodRegistry::Register("bInitVehiclesVisibleByCamera", &VehiclesVisibleByTheCamList::bInitVehiclesVisibleByCamera);
    // The first object created wins; a later one does not replace it.
    if (!instance) instance = Engine::Ref<VehiclesVisibleByTheCamList>(this);
}
void VehiclesVisibleByTheCamList::OnDestroy() { Unregister(instance, *this); }

bool VehiclesVisibleByTheCamList::IsTargetVisible(const Engine::Camera& c, const Engine::SceneObject& go) {
    // Just the object's position is tested, not its bounds, so a car whose origin is out of view
    // counts as unseen even if part of it still shows.
    return Engine::CameraProjection::IsInView(c, go.GetTransform().Position());
}

// Meant to be called repeatedly until it returns true. The first call starts the routine and
// returns false, later calls wait for b_InitDone, and the finishing call clears b_InitInProgress.
// Calling it again after that starts a new initialisation.
bool VehiclesVisibleByTheCamList::bInitVehiclesVisibleByCamera() {
    if (!b_InitInProgress) {
        b_InitInProgress = true;
        b_InitDone = false;
        StartRoutine(InitRoutine());
        return false;
    }
    if (!b_InitDone) return false;
    b_InitInProgress = false;
    return true;
}

Engine::Routine VehiclesVisibleByTheCamList::InitRoutine() {
    const auto& layerOf = RaceLinks::Current().layerOfEntry;
    for (auto& entry : listVehiclesVisibleByCamera) {
        entry.layerMask01 = 0;
        for (int e : listLayersUsedByLayerMask01) {
            // Without a layer lookup the entry itself is taken as the layer number. Results
            // outside 0 to 31 are dropped, since they have no bit in the mask.
            const int layer = layerOf ? layerOf(e) : e;
            if (layer >= 0 && layer < 32) entry.layerMask01 |= 1 << layer;
        }
    }
    // The cars are copied after this wait, because before it the source list may not be filled
    // yet.
    co_await Engine::Wait::Until([] { return VehiclesRef::instance && VehiclesRef::instance->b_InitDone; });
    listVehicles = VehiclesRef::instance->listVehicles;
    for (auto& entry : listVehiclesVisibleByCamera) entry.listVehiclesVisible.assign(listVehicles.size(), false);
    // Set last, because Update stays idle until then and so never works on a half-built list.
    b_InitDone = true;
}

void VehiclesVisibleByTheCamList::Update() {
    if (!b_InitDone || listVehicles.empty()) return;
    const int count = static_cast<int>(listVehicles.size());
    // The window covers firstEntryTested up to but not including lastEntryTested. With 5 cars and
    // 2 checks per frame it tests 0 and 1, then 2 and 3, then 4, and starts over, so a car's state
    // can be up to three frames old.
    lastEntryTested = std::clamp(firstEntryTested + howManyCheckByFrame, 0, count);
    for (auto& entry : listVehiclesVisibleByCamera) {
        entry.listVehiclesVisible.resize(listVehicles.size(), false);
        for (int i = firstEntryTested; i < lastEntryTested; ++i) {
            VehicleInfo* car = listVehicles[static_cast<std::size_t>(i)].Get();
            // The player's own car and a respawning car count as unseen, which hides their flags.
            const bool visible = car && entry.cam && IsTargetVisible(*entry.cam, car->GetSceneObject()) && i != entry.vehicleToIgnore &&
                                 !car->b_IsRespawn;
            if (entry.listVehiclesVisible[static_cast<std::size_t>(i)] != visible) entry.listVehiclesVisible[static_cast<std::size_t>(i)] = visible;
        }
    }
    firstEntryTested += std::max(1, howManyCheckByFrame);
    if (firstEntryTested >= count) firstEntryTested = 0;
}

// --- flags ---

void VehicleFlagManager::OnCreate() {
    Engine::MethodRegistry::Register("bInitVehicleFlag", &VehicleFlagManager::bInitVehicleFlag);
    if (!instance) instance = Engine::Ref<VehicleFlagManager>(this);
}
void VehicleFlagManager::OnDestroy() { Unregister(instance, *this); }

std::string VehicleFlagManager::FlagName(int index) { return (index <= 9 ? "Flag_0" : "Flag_") + std::to_string(index); }

bool VehicleFlagManager::bInitVehicleFlag() {
    // Guards against building a second set of flags when called again.
    if (b_InitDone) return true;
    const int players = InfoRememberMainMenuSelection::Selection().HowManyPlayer;
    VehiclesVisibleByTheCamList* list = VehiclesVisibleByTheCamList::instance.Get();
    // The car count is taken now, so the car list must be filled before this call; cars added
    // later get no flag.
    const std::size_t cars = VehiclesRef::instance ? VehiclesRef::instance->listVehicles.size() : 0;
    const auto& rectOf = RaceLinks::Current().playerFlagRect;
    for (int p = 0; p < players; ++p) {
        P1Paramters flags;
        // Cameras are added in player order and stop at the end of the visibility list, so index p
        // in listCams remains player p's camera.
        if (list && p < static_cast<int>(list->listVehiclesVisibleByCamera.size()))
            listCams.push_back(list->listVehiclesVisibleByCamera[static_cast<std::size_t>(p)].cam);
        Engine::Transform* parent = rectOf ? rectOf(p) : nullptr;
        // A car needs a colour to get a flag: 6 cars with 4 colours make 4 flags, and without a
        // template none are made.
        for (std::size_t i = 0; i < cars && i < vehicleUIColorsDatas.size() && flagTemplate; ++i) {
            Engine::SceneObject& flag = Engine::Object::Instantiate(*flagTemplate);
            if (parent) flag.GetTransform().SetParent(parent, false);
            flag.SetName(FlagName(static_cast<int>(i)));
            Engine::Color c = vehicleUIColorsDatas[i];
            // The flag starts transparent and inactive. The fade routine raises the alpha, while
            // EnemyFlagPosition decides when the object is active.
            c.a = 0.0f;
            if (auto* image = flag.GetComponent<Engine::Image>()) image->SetColor(c);
            flag.SetActive(false);
            flags.listPlaneFlags.push_back(Engine::Ref<Engine::SceneObject>(&flag));
            flags.listLastPos.push_back({});
        }
        listPlayerFlagsInfo.push_back(std::move(flags));
    }
    b_InitDone = true;
    return true;
}

Engine::Routine VehicleFlagManager::FlagColorFadeRoutine() {
    const std::size_t cars = GameModeGlobal::instance ? GameModeGlobal::instance->vehicleIDList.size() : 0;
    float t = 0.0f;
    // Waits until player 0 has a flag for each listed vehicle. The colour list must be at least
    // that long, or the fade does not begin.
    co_await Engine::Wait::Until([this, cars] { return !listPlayerFlagsInfo.empty() && listPlayerFlagsInfo[0].listPlaneFlags.size() >= cars; });
    while (t < flagAlpha) {
        // A pause holds the alpha where it is. With flagAlpha 0.7 and fadeSpeed 1 the fade takes
        // about 0.7 seconds of unpaused time.
        if (!(PauseManager::instance && PauseManager::instance->Bool_IsGamePaused))
            t = Math::Clamp(t + Engine::Time::deltaTime() * fadeSpeed, 0.0f, flagAlpha);
        for (auto& player : listPlayerFlagsInfo)
            for (auto& flag : player.listPlaneFlags)
                if (flag)
                    if (auto* image = flag->GetComponent<Engine::Image>()) {
                        Engine::Color c = image->GetColor();
                        c.a = t;
                        image->SetColor(c);
                    }
        // The clamp makes t land exactly on flagAlpha, so the final pass writes the full value and
        // ends without waiting another frame.
        if (t < flagAlpha) co_await Engine::Wait::NextFrame();
    }
}

void VehicleFlagOnCam::OnCreate() {
    // Placement runs through the event, so other listeners can be called on the same frames.
    displayFlagEvent.Add([this] { EnemyFlagPosition(); });
    Engine::MethodRegistry::Register("DisableAllFlags", &VehicleFlagOnCam::DisableAllFlags);
}

// Player 0 needs one camera and player 1 needs two; other numbers get no flags. A missing manager
// counts as zero cameras, which is what lets Update dereference the instance after this check.
bool VehicleFlagOnCam::ReturnPlayer() const {
    const VehicleFlagManager* m = VehicleFlagManager::instance.Get();
    const std::size_t cams = m ? m->listCams.size() : 0;
    return (playerNumber == 0 && cams >= 1) || (playerNumber == 1 && cams >= 2);
}

void VehicleFlagOnCam::Update() {
    if (ReturnPlayer() && VehicleFlagManager::instance->bFlagAllowed) displayFlagEvent.Invoke();
}

void VehicleFlagOnCam::EnemyFlagPosition() {
    VehicleFlagManager* m = VehicleFlagManager::instance.Get();
    VehiclesVisibleByTheCamList* list = VehiclesVisibleByTheCamList::instance.Get();
    if (!m || !m->b_InitDone || !list || playerNumber < 0) return;
    const auto p = static_cast<std::size_t>(playerNumber);
    // The three lists are filled separately and can differ in length, so the player index is
    // checked against each.
    if (p >= list->listVehiclesVisibleByCamera.size() || p >= m->listPlayerFlagsInfo.size() || p >= m->listCams.size()) return;
    auto& entry = list->listVehiclesVisibleByCamera[p];
    auto& flags = m->listPlayerFlagsInfo[p];
    Engine::Camera* cam = m->listCams[p].Get();
    // Share of the remaining way covered this frame. At speed 50 a 0.01 second frame covers half,
    // and frames of 0.02 seconds or more go straight to the target.
    const float f = Math::Clamp01(Engine::Time::deltaTime() * m->speed);
    for (std::size_t i = 0; i < entry.listVehiclesVisible.size() && i < flags.listPlaneFlags.size(); ++i) {
        Engine::SceneObject* flag = flags.listPlaneFlags[i].Get();
        if (!flag) continue;
        VehicleInfo* car = i < list->listVehicles.size() ? list->listVehicles[i].Get() : nullptr;
        if (!entry.listVehiclesVisible[i] || !car || !cam) {
            if (flag->ActiveSelf()) flag->SetActive(false);
            continue;
        }
        Vector3 screen = Engine::CameraProjection::WorldToScreenPoint(*cam, car->GetTransform().Position());
        // Drops the depth so the flag stays in the plane of the screen.
        screen.z = 0.0f;
        Engine::Transform& t = flag->GetTransform();
        // A flag that was hidden jumps to its car; gliding would start from where it was last
        // shown.
        if (!flag->ActiveSelf()) {
            t.SetPosition(screen);
            flag->SetActive(true);
        } else {
            t.SetPosition(Vector3::Lerp(t.Position(), screen, f));
            // Distance shrinks the flag up to 200 units. With the default scales of 2 and 1, a car
            // 100 units away aims for 1.5, and one at 200 or beyond for 1.
            const float d = std::min((car->GetTransform().Position() - GetTransform().Position()).Magnitude() / 200.0f, 1.0f);
            t.SetLocalScale(Vector3::Lerp(t.LocalScale(), m->flagScale - m->ReduceFlagSizeWithEnemyDistance * d, f));
        }
        flags.listLastPos[i] = screen;
    }
}

// Hides the flags once. While bFlagAllowed remains true, the next Update can show them again, so
// clear it first to keep them hidden.
void VehicleFlagOnCam::DisableAllFlags() {
    VehicleFlagManager* m = VehicleFlagManager::instance.Get();
    if (!m || playerNumber < 0 || static_cast<std::size_t>(playerNumber) >= m->listPlayerFlagsInfo.size()) return;
    for (auto& flag : m->listPlayerFlagsInfo[static_cast<std::size_t>(playerNumber)].listPlaneFlags)
        if (flag) flag->SetActive(false);
}

} // namespace Arcade
