/*
 * Switches the shown car by loading its template asynchronously. Every selection goes through
 * StartSwitch, which checks the index, cancels the previous switch and starts the coroutine
 * SwitchCar. SwitchCar gives back the old car, awaits InstantiatePlayerCar, parks the new car,
 * records it and then raises the events. The index and the current car change only once a car has
 * arrived, so during a load CurrentCar is null and Index still names the last car shown. Injection
 * has to come before OnCreate, which reads the session and starts the first switch.
 */
#include "garage/CarStand.h"

#include <exception>

#include "core/GameSession.h"
#include "core/GameSystem.h"
#include "core/catalog/CarShopData.h"
#include "engine/content/ContentSystem.h"
#include "engine/content/InjectionContainer.h"
#include "meta/MonetizationSystem.h"
#include "online/LobbySystem.h"
#include "paint/PaintingSystem.h"
#include "engine/log/Debug.h"
#include "garage/PlayerBehaviour.h"
#include "garage/RearBumperStand.h"
#include "garage/RimsStand.h"
#include "garage/VinylStand.h"
#include "garage/ZarvekPerformanceController.h"
#include "platform/vehiclekit/CarController.h"
#include "platform/vehiclekit/KitSettings.h"
#include "ui/LoadingScreen.h"

// Turns each car 90 degrees about the vertical axis; SwitchCar converts it to a quaternion when it
// places the car.
const Engine::Vector3 CarStand::SpawnRotation{0.0f, 90.0f, 0.0f};

// A copy is a fresh stand: no car, no switch, no listeners.
CarStand::CarStand(const CarStand& other)
    : Engine::Component(other),
      _carStandPosition(other._carStandPosition),
      _loadingScreen(other._loadingScreen),
      _gameSession(other._gameSession),
      _gameSystem(other._gameSystem),
      _monetizationSystem(other._monetizationSystem),
      _lobbySystem(other._lobbySystem),
      _paintingSystem(other._paintingSystem) {}

CarStand::~CarStand() {
    // Superseded and pending switches see the stand gone through their handle; cancelling lets a
    // switch still waiting give its car back as soon as it arrives.
    if (_carSwitchCTS) _carSwitchCTS->Cancel();
}

void CarStand::Constructor(::GameSession& gameSession, ::GameSystem& gameSystem,
                           ::MonetizationSystem* monetizationSystem, ::LobbySystem* lobbySystem) {
    _gameSession = &gameSession;
    _gameSystem = &gameSystem;
    _monetizationSystem = monetizationSystem;
    _lobbySystem = lobbySystem;
}

void CarStand::InjectDependencies(Engine::InjectionContainer& container) {
    container.CallWithResolved(*this, &CarStand::Constructor);
}

// Without a session nothing is loaded here, because the session supplies both the first index and
// the painting store.
void CarStand::OnCreate() {
    if (!_gameSession) {
        Engine::Debug::LogError("[CarStand] GameSession not injected");
        return;
    }
    _index = _gameSession->SelectedCarIndex();
    // The session knows the store by core's interface; the car paints through the whole store.
    _paintingSystem = dynamic_cast<::PaintingSystem*>(_gameSession->PaintingSystem);
    StartSwitch(_index, false);
    Platform::VehicleKit::KitSettings::SetBehaviorOverride(false);
}

// If the first car is still loading, this returns early: the running switch will raise
// CarStandChanged itself when the car arrives. If a car is already there, listeners are told its
// index at once, and the selected car is then loaded anew.
void CarStand::Start() {
    PlayerBehaviour* car = CurrentCar();
    if (!car || !_gameSession) return;
    car->GetSceneObject().SetActive(true);
    _index = _gameSession->SelectedCarIndex();
    CarStandChanged.Invoke(_index);
    StartSwitch(_index, false);
}

PlayerBehaviour* CarStand::CurrentCar() const { return _currentCar.Get(); }

// Zero without a game system or a catalogue. StartSwitch then refuses every index, which is why
// SwitchCar can read the catalogue without null checks of its own.
int CarStand::CatalogueLength() const {
    return _gameSystem && _gameSystem->CarData ? static_cast<int>(_gameSystem->CarData->CarItems.size()) : 0;
}

void CarStand::SelectCar() { StartSwitch(_index, false); }

// Counts from the car last shown, not from one still loading: with car 2 shown, two quick calls
// both ask for car 3. At the last entry it does nothing, so there is no wrap to the first.
void CarStand::NextCar() {
    if (_index + 1 == CatalogueLength()) return;
    StartSwitch(_index + 1, false);
}

