/*
 * Runs manual checks of the car installer and reports through the log instead of returning
 * results. InjectDependencies has to run first; each check tests the dependency it needs and stops
 * with an error line when it is missing. Two checks assemble a real car at the configured position
 * and do not remove it afterwards, while the other two only read the catalogue and the session.
 */
#include "garage/CarInstallerTest.h"

#include <string>

#include "core/GameSession.h"
#include "core/GameSystem.h"
#include "core/ICarInstaller.h"
#include "core/catalog/CarShopData.h"
#include "engine/content/InjectionContainer.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/log/Debug.h"
#include "garage/ExhaustFlameEffect.h"
#include "garage/ExhaustStand.h"
#include "garage/PlayerBehaviour.h"
#include "garage/RearBumperStand.h"

namespace {

// A plain character pointer, so messages wrap it in std::string first: two character pointers
// cannot be joined with +.
constexpr const char* kTag = "[CarInstallerTest] ";

std::string Text(const Engine::Vector3& v) {
    return "(" + std::to_string(v.x) + ", " + std::to_string(v.y) + ", " + std::to_string(v.z) + ")";
}

} // namespace

void CarInstallerTest::InjectDependencies(Engine::InjectionContainer& container) {
    _carInstaller = container.TryResolve<ICarInstaller>();
    _gameSystem = container.TryResolve<GameSystem>();
    _gameSession = container.TryResolve<GameSession>();
}

// Uses the overload that takes an index, which in CarInstaller means the local player's saved
// parts and installed rims are fitted, not a fixed test set.
Engine::Task<void> CarInstallerTest::TestCarAssembly() {
    if (!_carInstaller) {
        Engine::Debug::LogError(std::string(kTag) + "ICarInstaller not injected!");
        co_return;
    }
    Engine::Debug::Log(std::string(kTag) + "Starting car assembly test...");
    // Null covers a bad index, a failed spawn, a missing PlayerBehaviour or an exception; the
    // installer's own log line tells which. A car that does come back may still lack parts,
    // because CarInstaller only logs a part it had to leave out.
    PlayerBehaviour* car = co_await _carInstaller->AssembleCarAsync(_testCarIndex, _testSpawnPosition, _testSpawnRotation);
    if (car)
        Engine::Debug::Log(std::string(kTag) + "Car assembly successful! Player: " + car->GetSceneObject().Name());
    else
        Engine::Debug::LogError(std::string(kTag) + "Car assembly failed!");
}

// Lists the catalogue so that a test index can be chosen: the number printed before each name is
// the position in CarItems, the same value AssembleCarAsync takes as its car index.
void CarInstallerTest::TestCarIndexValidation() const {
    const CarShopData* cars = _gameSystem ? _gameSystem->CarData : nullptr;
    if (!cars) {
        Engine::Debug::LogError(std::string(kTag) + "GameSystem or CarData not available!");
        return;
    }
    Engine::Debug::Log(std::string(kTag) + "Available cars: " + std::to_string(cars->CarItems.size()));
    for (std::size_t i = 0; i < cars->CarItems.size(); ++i)
        Engine::Debug::Log(std::string(kTag) + "Car " + std::to_string(i) + ": " + cars->CarItems[i].CarName);
}

// Prints the indexes the session holds now and does not compare them with the catalogue, so a
// stale value appears here as it is.
void CarInstallerTest::TestBodyPartsValidation() const {
    if (!_gameSession) {
        Engine::Debug::LogError(std::string(kTag) + "GameSession not available!");
        return;
    }
    const GameSession& s = *_gameSession;
    Engine::Debug::Log(std::string(kTag) + "Selected car index: " + std::to_string(s.SelectedCarIndex()));
    Engine::Debug::Log(std::string(kTag) + "Selected rims index: " + std::to_string(s.SelectedRimsIndex()));
    Engine::Debug::Log(std::string(kTag) + "Selected front bumper index: " + std::to_string(s.SelectedFrontBumperIndex()));
    Engine::Debug::Log(std::string(kTag) + "Selected spoiler index: " + std::to_string(s.SelectedSpoilerIndex()));
    Engine::Debug::Log(std::string(kTag) + "Selected exhaust index: " + std::to_string(s.SelectedExhaustIndex()));
    Engine::Debug::Log(std::string(kTag) + "Selected rear bumper index: " + std::to_string(s.SelectedRearBumperIndex()));
}

// Assembles a car, then reports the exhaust points of its rear bumper and whether a flame effect
// can be found. A missing exhaust stand ends the check, while missing points or flames are only
// warnings.
Engine::Task<void> CarInstallerTest::TestExhaustInstallation() {
    if (!_carInstaller) {
        Engine::Debug::LogError(std::string(kTag) + "ICarInstaller not injected!");
        co_return;
    }
    Engine::Debug::Log(std::string(kTag) + "Testing exhaust installation...");
    PlayerBehaviour* car = co_await _carInstaller->AssembleCarAsync(_testCarIndex, _testSpawnPosition, _testSpawnRotation);
    if (!car) {
        Engine::Debug::LogError(std::string(kTag) + "Car assembly failed!");
        co_return;
    }
    Client::ExhaustStand* exhaust = car->ExhaustStand.Get();
    if (!exhaust) {
        Engine::Debug::LogError(std::string(kTag) + "ExhaustStand not found on player!");
        co_return;
    }
    Engine::Debug::Log(std::string(kTag) + "ExhaustStand found: " + exhaust->GetSceneObject().Name());
    if (Client::RearBumperStand* bumper = car->RearBumperStand.Get()) {
        // This asks the bumper stand itself, not the installer, so the count is of the points on
        // offer and not of pipes fitted: four points may be listed although CarInstaller fits at
        // most two pipes.
        const std::vector<Engine::Transform*> points = bumper->GetExhaustPoint();
        if (points.empty()) {
            Engine::Debug::LogWarning(std::string(kTag) + "No exhaust points found from rear bumper");
        } else {
            Engine::Debug::Log(std::string(kTag) + "Found " + std::to_string(points.size()) +
                               " exhaust points from rear bumper:");
            for (std::size_t i = 0; i < points.size(); ++i)
                Engine::Debug::Log(std::string(kTag) + "Exhaust point " + std::to_string(i) + ": " +
                                   (points[i] ? Text(points[i]->Position()) : std::string("null")));
        }
    }
    // The pipes sit on the rear bumper's points: the stand's own flame list is where the installer
    // put what it found, its children only hold a pipe fitted without a bumper.
    Client::ExhaustFlameEffect* flame = nullptr;
    // Stops at the first handle that still refers to a live flame; handles to destroyed ones read
    // as null and are passed over.
    for (const auto& collected : exhaust->ExhaustFlameEffects())
        if ((flame = collected.Get())) break;
    // Only when the recorded list gives nothing are the stand's children searched, which covers a
    // pipe fitted on the stand's own mount.
    if (!flame) flame = exhaust->GetComponentInChildren<Client::ExhaustFlameEffect>(true);
    if (flame)
        Engine::Debug::Log(std::string(kTag) + "ExhaustFlameEffect found: " + flame->GetSceneObject().Name());
    else
        Engine::Debug::LogWarning(std::string(kTag) + "ExhaustFlameEffect not found");
}
