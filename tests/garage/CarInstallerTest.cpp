// The car installer: the car and its parts as the car's own record names them, the rear bumper
// before the exhaust, at most two pipes, rims on the mounts of their size with the tyres, and the
// errors for bad indexes and failed parts.
#include <gtest/gtest.h>

#include "garage/CarInstaller.h"
#include "core/CarInstallerConfig.h"
#include "core/data/CarSaveModel.h"
#include "engine/content/ContentFault.h"
#include "engine/content/InjectionContainer.h"
#include "garage/ExhaustFlameEffect.h"
#include "garage/ExhaustStand.h"
#include "garage/FrontBumperStand.h"
#include "garage/RearBumperStand.h"
#include "garage/RimsController.h"
#include "garage/RimsStand.h"
#include "garage/SpoilerStand.h"
#include "core/data/CarCustomizationData.h"
#include "tests/garage/GarageFixture.h"

namespace {

using GarageTesting::Garage;

// Runs the installer against the garage fixture's world and content. The container is filled first
// and the installer takes its dependencies from it, so a test only has to choose a record, faults
// or settings and assemble a car.
class ServiceInstaller : public Garage {
protected:
    void SetUp() override {
        LoadRecord({0, 1});
        container.BindObject(*gameSystem);
        container.BindObject(*session);
        // The installer must work with this very object, not a snapshot: tests change its flags
        // after SetUp and expect the next assembly to obey them.
        container.BindObject(config);
        installer.InjectDependencies(container);
    }

    // Starts the assembly and steps a fixed 20 frames. An unfinished task fails the check and
    // gives null, so Result is not called on a task that is still running.
    PlayerBehaviour* Assemble(const Client::CarCustomizationData& record) {
        auto task = installer.AssembleCarAsync(record, {0.0f, 1.0f, 0.0f}, {0.0f, 90.0f, 0.0f});
        Frames(20);
        EXPECT_TRUE(task.IsCompleted());
        return task.IsCompleted() ? task.Result() : nullptr;
    }
    // Counts the objects whose name begins with the prefix: rfind with position 0 can match only
    // at the start. A prefix without an index, such as "TestCar0_Spoiler", therefore matches any
    // spoiler of that car.
    static int Count(Engine::Component* under, const std::string& prefix) {
        int n = 0;
        for (Engine::Transform* t : under->GetComponentsInChildren<Engine::Transform>(true))
            if (t->GetSceneObject().Name().rfind(prefix, 0) == 0) ++n;
        return n;
    }