void CarStand::PreviousCar() {
    if (_index == 0) return;
    StartSwitch(_index - 1, false);
}

void CarStand::SelectCarByIndex(int index) { StartSwitch(index, false); }

// Reloads the car at the current index as a test drive; SwitchCar then writes TestDriveCarIndex
// and does not call SetCarIndex.
void CarStand::TestCar() { StartSwitch(_index, true); }

void CarStand::ReturnToCurrentCar() {
    const int selected = _gameSession ? _gameSession->SelectedCarIndex() : 0;
    Engine::Debug::Log("[CarStand] GameSession SelectedCarIndex: " + std::to_string(selected));
    StartSwitch(selected, false);
}

std::string CarStand::GetCarName(int index) const {
    if (index < 0 || index >= CatalogueLength()) return "Unknown";
    return _gameSystem->CarData->CarItems[index].CarName;
}

// The argument is not used: the points are read from the shown car's own bumper stand. Without a
// car or a bumper stand, listeners get an empty list.
void CarStand::SetBumper(Engine::SceneObject*) {
    PlayerBehaviour* car = CurrentCar();
    Client::RearBumperStand* bumper = car ? car->RearBumperStand.Get() : nullptr;
    RearBumperChanged.Invoke(bumper ? bumper->GetExhaustPoint() : std::vector<Engine::Transform*>{});
}

// Sends the bumper's exhaust points, not anything taken from the exhaust, so a listener can place
// a new exhaust just as it does after a bumper change.
void CarStand::SetExhaust(Engine::SceneObject*) {
    PlayerBehaviour* car = CurrentCar();
    Client::RearBumperStand* bumper = car ? car->RearBumperStand.Get() : nullptr;
    ExhaustChanged.Invoke(bumper ? bumper->GetExhaustPoint() : std::vector<Engine::Transform*>{});
}

void CarStand::ChangeCar() { CarPerformanceUpdated.Invoke(CurrentCar()); }

// A car with a ZarvekPerformanceController gets its upgrades through it; one without falls back to
// its own performance update.
void CarStand::ApplyZarvekUpgradesOnCarLoad() {
    PlayerBehaviour* car = CurrentCar();
    if (!car) return;
    if (auto* controller = car->GetComponent<ZarvekPerformanceController>()) controller->ApplyAllUpgrades();
    else car->UpdateAllPerformance();
}

void CarStand::ShowLoading(bool show) {
    if (LoadingScreen* screen = _loadingScreen.Get()) show ? screen->Show() : screen->Hide();
}

// Order matters: vinyls and rims are given back while the car and its stands still exist, and only
// then the car itself. Destroy is the fallback when there is no content system or it does not
// accept the instance. The reference is cleared last, so a second call does nothing.
void CarStand::ReleaseCurrentCar() {
    PlayerBehaviour* car = CurrentCar();
    if (!car) return;
    if (Client::VinylStand* vinyl = car->VinylStand.Get()) vinyl->DespawnPreviousVinyls();
    // The rims were loaded as content of their own: give them back before the car goes.
    if (Client::RimsStand* rims = car->RimsStand.Get()) rims->ReleaseAllRims();
    Engine::SceneObject& go = car->GetSceneObject();
    go.SetActive(false);
    Engine::ContentSystem* content = Engine::ContentSystem::Current();
    if (!content || !content->ReleaseInstance(&go)) Engine::Object::Destroy(&go);
    _currentCar = nullptr;
}

void CarStand::StartSwitch(int index, bool isTestDrive) {
    ShowLoading(true);
    // Checked before the pending switch is cancelled: a bad index must not cost the good one.
    if (index < 0 || index >= CatalogueLength()) {
        // The loading screen stays up if a valid switch is still loading; that switch hides it
        // when it ends.
        if (_pendingSwitches == 0) ShowLoading(false);
        return;
    }
    if (_carSwitchCTS) _carSwitchCTS->Cancel();
    _carSwitchCTS = std::make_unique<Engine::CancellationTokenSource>();
    // Counted before the coroutine starts, because SwitchCar takes the count down again when its
    // load ends.
    ++_pendingSwitches;
    SwitchCar(Engine::Ref<CarStand>(this), index, isTestDrive, _carSwitchCTS->Token()).Forget();
}

