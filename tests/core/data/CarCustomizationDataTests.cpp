// The car record's array form: the fixed field order, the round trip, and what a peer's data may hold.
#include <gtest/gtest.h>

#include <stdexcept>

#include "core/data/CarCustomizationData.h"

namespace {

using Client::CarCustomizationData;
using Platform::NetArgs;

// The non-zero values differ from each other, so a field written to the wrong slot shows up.
TEST(CarCustomizationDataTest, ArrayFormKeepsTheFieldOrderAndRoundTrips) {
    CarCustomizationData record;
    EXPECT_EQ(CarCustomizationData{}, record); // a new record is all zeros
    for (int i = 0; i < CarCustomizationData::kFieldCount; ++i) EXPECT_EQ(0, record.Field(i));
    record.CarIndex = 3;
    record.RimsIndex = -2; // negative values survive
    record.ExhaustIndex = 4;
    record.MirrorIndex = 7;
    record.SpoilerIndex = -1;
    record.TrunkIndex = 13;
    const NetArgs array = record.ToArray();
    ASSERT_EQ(14u, array.size());
    // Spelled out by hand because the round trip alone would still pass if ToArray and FromArray
    // swapped the same two fields. The mirror, for example, must sit at position 7 and the spoiler
    // at 12.
    const int expected[14] = {3, -2, 4, 0, 0, 0, 0, 7, 0, 0, 0, 0, -1, 13};
    for (int i = 0; i < 14; ++i) EXPECT_EQ(expected[i], std::get<int>(array[static_cast<std::size_t>(i)])) << i;
    EXPECT_EQ(record, CarCustomizationData::FromArray(array));
}

// Values after the fourteenth are ignored rather than refused, so a caller can append its own data
// to the record.
TEST(CarCustomizationDataTest, FifteenValuesReadTheFirstFourteen) {
    CarCustomizationData record;
    record.HoodIndex = 2;
    NetArgs data = record.ToArray();
    data.emplace_back(5); // the grid slot, for the caller
    EXPECT_EQ(record, CarCustomizationData::FromArray(data));
}

TEST(CarCustomizationDataTest, ShortOrNonIntegerDataIsRefusedWithoutGuessing) {
    NetArgs withText = CarCustomizationData{}.ToArray();
    withText[6] = std::string("hood");
    NetArgs withFloat = CarCustomizationData{}.ToArray();
    withFloat[0] = 1.5f;
    // Positions in the messages count from 0 and the rejected value is quoted. NetArgs(13, 0)
    // needs its round brackets: it makes thirteen zeros, where braces would make two values.
    const struct {
        const char* name;
        NetArgs data;
        const char* error;
    } cases[] = {
        {"empty", {}, "expected 14 values, got 0"},
        {"thirteen", NetArgs(13, 0), "expected 14 values, got 13"},
        {"text", withText, "value 6 is not an integer: hood"},
        {"float", withFloat, "value 0 is not an integer: 1.5"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::string error;
        EXPECT_FALSE(CarCustomizationData::TryFromArray(c.data, &error).has_value());
        EXPECT_EQ(c.error, error);
        // Both forms refuse the same data: TryFromArray returns empty and fills in the error,
        // while FromArray throws, so callers handling a peer's data must choose one way of dealing
        // with it.
        EXPECT_THROW(CarCustomizationData::FromArray(c.data), std::invalid_argument);
    }
}

} // namespace