    // Members are destroyed in reverse order, so the installer goes first, while the container and
    // the config still exist.
    Engine::InjectionContainer container{ctx.GetWorld(), &content};
    CarInstallerConfig config;
    CarInstaller installer;
};

TEST_F(ServiceInstaller, FitsWhatTheCarsOwnRecordNames) {
    Client::CarCustomizationData peer;
    peer.CarIndex = 1;
    peer.SpoilerIndex = 2;
    peer.RearBumperIndex = 1; // two exhaust points
    peer.ExhaustIndex = 1;
    peer.RimsIndex = 136;
    session->SetSelectedSpoilerIndex(0); // the local player's choice must not leak in
    PlayerBehaviour* car = Assemble(peer);
    ASSERT_NE(car, nullptr);
    EXPECT_EQ(car->CarIndex, 1);
    EXPECT_EQ(Count(car->SpoilerStand.Get(), "TestCar1_Spoiler_2"), 1);
    EXPECT_EQ(Count(car->RearBumperStand.Get(), "TestCar1_RearBumper_1"), 1);
    // One exhaust index fills both points of this bumper, so the same pipe is found twice.
    EXPECT_EQ(Count(car->RearBumperStand.Get(), "TestCar1_Exhaust_1"), 2);
    auto& flames = car->ExhaustStand->ExhaustFlameEffects();
    ASSERT_EQ(flames.size(), 2u);
    // The flames belong to the fitted pipes and must start switched off.
    for (auto& flame : flames) EXPECT_FALSE(flame->_flameEffect->ActiveSelf());
    EXPECT_EQ(car->GetSceneObject().GetComponentsInChildren<RimsController>(true).size(), 4u);
    // The rims named by the record go on the middle mounts, so only the tyres of that size are
    // shown.
    for (auto& tire : car->RimsStand->MiddleTires) EXPECT_TRUE(tire->ActiveSelf());
    for (auto& tire : car->RimsStand->SmallTires) EXPECT_FALSE(tire->ActiveSelf());
}

TEST_F(ServiceInstaller, LocalCarUsesThePartsSavedForThatCar) {
    // Three values compete: car 1 has spoiler 1 saved, while the session has car 0 selected with
    // spoiler 2. The car being built decides, so spoiler 1 must win.
    Saved(1)->LastActiveSpoiler = 1;
    session->SetCarIndex(0);
    session->SetSelectedSpoilerIndex(2);
    // This overload takes a car index instead of a record, so the parts come from the local save.
    auto task = installer.AssembleCarAsync(1, {0.0f, 1.0f, 0.0f}, {0.0f, 90.0f, 0.0f});
    Frames(20);
    ASSERT_TRUE(task.IsCompleted());
    PlayerBehaviour* car = task.Result();
    ASSERT_NE(car, nullptr);
    EXPECT_EQ(Count(car->SpoilerStand.Get(), "TestCar1_Spoiler_1"), 1);
}

TEST_F(ServiceInstaller, StockBumperGetsOnePipe) {
    // Left at its defaults, the record asks for car 0 with bumper 0 and exhaust 0.
    Client::CarCustomizationData record;
    PlayerBehaviour* car = Assemble(record);
    ASSERT_NE(car, nullptr);
    EXPECT_EQ(Count(car->RearBumperStand.Get(), "TestCar0_Exhaust_0"), 1);
}

TEST_F(ServiceInstaller, BadIndexesCostOnlyTheirPart) {
    Client::CarCustomizationData record;
    // Neither index exists. Each costs a warning and its own part, while the car and its front
    // bumper still arrive.
    record.SpoilerIndex = 9;
    record.RimsIndex = 555;
    PlayerBehaviour* car = Assemble(record);
    ASSERT_NE(car, nullptr);
    EXPECT_TRUE(ctx.Log().Has(Engine::LogType::Warning, "[CarInstaller] Invalid index 9 for Spoiler"));
    EXPECT_TRUE(ctx.Log().Has(Engine::LogType::Warning, "[CarInstaller] Invalid rims index: 555"));
    EXPECT_EQ(Count(car->FrontBumperStand.Get(), "TestCar0_FrontBumper_0"), 1);
    EXPECT_TRUE(car->GetSceneObject().GetComponentsInChildren<RimsController>(true).empty());
    // With an invalid rims index the tyres stay off as well, unlike rims that are valid but fail
    // to spawn.
    for (auto& tire : car->RimsStand->SmallTires) EXPECT_FALSE(tire->ActiveSelf());
}

TEST_F(ServiceInstaller, InvalidCarIndexAndFailedSpawn) {
    Client::CarCustomizationData record;
    // The first index past the end: with three cars, 0 to 2 are valid and 3 is refused.
    record.CarIndex = CarCount;
    EXPECT_EQ(Assemble(record), nullptr);
    EXPECT_TRUE(ctx.Log().Has(Engine::LogType::Error, "[CarInstaller] Invalid car index: 3"));
    // The index 2 is valid here, so the null car comes from the failed spawn and is logged with
    // its own message.
    content.SetFault("TestCar2", Engine::ContentFault::Fail());
    record.CarIndex = 2;
    EXPECT_EQ(Assemble(record), nullptr);
    EXPECT_TRUE(ctx.Log().Has(Engine::LogType::Error, "[CarInstaller] Failed to spawn car: TestCar2"));
}

TEST_F(ServiceInstaller, FailedRimsStillSwitchTheTyresOnWhenAllowed) {
    // The index is valid and only the spawn fails, which is the case the setting below decides.
    content.SetFault("TestRims_0", Engine::ContentFault::Fail());
    Client::CarCustomizationData record;
    PlayerBehaviour* car = Assemble(record);
    ASSERT_NE(car, nullptr);
    EXPECT_TRUE(ctx.Log().Has(Engine::LogType::Error, "[Rims] Abort: failed to spawn rim at Rim Small 0"));
    for (auto& tire : car->RimsStand->SmallTires) EXPECT_TRUE(tire->ActiveSelf());
    config._continueOnRimsError = false;
    // The fault is still set, so the rims fail again, but this time the tyres stay hidden. The car
    // itself is still returned.
    PlayerBehaviour* strict = Assemble(record);
    ASSERT_NE(strict, nullptr);
    for (auto& tire : strict->RimsStand->SmallTires) EXPECT_FALSE(tire->ActiveSelf());
}

TEST_F(ServiceInstaller, SwitchedOffPartsAndRimsGiveTheBareCar) {
    config._enableBodyParts = false;
    config._enableRims = false;
    // An empty record would normally bring the stock parts of car 0, so their absence is due to
    // the two switches alone.
    PlayerBehaviour* car = Assemble({});
    ASSERT_NE(car, nullptr);
    EXPECT_EQ(Count(car->SpoilerStand.Get(), "TestCar0_Spoiler"), 0);
    EXPECT_TRUE(car->GetSceneObject().GetComponentsInChildren<RimsController>(true).empty());
}

} // namespace
