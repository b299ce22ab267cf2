/*
 * Takes the game from the garage into a test drive and back, and reports whether the garage came
 * back as it was. It presses the game's own buttons, waits in runUntil for the visible result and
 * checks it before going on. The waits draw on one shared budget, context.TimeLimit, so a slow
 * stage leaves less time for the later ones. The selected car and the coins are noted before the
 * first press, because the closing report and check compare against them.
 */
#include "app/lib/TestDriveRun.h"

#include <cstdio>
#include <string>

#include "core/GameSession.h"
#include "core/catalog/CarShopData.h"
#include "core/data/SavedCarContainer.h"
#include "core/installers/FreeRide.h"
#include "core/installers/FreeRideScene.h"
#include "engine/content/SceneManager.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/log/Debug.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "garage/CarStand.h"
#include "garage/PlayerBehaviour.h"
#include "engine/core/World.h"
#include "engine/ui/Image.h"
#include "core/GameSystem.h"
#include "garage/screens/CarIconItem.h"
#include "garage/screens/CarParkingView.h"
#include "garage/screens/CarParkingWindowView.h"
#include "garage/screens/GarageSceneBuilder.h"
#include "platform/vehiclekit/CarController.h"
#include "race/RaceCompetitor.h"
#include "race/RaceManager.h"