// Static, with a Ref in place of `this`, because the stand may be destroyed while the load is
// awaited. After the await the stand must be fetched again before anything of it is used.
Engine::Task<void> CarStand::SwitchCar(Engine::Ref<CarStand> self, int index, bool isTestDrive,
                                       Engine::CancellationToken token) {
    CarStand* stand = self.Get();
    // The old car goes before the new one loads, so two cars never share the spot. If the load
    // then fails, the stand stays empty.
    stand->ReleaseCurrentCar();
    // Copied by value, as the materials and the exclusive flag are needed after the await, when a
    // reference into the catalogue might no longer hold.
    const CarItem entry = stand->_gameSystem->CarData->CarItems[index];
    Engine::Transform* mount = stand->_carStandPosition.Get();
    if (!mount) mount = &stand->GetTransform();

    PlayerBehaviour* car = nullptr;
    bool cancelled = false;
    // Cancellation is caught here so that a superseded switch still reaches the bookkeeping below
    // and lowers the pending count.
    try {
        car = co_await InstantiatePlayerCar(entry.Prefab, mount, Engine::Quaternion::Euler(SpawnRotation), mount, token);
    } catch (const Engine::OperationCanceledException&) {
        cancelled = true;
    }
    stand = self.Get();
    if (!stand) {
        // The stand went away meanwhile (the scene was unloaded); the car goes with it.
        if (car) {
            Engine::ContentSystem* content = Engine::ContentSystem::Current();
            if (!content || !content->ReleaseInstance(&car->GetSceneObject())) Engine::Object::Destroy(&car->GetSceneObject());
        }
        co_return;
    }
    --stand->_pendingSwitches;
    // A failed load leaves the index and the session as they were.
    if (cancelled || !car) {
        stand->ShowLoading(false);
        co_return;
    }

    // The car is parked before it is published: no control, engine off, body kinematic. Listeners
    // of the events below therefore never receive a car that could drive off.
    if (auto* controller = car->GetCarController()) {
        controller->canControl = false;
        controller->KillEngine();
    }
    car->SetCarMaterials(entry.CarMaterials);
    car->CarIndex = index;
    car->SetIsExclusive(entry.IsExclusive);
    car->EnableKinematic();

    // The current car, the index and the session are all set before the events are raised, since
    // listeners may read them back through the stand.
    stand->_currentCar = car;
    car->GetSceneObject().SetActive(true);
    stand->_index = index;
    if (stand->_gameSession) {
        if (isTestDrive) stand->_gameSession->TestDriveCarIndex = index;
        else stand->_gameSession->SetCarIndex(index);
    }
    stand->CarStandChanged.Invoke(stand->_index);
    stand->CarPerformanceUpdated.Invoke(stand->CurrentCar());
    stand->ShowLoading(false);
    stand->ApplyZarvekUpgradesOnCarLoad();
    stand->ShowLoading(false);
}

// The token does not stop the load; it is looked at once the load has ended, and the result is
// then given back. A null `spawn` places the car at the origin.
Engine::Task<PlayerBehaviour*> CarStand::InstantiatePlayerCar(std::string key, Engine::Transform* spawn,
                                                             Engine::Quaternion rotation, Engine::Transform* parent,
                                                             Engine::CancellationToken token) {
    Engine::ContentSystem* content = Engine::ContentSystem::Current();
    if (!content) {
        Engine::Debug::LogError("Failed to instantiate car prefab: " + key);
        co_return nullptr;
    }
    const Engine::Vector3 position = spawn ? spawn->Position() : Engine::Vector3{};
    auto handle = content->InstantiateAsync(key, position, rotation, parent);
    co_await handle.Task();
    // Fetched again because the content system may have been shut down during the wait.
    content = Engine::ContentSystem::Current();
    Engine::SceneObject* go = handle.Status() == Engine::OperationStatus::Succeeded ? handle.Result() : nullptr;
    if (token.IsCancellationRequested()) {
        // A late arrival for a superseded switch must not stay under the stand.
        if (content) {
            if (go) content->ReleaseInstance(go);
            else if (handle.IsValid()) content->Release(handle);
        }
        throw Engine::OperationCanceledException();
    }
    if (!go) {
        Engine::Debug::LogError("Failed to instantiate car prefab: " + key);
        if (content && handle.IsValid()) content->Release(handle);
        co_return nullptr;
    }
    PlayerBehaviour* car = go->GetComponent<PlayerBehaviour>();
    if (!car) {
        Engine::Debug::LogError("Player car not found in prefab: " + key);
        if (content) {
            // The instance loaded but is no car, so it must be given back here: the caller gets
            // only null and could not release it.
            content->ReleaseInstance(go);
            if (handle.IsValid()) content->Release(handle);
        }
        co_return nullptr;
    }
    co_return car;
}
