// The part stands, the rims stand and the vinyl stand on a car shown by the garage stand: what
// they show at start, preview against confirm, the exhaust following the rear bumper, stale saves,
// and loads that are superseded or outlive the car.
#include <gtest/gtest.h>

#include <vector>

#include "core/data/CarSaveModel.h"
#include "engine/content/ContentFault.h"
#include "engine/io/Preferences.h"
#include "garage/ExhaustFlameEffect.h"
#include "garage/ExhaustStand.h"
#include "garage/FrontBumperStand.h"
#include "garage/FrontFenderStand.h"
#include "garage/RearBumperStand.h"
#include "garage/RimsController.h"
#include "garage/RimsStand.h"
#include "garage/SpoilerStand.h"
#include "garage/VinylStand.h"
#include "core/data/Decal.h"
#include "tests/garage/GarageFixture.h"

namespace {

using GarageTesting::Garage;

// Setup stops after loading the record. Each test makes the stand itself, because saved variants
// have to be changed before the car lands to count as its starting state.
class Stands : public Garage {
protected:
    void SetUp() override { LoadRecord({0, 1}); }
    // Dereferences the current car without a check, so it may be called only once a car has
    // landed. The result changes with each switch; do not keep the reference across one.
    PlayerBehaviour& Car() { return *stand->CurrentCar(); }
    static std::string Shown(Client::BodyPartStand& s) {
        Engine::SceneObject* part = s.CurrentPart();
        return part ? part->Name() : "none";
    }
};

TEST_F(Stands, StartShowsTheSavedVariantsAndRaisesTheirIndexTwice) {
    Saved(0)->LastActiveSpoiler = 2;
    std::vector<int> raised;
    // Left unsettled so that the listener below is attached before the car arrives. The spoiler
    // stand belongs to the car, so its own listener can only be added from inside the
    // announcement.
    MakeStand(false);
    // The car's stands start right after the stand announces the car.
    stand->CarStandChanged.AddListener([this, &raised](int) {
        Car().SpoilerStand->BodyPartStandChanged.AddListener([&raised](int i) { raised.push_back(i); });
    });
    Frames(3);
    // The saved index is raised twice during a single start, so listeners have to cope with a
    // repeated value.
    EXPECT_EQ(raised, (std::vector<int>{2, 2}));
    EXPECT_EQ(Shown(*Car().SpoilerStand), "TestCar0_Spoiler_2(Clone)");
    EXPECT_EQ(Shown(*Car().FrontBumperStand), "TestCar0_FrontBumper_0(Clone)");
    EXPECT_EQ(Car().SpoilerStand->BodyParts().size(), 3u);
    // A type the car's catalogue lacks shows nothing.
    EXPECT_EQ(Shown(*Car().FrontFenderStand), "none");
    EXPECT_TRUE(Car().FrontFenderStand->BodyParts().empty());
}

TEST_F(Stands, PreviewChangesNothingSavedUntilConfirmed) {
    MakeStand();
    Client::SpoilerStand& spoiler = *Car().SpoilerStand;
    spoiler.SelectSpoilerByIndex(1);
    Frames(1);
    EXPECT_EQ(Shown(spoiler), "TestCar0_Spoiler_1(Clone)");
    // The new part is on the car, but the session keeps the saved index until the choice is
    // confirmed.
    EXPECT_EQ(session->SelectedSpoilerIndex(), 0);
    spoiler.SelectSpoilerByIndex(9); // out of range: nothing
    EXPECT_EQ(spoiler.GetActiveIndex(), 1);
    spoiler.ReturnToCurrentSpoiler();
    Frames(1);
    EXPECT_EQ(Shown(spoiler), "TestCar0_Spoiler_0(Clone)");
    spoiler.SelectSpoilerByIndex(2);
    // No frame runs between the preview and the confirmation, so the chosen index counts from the
    // moment of selection. Confirming writes it to the session and to the car's own record.
    spoiler.SelectSpoiler();
    EXPECT_EQ(session->SelectedSpoilerIndex(), 2);
    EXPECT_EQ(Saved(0)->LastActiveSpoiler, 2);
}

TEST_F(Stands, StyleBeyondAStandsVariantsShowsItsSavedOne) {
    MakeStand();
    // Each stand has three variants, 0 to 2. Style 2 exists and is shown, while style 5 does not,
    // so the front bumper shows its saved variant 0.
    Car().SpoilerStand->SelectSpoilerByType(2);
    Car().FrontBumperStand->SelectFrontBumperByType(5);
    Frames(1);
    EXPECT_EQ(Shown(*Car().SpoilerStand), "TestCar0_Spoiler_2(Clone)");
    EXPECT_EQ(Shown(*Car().FrontBumperStand), "TestCar0_FrontBumper_0(Clone)");
}

TEST_F(Stands, StaleSavedIndexFallsBackToTheFirstVariant) {
    // One index lies above the range and one below it, and both must lead to variant 0. Without
    // the fallback an old save could leave the car without the part.
    Saved(0)->LastActiveSpoiler = 17;
    Saved(0)->LastActiveRearBumper = -3;
    MakeStand();
    EXPECT_EQ(Shown(*Car().SpoilerStand), "TestCar0_Spoiler_0(Clone)");
    EXPECT_EQ(Shown(*Car().RearBumperStand), "TestCar0_RearBumper_0(Clone)");
    EXPECT_EQ(Car().SpoilerStand->GetActiveIndex(), 0);
}

TEST_F(Stands, ExhaustFollowsTheRearBumpersPoints) {
    MakeStand();
    Client::ExhaustStand& exhaust = *Car().ExhaustStand;
    Client::RearBumperStand& bumper = *Car().RearBumperStand;
    ASSERT_NE(exhaust.CurrentPart(), nullptr);
    // The stock bumper has one point: one pipe.
    ASSERT_EQ(bumper.GetExhaustPoint().size(), 1u);
    EXPECT_EQ(exhaust.SecondExhaust(), nullptr);
    EXPECT_NEAR((exhaust.CurrentPart()->GetTransform().Position() - bumper.GetExhaustPoint()[0]->Position()).Magnitude(), 0.0f, 1e-4f);
    // A two-point bumper: the exhaust at the first, a copy at the second.
    bumper.SelectRearBumperByIndex(1);
    // The points are fetched again because they belong to the bumper that has just been fitted;
    // those of the previous one went with it.
    const auto points = bumper.GetExhaustPoint();
    ASSERT_EQ(points.size(), 2u);
    ASSERT_NE(exhaust.SecondExhaust(), nullptr);
    EXPECT_NEAR((exhaust.CurrentPart()->GetTransform().Position() - points[0]->Position()).Magnitude(), 0.0f, 1e-4f);
    EXPECT_NEAR((exhaust.SecondExhaust()->GetTransform().Position() - points[1]->Position()).Magnitude(), 0.0f, 1e-4f);
    // Back to one point: the second pipe goes.
    bumper.SelectRearBumperByIndex(0);
    EXPECT_EQ(exhaust.SecondExhaust(), nullptr);
}

TEST_F(Stands, ExhaustFlamesAreHiddenAfterStart) {
    MakeStand();
    auto& flames = Car().ExhaustStand->ExhaustFlameEffects();
    // An empty list would let the loop below pass without checking anything.
    ASSERT_FALSE(flames.empty());
    for (auto& flame : flames) EXPECT_FALSE(flame->_flameEffect->ActiveSelf());
}

TEST_F(Stands, RimsStandShowsTheInstalledRimWithItsTyres) {
    // The rim is stored once for the garage, unlike the spoiler and bumpers, which are stored per
    // car. It is set before the stand is made so that it counts as the installed rim.
    record.Garage.LastActiveRim = 136;
    MakeStand();
    // The rims are loaded after the car itself has landed, so they need frames beyond those that
    // settle the stand.
    Frames(10);
    Client::RimsStand& rims = *Car().RimsStand;
    const auto loaded = rims.LoadedRims(136);
    ASSERT_EQ(loaded.size(), 4u);
    for (RimsController* rim : loaded) {
        EXPECT_TRUE(rim->IsRimsShow);
        EXPECT_EQ(rim->RimsType, RimsType::Middle);
        EXPECT_EQ(rim->Id, 136);
    }
    // Rim 136 is a middle sized one, so the middle tyres must be on and the small ones off; both
    // showing would overlap on the wheel.
    for (auto& tire : rims.MiddleTires) EXPECT_TRUE(tire->ActiveSelf());
    for (auto& tire : rims.SmallTires) EXPECT_FALSE(tire->ActiveSelf());
}

TEST_F(Stands, SupersededRimLoadsDoNotStayOnTheCar) {
    MakeStand();
    Frames(10);
    Client::RimsStand& rims = *Car().RimsStand;
    // Everything tracked except the four stock rims. After the change the total must be this plus
    // four, so a superseded rim that was not given back shows up as a surplus.
    const std::size_t baseline = content.TrackedInstanceCount() - rims.LoadedRims(0).size();
    // Rim 1 takes 8 frames and is replaced after 2, so its instances are still on their way when
    // 136 is chosen. The 40 frames that follow give them time to arrive and be released.
    content.SetFault("TestRims_1", Engine::ContentFault::SlowFrames(8));
    rims.SelectRimByIndex(1);
    Frames(2);
    rims.SelectRimByIndex(136);
    Frames(40);
    EXPECT_TRUE(rims.LoadedRims(1).empty());
    EXPECT_EQ(rims.LoadedRims(136).size(), 4u);
    EXPECT_EQ(Car().GetSceneObject().GetComponentsInChildren<RimsController>().size(), 4u);
    EXPECT_EQ(content.TrackedInstanceCount(), baseline + 4);
    // Choosing rims by index was only a preview, so this goes back to the installed rim 0.
    rims.ReturnToCurrentRim();
    Frames(10);
    EXPECT_EQ(rims.LoadedRims(0).size(), 4u);
    EXPECT_TRUE(ctx.Log().Contains("ReturnToCurrentRim: 0"));
}

TEST_F(Stands, RimLoadsFinishingAfterTheCarWentAreReleased) {
    MakeStand();
    Frames(10);
    content.SetFault("TestRims_1", Engine::ContentFault::SlowFrames(8));
    Car().RimsStand->SelectRimByIndex(1);
    // One frame starts the rim loads without letting them finish, so car 0 is removed while its
    // rims are still coming.
    Frames(1);
    stand->SelectCarByIndex(1);
    Frames(40);
    EXPECT_EQ(CarsUnderStand(), 1);
    EXPECT_EQ(stand->CurrentCar()->CarIndex, 1);
    int rimsInWorld = 0;
    // Searches the whole world rather than the new car, because a rim whose car has gone could be
    // left anywhere in the scene. The comparison adds 1 for a match and 0 otherwise.
    for (RimsController* rim : ctx.GetWorld().FindAllInScene<RimsController>()) rimsInWorld += rim->Id == 1;
    EXPECT_EQ(rimsInWorld, 0);
}

class VinylStands : public Stands {
protected:
    // The vinyl catalogue comes with the car, before its stands start.
    void MakeStandWithVinyls() {
        MakeStand(false);
        // The listener runs for each car that is announced, so a car that replaces the first also
        // gets a catalogue. The two items make 0 and 1 the valid vinyl ids.
        stand->CarStandChanged.AddListener([this](int) {
            std::vector<VinylItem> items(2);
            items[0].VinylImage = "a";
            items[1].VinylImage = "b";
            Vinyl().SetVinylItems(std::move(items));
        });
    }
    // Ids alternate 0, 1, 0 and so on, and the x position grows by 0.1 per record, so a test can
    // tell the layers' order from either. The record at badAt gets id 99, which is outside the two
    // item catalogue; the default of -1 matches no record.
    void SaveDecals(int count, int badAt = -1) {
        std::vector<Decal> decals;
        for (int i = 0; i < count; ++i) {
            Decal d;
            d.id = i == badAt ? 99 : i % 2;
            d.position = {0.1f * static_cast<float>(i), 0.0f, 0.0f};
            decals.push_back(d);
        }
        session->SaveDecals(decals, 0);
    }
    Client::VinylStand& Vinyl() { return *Car().VinylStand; }
};

TEST_F(VinylStands, RecreatesTheSavedLayersInOrderAndStopsWithTheCar) {
    SaveDecals(3);
    MakeStandWithVinyls();
    ctx.Loop().RunFor(0.2, 0.01);
    ASSERT_EQ(Vinyl().VinylLayers.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(Vinyl().VinylLayers[i]->IsBought);
        EXPECT_EQ(Vinyl().VinylLayers[i]->Id, i % 2);
        EXPECT_NEAR(Vinyl().VinylLayers[i]->GetTransform().LocalPosition().x, 0.1f * i, 1e-5f);
    }
    // A switch while layers are being re-created: the old car's routine must stop.
    SaveDecals(50);
    stand->SelectCar();
    Frames(3);
    // Guards the test itself: if all 50 layers were already rebuilt, the switch below would not
    // interrupt anything.
    ASSERT_LT(Vinyl().VinylLayers.size(), 50u);
    stand->SelectCarByIndex(1);
    ctx.Loop().RunFor(1.0, 0.01);
    EXPECT_EQ(CarsUnderStand(), 1);
}

TEST_F(VinylStands, PreviewRangeAndBadRecords) {
    // The saved ids are 0, 99, 0. Skipping the middle one leaves two layers, and the second comes
    // from the third record, hence id 0 at index 1.
    SaveDecals(3, 1);
    MakeStandWithVinyls();
    ctx.Loop().RunFor(0.2, 0.01);
    // The record outside the catalogue is skipped, the ones after it are rebuilt.
    ASSERT_EQ(Vinyl().VinylLayers.size(), 2u);
    EXPECT_EQ(Vinyl().VinylLayers[1]->Id, 0);
    EXPECT_TRUE(ctx.Log().Has(Engine::LogType::Error, "[VinylStand] Saved decal 99 is not in this car's vinyl catalogue; skipped"));
    Vinyl().SelectVinylByIndex(5);
    EXPECT_TRUE(ctx.Log().Has(Engine::LogType::Error, "Index out of range"));
    std::vector<int> changed;
    Vinyl().VinylStandChanged.AddListener([&changed](int i) { changed.push_back(i); });
    Vinyl().SelectVinylByIndex(1);
    // The reference reads as empty once its object is destroyed, so it can show that the first
    // preview is gone. Choosing the same index again raises the event again and builds a new
    // object instead of keeping the old one.
    Engine::Ref<Engine::SceneObject> first(&Vinyl().CurrentVinyl()->GetSceneObject());
    Vinyl().SelectVinylByIndex(1);
    // Gives the destruction of the replaced preview a frame to take effect before the reference is
    // tested.
    Frames(1);
    EXPECT_EQ(changed, (std::vector<int>{1, 1}));
    EXPECT_NE(&Vinyl().CurrentVinyl()->GetSceneObject(), first.Get());
    EXPECT_FALSE(first) << "the unplaced preview goes";
    Vinyl().DespawnPreviousVinyls();
    EXPECT_TRUE(Vinyl().VinylLayers.empty());
}

TEST_F(VinylStands, ApplyingLayersStampsEachAndStopsWhenTheCarGoes) {
    MakeStandWithVinyls();
    Frames(2);
    // No decals were saved in this test, so these three layers, with ids 0, 1 and 0, are the
    // complete list.
    for (int i = 0; i < 3; ++i) Vinyl().VinylLayers.emplace_back(Vinyl().CreateLayer(i % 2));
    // The task is kept so that the test can still ask whether it ended after the car it worked on
    // has gone.
    auto task = Car().ApplyDecalVinyls();
    Frames(150);
    // Looks up the layers through the current car, so the count has to be taken before the switch;
    // afterwards it would describe car 1.
    auto stamped = [this] {
        int n = 0;
        for (auto* layer : Vinyl().Layers()) n += layer->IsApplied;
        return n;
    };
    EXPECT_EQ(stamped(), 1);
    EXPECT_TRUE(ctx.Log().Has(Engine::LogType::Info, "Applied decals"));
    stand->SelectCarByIndex(1); // the car goes before the other two are stamped
    Frames(400);
    // The task must end by itself once its car is gone, rather than wait forever on layers that no
    // longer exist.
    EXPECT_TRUE(task.IsCompleted());
}

} // namespace