namespace Vantor {

namespace {

void Say(const std::string& line) { Engine::Debug::Log("[Vantor] " + line); }

std::string At(Engine::Vector3 v) {
    char text[80];
    std::snprintf(text, sizeof text, "(%.1f, %.1f, %.1f)", static_cast<double>(v.x), static_cast<double>(v.y),
                  static_cast<double>(v.z));
    return text;
}

std::string Metres(double m) {
    char text[32];
    std::snprintf(text, sizeof text, "%.0f m", m);
    return text;
}

// The first car of the catalogue that offers a test drive and is not owned; -1 when none.
int TestDriveCar(const GameSession& session, const CarShopData& shop) {
    // Without a saved-car container ownership cannot be told, so no car qualifies and the result
    // is -1. The index returned is the catalogue position, which the caller also uses as the car's
    // number on the stand and its tile position on the car screen.
    for (std::size_t i = 0; i < shop.CarItems.size(); ++i) {
        const int index = static_cast<int>(i);
        if (shop.CarItems[i].IsTestDrive && session.SavedCarContainer() &&
            !session.SavedCarContainer()->ContainsCar(index))
            return index;
    }
    return -1;
}

} // namespace

int RunTestDrive(const RaceRunContext& context) {
    double elapsed = 0.0;
    const auto runUntil = [&](auto done) {
        // The condition is tested before the limit, so one that already holds succeeds even when
        // the time is used up; false means the budget ran out first.
        while (!done()) {
            if (elapsed >= context.TimeLimit) return false;
            elapsed += context.Step();
        }
        return true;
    };
    const auto fail = [](const std::string& why) {
        Engine::Debug::LogError("[Vantor] " + why);
        return 1;
    };

    CarStand* firstStand = Engine::Object::FindInScene<CarStand>();
    if (!firstStand) return fail("No garage scene to start the test drive from");
    Engine::World& world = firstStand->GetSceneObject().GetWorld();
    GarageScene g = GarageSceneBuilder::Find(world);
    if (!g.Complete() || !g.Stand->GameSession() || !g.Stand->GameSystem() || !g.Stand->GameSystem()->CarData)
        return fail("No garage scene to start the test drive from");
    GameSession& session = *g.Stand->GameSession();
    const CarShopData& shop = *g.Stand->GameSystem()->CarData;
    const int selected = session.SelectedCarIndex();
    const int coinsBefore = session.Coins();
    const int car = TestDriveCar(session, shop);
    if (car < 0) return fail("No car offers a test drive that is not owned");
    const CarItem& item = shop.CarItems[static_cast<std::size_t>(car)];
    Say("Test drive: the player's car is " + g.Stand->GetCarName(selected) + " (car " + std::to_string(selected) +
        "), coins " + std::to_string(coinsBefore));

    // The car screen, the car's tile, the test-drive button: the player's way in.
    g.Hub->CarParkingButtonClick();
    // The result is not looked at: if the time ran out with no tiles, the size check below fails,
    // as car is at least 0.
    runUntil([&] { return g.Cars->GetSceneObject().ActiveInHierarchy() && !g.Cars->CarIconItems().empty(); });
    if (g.Cars->CarIconItems().size() <= static_cast<std::size_t>(car) || !g.Cars->CarIconItems()[car])
        return fail("The car screen has no tile for car " + std::to_string(car));
    g.Cars->CarIconItems()[car]->OnButtonClicked();
    // The stand must have finished switching, and both the stand and the screen must be on this
    // car; otherwise the button checked next could still belong to the car shown before.
    const bool shown = runUntil([&] {
        return g.Stand->PendingSwitches() == 0 && g.Stand->Index() == car && g.Cars->CurrentIndex() == car;
    });
    Engine::Button* testDrive = g.Cars->_testDriveButton.Button.Get();
    if (!shown || !testDrive || !testDrive->GetSceneObject().ActiveInHierarchy())
        return fail("The car screen shows no test-drive button for car " + std::to_string(car));
    const Engine::Text* label = g.Cars->_testDriveButton.Label.Get();
    const std::string cost = label ? label->GetText() : std::to_string(item.TestDriveCost);
    Say("The car screen offers " + item.CarName + " (car " + std::to_string(car) + ") for a test drive: " + cost +
        " coins");
    testDrive->Press();

    // The free-ride scene: its car on the road, then free to drive once the world is in.
    Engine::Ref<FreeRide> ride;
    // The ride is searched for at every step until it is found. Being in the garage ends the wait
    // too, so a drive that did not start is reported without using up the time limit.
    const bool riding = runUntil([&] {
        if (!ride) ride = Engine::Ref<FreeRide>(Engine::Object::FindInScene<FreeRide>());
        return (ride && ride->IsRiding()) || context.InGarage();
    });
    if (!riding || !ride) return fail("The test drive did not start (the garage is back)");
    Engine::SceneManager* scenes = Engine::SceneManager::Current();
    const bool inFreeZone = scenes && scenes->GetSceneByName(FreeRideScene::TestDriveScene);
    RaceCompetitor* player = ride->Player();
    const PlayerBehaviour* driven = player ? player->GetComponent<PlayerBehaviour>() : nullptr;
    Say(std::string("Test drive scene ") + (inFreeZone ? FreeRideScene::TestDriveScene : "(another)") +
        " loaded; coins now " + std::to_string(session.Coins()));
    if (!player) return fail("The free ride has no car");
    Say("On the road: car " + std::to_string(driven ? driven->CarIndex : -1) + " at " +
        At(player->GetTransform().Position()));

    // A short route on the autopilot.
    if (RaceManager* race = RaceManager::instance) race->EnableAIForPlayerVehicle();
    Say("The autopilot drives the test car for " + std::to_string(static_cast<int>(kTestDriveSeconds)) + " s");
    // A Ref rather than the raw pointer, so the loop can notice the car disappearing and stop.
    Engine::Ref<RaceCompetitor> driving(player);
    Engine::Vector3 last = player->GetTransform().Position();
    double distance = 0.0, top = 0.0;
    // A point on the shared clock, not a duration. With elapsed at 30 and, say, a 20 s drive,
    // until is 50; at elapsed 35.1 the time driven is 20 - (50 - 35.1) = 5.1, so the 5 s line is
    // printed and the next is due at 10.
    const double until = elapsed + kTestDriveSeconds;
    int nextReport = 5;
    runUntil([&] {
        RaceCompetitor* c = driving.Get();
        if (!c) return true;
        const Engine::Vector3 now = c->GetTransform().Position();
        // Sums the straight pieces between successive steps, so a winding route counts by its
        // length and not by the distance from the start. The first check runs before any step and
        // adds 0.
        distance += (now - last).Magnitude();
        last = now;
        if (const auto* kit = c->GetComponent<Platform::VehicleKit::CarController>(); kit && kit->SpeedKmh() > top)
            top = kit->SpeedKmh();
        const double driven = kTestDriveSeconds - (until - elapsed);
        if (driven >= nextReport) {
            Say("  " + std::to_string(nextReport) + " s: at " + At(now) + ", " + Metres(distance) + " driven");
            nextReport += 5;
        }
        return elapsed >= until;
    });
    if (!driving) return fail("The test car went away during the drive");
    char speed[32];
    std::snprintf(speed, sizeof speed, "%.0f km/h", top);
    Say("Drove " + Metres(distance) + ", top speed " + speed + "; leaving through the garage button");

    if (!ride || !ride->_garageButton) return fail("The free ride has no garage button");
    ride->_garageButton->Press();
    // Waits for both: ride goes empty once the free-ride object is gone, and InGarage tells that
    // the garage has taken over.
    if (!runUntil([&] { return !ride && context.InGarage(); })) return fail("The garage did not come back after the test drive");

    // Looked up again so that the checks below read the stand present after the return, not the
    // one found before leaving.
    g = GarageSceneBuilder::Find(world);
    runUntil([&] { return g.Stand && g.Stand->PendingSwitches() == 0 && g.Stand->CurrentCar(); });
    const int shownCar = g.Stand ? g.Stand->Index() : -1;
    const bool owned = session.SavedCarContainer() && session.SavedCarContainer()->ContainsCar(car);
    Say("Back in the garage: the stand shows " + (g.Stand ? g.Stand->GetCarName(shownCar) : std::string("nothing")) +
        " (car " + std::to_string(shownCar) + "), selected car " + std::to_string(session.SelectedCarIndex()) +
        ", car " + std::to_string(car) + (owned ? " owned" : " not owned") + ", coins " +
        std::to_string(session.Coins()) + " (" + std::to_string(session.Coins() - coinsBefore) + ")");
    // Coins are reported but not compared: a start of 1000 and an end of 800 prints (-200), and
    // the run can still pass.
    if (shownCar != selected || session.SelectedCarIndex() != selected || owned)
        return fail("The garage came back changed by the test drive");
    return 0;
}

} // namespace Vantor
