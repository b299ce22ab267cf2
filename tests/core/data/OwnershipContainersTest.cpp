/*
 * Exercises the two containers that record owned cars, rims, vinyls and body parts. Both work
 * directly on one shared SaveUserData and call a writer callback after a change, which the
 * recorder counts. Each container has its own CurrentCarIndex, so a test that uses both has to set
 * it on each. Adding something already owned does not write again, except for part kinds that have
 * no ownership list.
 */
#include "core/data/SavedBodyPartContainer.h"
#include "core/data/SavedCarContainer.h"

#include <gtest/gtest.h>

using Client::BodyPartsType;

namespace {

// Counts the writes of the local save and keeps the last record written.
struct RecordingWriter {
    int writes = 0;
    Server::SaveUserData last;
    SaveWriter Writer() {
        // The lambda holds a pointer to this recorder, so the recorder must stay in place for as
        // long as a container can call it.
        return [this](const Server::SaveUserData& data) {
            ++writes;
            last = data;
        };
    }
};

// Members are built in declaration order: data and recorder come first because the containers take
// them in their initializers.
struct Containers : ::testing::Test {
    Server::SaveUserData data;
    RecordingWriter recorder;
    SavedCarContainer cars{data, recorder.Writer()};
    SavedBodyPartContainer parts{data, recorder.Writer()};
};

} // namespace

TEST_F(Containers, AddCarWritesOncePerNewCar) {
    cars.AddCar(4);
    cars.AddCar(4);
    EXPECT_EQ(recorder.writes, 1);
    ASSERT_EQ(data.Garage.Cars.size(), 1u);
    // The whole record is compared, so a new car must differ from a default one in its index
    // alone.
    EXPECT_EQ(data.Garage.Cars[0], [] {
        Client::CarSaveModel car;
        car.CarIndex = 4;
        return car;
    }());
    EXPECT_EQ(recorder.last, data);
    // Same address, so callers see the live list in the save and not a copy.
    EXPECT_EQ(&cars.Cars(), &data.Garage.Cars);
}

TEST_F(Containers, RemoveCarWritesOnlyWhenOwned) {
    cars.AddCar(1);
    cars.RemoveCar(2);
    EXPECT_EQ(recorder.writes, 1);
    cars.RemoveCar(1);
    EXPECT_EQ(recorder.writes, 2);
    EXPECT_FALSE(cars.ContainsCar(1));
}

TEST_F(Containers, RimsAndVinylsCountForEveryCar) {
    cars.AddCar(1);
    cars.AddCar(2);
    cars.CurrentCarIndex = 1;
    cars.AddRimsForCurrentCar(5);
    cars.AddVinyls(7);
    cars.AddRimsForCurrentCar(5);
    // Two cars, one rim and one vinyl make four writes; the repeated rim adds none.
    EXPECT_EQ(recorder.writes, 4);
    cars.CurrentCarIndex = 2;
    // Rim 5 was recorded on car 1, yet it counts as owned while car 2 is current, whose own list
    // stays empty.
    EXPECT_TRUE(cars.IsRimsContains(5));
    EXPECT_TRUE(cars.IsVinylsContains(7));
    EXPECT_FALSE(cars.IsRimsContains(7));
    EXPECT_EQ(data.Garage.Cars[0].RimIndexes, std::vector<int>{5});
    EXPECT_TRUE(data.Garage.Cars[1].RimIndexes.empty());
}

TEST_F(Containers, NothingIsRecordedWithoutACurrentCar) {
    cars.AddCar(1);
    // No owned car has index 9, so the adds below find no record to change and skip the write.
    cars.CurrentCarIndex = 9;
    parts.CurrentCarIndex = 9;
    cars.AddRimsForCurrentCar(3);
    cars.AddVinyls(3);
    parts.AddBodyPart(BodyPartsType::Hood, 2);
    EXPECT_EQ(recorder.writes, 1);
    EXPECT_EQ(cars.GetCurrentCar(), nullptr);
    EXPECT_FALSE(parts.ContainsBodyPart(BodyPartsType::Hood, 2));
}

TEST_F(Containers, BodyPartsBelongToOneCar) {
    cars.AddCar(1);
    cars.AddCar(2);
    parts.CurrentCarIndex = 1;
    parts.AddBodyPart(BodyPartsType::Spoiler, 3);
    parts.AddBodyPart(BodyPartsType::Spoiler, 3);
    // Two cars plus one spoiler; the second identical AddBodyPart does not write.
    EXPECT_EQ(recorder.writes, 3);
    EXPECT_TRUE(parts.ContainsBodyPart(BodyPartsType::Spoiler, 3));
    EXPECT_EQ(data.Garage.Cars[0].BodyParts.SpoilerIndex, std::vector<int>{3});
    parts.CurrentCarIndex = 2;
    EXPECT_FALSE(parts.ContainsBodyPart(BodyPartsType::Spoiler, 3));
}

TEST_F(Containers, PaintOnlyKindsRecordNothingButStillWrite) {
    cars.AddCar(1);
    parts.CurrentCarIndex = 1;
    const Client::CarSaveModel before = data.Garage.Cars[0];
    for (BodyPartsType type : {BodyPartsType::Body, BodyPartsType::Door, BodyPartsType::Roof}) {
        parts.AddBodyPart(type, 0);
        EXPECT_FALSE(parts.ContainsBodyPart(type, 0));
    }
    // One write for the car and one for each of the three kinds, although the car record stays
    // unchanged.
    EXPECT_EQ(recorder.writes, 4);
    EXPECT_EQ(data.Garage.Cars[0], before);
}

TEST(SavedBodyPartContainer, EachOwnedKindHasItsOwnList) {
    Client::BodyPartSaveModel parts;
    std::vector<int> scratch;
    std::vector<const std::vector<int>*> seen;
    // Kinds 0 to 12 must each map to a distinct list; two kinds sharing one would mix up their
    // ownership.
    for (int i = 0; i <= 12; ++i) {
        auto& list = SavedBodyPartContainer::GetPartIndexList(parts, static_cast<BodyPartsType>(i), scratch);
        EXPECT_NE(&list, &scratch);
        for (const auto* other : seen) {
            EXPECT_NE(other, &list);
        }
        seen.push_back(&list);
    }
    EXPECT_EQ(&SavedBodyPartContainer::GetPartIndexList(parts, BodyPartsType::Hood, scratch), &parts.HoodIndex);
    // A kind without a list of its own gets the caller's scratch vector, so what is added there
    // does not reach the save.
    EXPECT_EQ(&SavedBodyPartContainer::GetPartIndexList(parts, BodyPartsType::Roof, scratch), &scratch);
}

TEST(SavedCarContainer, WorksWithoutAWriter) {
    Server::SaveUserData data;
    // An empty writer is allowed: the change is made in the data and the write is skipped.
    SavedCarContainer cars(data, {});
    cars.AddCar(0);
    EXPECT_TRUE(cars.ContainsCar(0));
}
