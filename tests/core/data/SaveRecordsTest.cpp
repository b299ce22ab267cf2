/*
 * Fixes the starting values of new save records, their deep equality, and the ordering rules of
 * the small map and set they store data in. Both containers enumerate in insertion order until
 * something is removed; the next new key then takes the freed place instead of going to the end.
 * Order is part of map equality, so two saves with the same entries in another order compare
 * unequal.
 */
#include "core/data/GarageCustomizationData.h"
#include "core/data/LevelSaveData.h"
#include "core/data/OrderedMap.h"
#include "core/data/OrderedSet.h"
#include "core/data/SaveUserData.h"
#include "core/data/User.h"

#include <gtest/gtest.h>

using namespace Server;

TEST(SaveRecords, NewSaveHoldsTheStartingState) {
    SaveUserData data;
    EXPECT_EQ(data.Currency.Coins, 1000);
    EXPECT_EQ(data.Currency.Gems, 10);
    EXPECT_EQ(data.Currency.Fuels, 0);
    EXPECT_EQ(data.Currency.Reputations, 50);
    EXPECT_TRUE(data.Garage.Cars.empty());
    EXPECT_TRUE(data.Garage.OptimizedPaint.CarColors.Empty());
    EXPECT_TRUE(data.Garage.OptimizedPaint.CarPartColors.Empty());
    // The default-materials step finds no cars in a new record.
    EXPECT_TRUE(data.Garage.OptimizedPaint.CarPartMaterials.Empty());
    EXPECT_TRUE(data.ReputationAward.ClaimedReputationRewardIds.Empty());
    EXPECT_FALSE(data.DevMode);
    EXPECT_EQ(data.LastLoginTimestamp, 0);
}

TEST(SaveRecords, NewUserHasOneEmptyFriendAndNoGender) {
    User user;
    EXPECT_FALSE(user.Gender.has_value());
    ASSERT_EQ(user.Friends.Friends.size(), 1u);
    // The one entry is a present but empty text, which is different from a missing id.
    EXPECT_EQ(user.Friends.Friends[0], std::optional<std::string>(""));
    EXPECT_EQ(user.SaveData, SaveUserData{});
}

TEST(SaveRecords, EqualityLooksAtEveryLevel) {
    SaveUserData a, b;
    EXPECT_EQ(a, b);
    Client::CarSaveModel car;
    car.CarIndex = 3;
    car.BodyParts.TrunkIndex = {1};
    a.Garage.Cars.push_back(car);
    b.Garage.Cars.push_back(car);
    EXPECT_EQ(a, b);
    // Changes one number three levels down, inside a car's tuning, to show that equality reaches
    // it.
    b.Garage.Cars[0].Tuning.Nitro = 1;
    EXPECT_NE(a, b);
    // Makes both equal again, so the next inequality can come from the paint entry alone.
    b = a;
    b.Garage.OptimizedPaint.CarPartColors[3][Client::BodyPartsType::Roof] = "1,0,0";
    EXPECT_NE(a, b);
}

TEST(OrderedMap, EnumeratesInInsertionOrderAndRefillsHoles) {
    OrderedMap<int, std::string> map;
    map.Set(3, "a");
    map.Set(0, "b");
    map.Set(7, "c");
    // The key exists, so its value changes in place and 0 stays second.
    map.Set(0, "B"); // replacing keeps the place
    std::vector<int> keys;
    for (const auto& [k, v] : map) {
        keys.push_back(k);
    }
    EXPECT_EQ(keys, (std::vector<int>{3, 0, 7}));
    EXPECT_EQ(*map.Find(0), "B");

    EXPECT_TRUE(map.Erase(3));
    EXPECT_FALSE(map.Erase(3));
    map.Set(9, "d"); // takes the hole of 3
    keys.clear();
    for (const auto& entry : map) {
        keys.push_back(entry.first);
    }
    EXPECT_EQ(keys, (std::vector<int>{9, 0, 7}));
    EXPECT_EQ(map.Size(), 3u);

    OrderedMap<int, std::string> other{{9, "d"}, {0, "B"}, {7, "c"}};
    // This map was filled without any removal, so equality depends on the visible sequence and not
    // on how it came about.
    EXPECT_EQ(map, other);
    OrderedMap<int, std::string> reordered{{0, "B"}, {9, "d"}, {7, "c"}};
    EXPECT_NE(map, reordered);
}

TEST(OrderedSet, KeepsOrderAndRejectsDuplicates) {
    OrderedSet<int> set;
    EXPECT_TRUE(set.Add(5));
    EXPECT_TRUE(set.Add(2));
    EXPECT_FALSE(set.Add(5));
    EXPECT_EQ(set.Items(), (std::vector<int>{5, 2}));
    EXPECT_TRUE(set.Remove(5));
    set.Add(8);
    // 8 takes the first slot, freed by 5, and so comes before the older 2.
    EXPECT_EQ(set.Items(), (std::vector<int>{8, 2}));
}

TEST(SaveRecords, LevelRecordsDefaultEmpty) {
    Client::LevelSaveData data;
    EXPECT_TRUE(data.LevelDatasByMode.Empty());
    EXPECT_EQ(data.GameMode, Client::GameMode::Circuit);
    Client::LevelData level;
    EXPECT_FALSE(level.LevelInformation.has_value());
    EXPECT_FALSE(level.GameScene.has_value());
}
