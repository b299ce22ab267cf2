/*
 * Covers the JSON form of the full user record, from key names and order to how damaged or older
 * text is read. ToJson builds the tree, Write turns it into indented text, and TryRead fills an
 * existing user from text. Reading is tolerant inside the record: a missing member keeps its
 * default, and one of the wrong kind is skipped, usually with a warning. It returns false when the
 * text as a whole is not a JSON object. The order checks depend on ordered_json, since plain
 * nlohmann::json would sort the keys.
 */
#include "core/data/SaveRecordsJson.h"
#include "core/data/User.h"
#include "engine/log/Debug.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

using Client::BodyPartsType;
using Json = nlohmann::ordered_json;

namespace {

// Returns the keys in stored order, so comparing the result with a list checks order as well as
// presence.
std::vector<std::string> Keys(const Json& object) {
    std::vector<std::string> keys;
    for (const auto& [key, value] : object.items()) {
        keys.push_back(key);
    }
    return keys;
}

// Fills at least one entry in most branches of the record, including non-ASCII text, missing
// values and maps inserted out of numeric order, so that a round trip has something to lose.
Server::User SampleUser() {
    Server::User user;
    user.UserId = "uid-1";
    user.ShortUserId = "0a1b2c3d";
    user.PlayerName = "Вантор ✅";
    Server::SaveUserData& save = user.SaveData;
    save.Currency.Coins = 4200;
    save.DevMode = true;
    save.LastLoginTimestamp = 1767000000LL;
    Client::CarSaveModel car;
    car.CarIndex = 3;
    car.RimIndexes = {1, 4};
    car.BodyParts.HoodIndex = {2};
    car.LastActiveHood = 2;
    car.Tuning.Turbo = 5;
    save.Garage.Cars.push_back(car);
    save.Garage.LastActiveCar = 3;
    save.Garage.OptimizedPaint.CarColors.Set(12, "1,0,0");
    save.Garage.OptimizedPaint.CarPartColors[3][BodyPartsType::Roof] = "0,0,1";
    save.Garage.OptimizedPaint.CarPartMaterials[3][BodyPartsType::Hood] = "Matte";
    save.Garage.CarColors.Set(3, "0,1,0");
    save.Garage.CarColors.Set(0, std::nullopt);
    save.Garage.CarPartColors[1][BodyPartsType::Door] = "1,1,0";
    // Added as 7 then 2, so a writer that sorted the ids would be noticed.
    save.ReputationAward.ClaimedReputationRewardIds.Add(7);
    save.ReputationAward.ClaimedReputationRewardIds.Add(2);
    user.Friends.Friends = {std::string("f1"), std::nullopt};
    return user;
}

} // namespace

TEST(SaveRecordsJson, NewUserWritesEveryKeyInFieldOrder) {
    const Json json = SaveRecordsJson::ToJson(Server::User{});
    EXPECT_EQ(Keys(json), (std::vector<std::string>{"UserId", "ShortUserId", "PlayerName", "Gender", "SaveData", "Friends"}));
    // An unset optional is written as null and its key is kept.
    EXPECT_TRUE(json["Gender"].is_null());
    EXPECT_EQ(json["Friends"], Json::parse(R"({"Friends":[""]})"));
    const Json& save = json["SaveData"];
    EXPECT_EQ(Keys(save), (std::vector<std::string>{"Currency", "Garage", "ReputationAward", "DevMode", "LastLoginTimestamp"}));
    // Objects of ordered_json compare member by member in sequence, so this checks key order along
    // with the starting amounts.
    EXPECT_EQ(save["Currency"], Json::parse(R"({"Gems":10,"Coins":1000,"Fuels":0,"Reputations":50})"));
    EXPECT_EQ(Keys(save["Garage"]), (std::vector<std::string>{"Cars", "LastActiveCar", "LastActiveRim", "SelectedCarIndex",
                                                               "SelectedCarStyleIndex", "OptimizedPaint", "CarColors",
                                                               "CarPartColors", "CarPartMaterials"}));
    EXPECT_EQ(Keys(save["Garage"]["OptimizedPaint"]),
              (std::vector<std::string>{"carColors", "carPartColors", "carPartMaterials"}));
}

TEST(SaveRecordsJson, WritesIndentedWithMapsKeyedByIndexAndPartName) {
    const std::string text = SaveRecordsJson::Write(SampleUser());
    EXPECT_NE(text.find("\n  \"UserId\": \"uid-1\""), std::string::npos) << text;
    EXPECT_NE(text.find("\"PlayerName\": \"Вантор ✅\""), std::string::npos);
    const Json json = Json::parse(text);
    const Json& garage = json["SaveData"]["Garage"];
    EXPECT_EQ(garage["OptimizedPaint"]["carColors"], Json::parse(R"({"12":"1,0,0"})"));
    EXPECT_EQ(garage["OptimizedPaint"]["carPartColors"], Json::parse(R"({"3":{"Roof":"0,0,1"}})"));
    // Car 3 was set before car 0, and the text keeps that insertion order.
    EXPECT_EQ(Keys(garage["CarColors"]), (std::vector<std::string>{"3", "0"}));
    EXPECT_TRUE(garage["CarColors"]["0"].is_null());
    EXPECT_EQ(garage["CarPartColors"], Json::parse(R"({"1":{"Door":"1,1,0"}})"));
    EXPECT_EQ(json["SaveData"]["ReputationAward"]["ClaimedReputationRewardIds"], Json::parse("[7,2]"));
    EXPECT_EQ(json["SaveData"]["LastLoginTimestamp"], 1767000000LL);
    EXPECT_EQ(garage["Cars"][0]["Tuning"]["Turbo"], 5);
    EXPECT_EQ(garage["Cars"][0]["BodyParts"]["HoodIndex"], Json::parse("[2]"));
}

TEST(SaveRecordsJson, ReadsBackWhatItWrote) {
    Server::User written = SampleUser();
    Server::User read;
    ASSERT_TRUE(SaveRecordsJson::TryRead(SaveRecordsJson::Write(written), read));
    // The stored friend list replaces the default one; no empty id is added in front.
    // A null text in a superseded map reads back as the empty text.
    written.SaveData.Garage.CarColors.Set(0, std::string());
    EXPECT_EQ(read, written);
}

TEST(SaveRecordsJson, MissingKeysKeepTheirDefaults) {
    Server::User user;
    ASSERT_TRUE(SaveRecordsJson::TryRead(R"({"PlayerName":"p","SaveData":{"Garage":{"LastActiveRim":4}}})", user));
    EXPECT_EQ(user.PlayerName, std::optional<std::string>("p"));
    EXPECT_EQ(user.SaveData.Currency, Server::CurrencyData{});
    EXPECT_EQ(user.SaveData.Garage.LastActiveRim, 4);
    // With no "Friends" key in the text, the default list with its one empty id remains.
    EXPECT_EQ(user.Friends.Friends.size(), 1u);
}

TEST(SaveRecordsJson, SupersededMapsAcceptArraysAndObjects) {
    Server::User user;
    // In the array shape the position is the car index; in the object shape the key is. Part keys
    // may be names or numbers: "14" is read as Door, while the unknown "Wings" is dropped.
    ASSERT_TRUE(SaveRecordsJson::TryRead(R"({"SaveData":{"Garage":{
        "CarColors":["red",null,"blue"],
        "CarPartColors":[null,{"Hood":"a","Wings":"b","14":"d"},5],
        "CarPartMaterials":{"1":{"Roof":"Matte"},"x":{"Hood":"c"}," 2 ":null}}}})",
                                         user));
    const auto& g = user.SaveData.Garage;
    EXPECT_EQ(g.CarColors, (Client::ColorTextMap{{0, "red"}, {1, ""}, {2, "blue"}}));
    // Null at position 0 gives car 0 an empty map, but the number 5 at position 2 creates no
    // entry.
    ASSERT_EQ(g.CarPartColors.Size(), 2u);
    EXPECT_TRUE(g.CarPartColors.Find(0)->Empty());
    EXPECT_EQ(*g.CarPartColors.Find(1), (Client::PartTextMap{{BodyPartsType::Hood, "a"}, {BodyPartsType::Door, "d"}}));
    EXPECT_FALSE(g.CarPartColors.Contains(2));
    // Cars 1 and 2 remain: " 2 " is read despite its spaces, and "x" is no index, so its entry is
    // dropped.
    EXPECT_EQ(g.CarPartMaterials.Size(), 2u);
    EXPECT_TRUE(g.CarPartMaterials.Find(2)->Empty());

    Server::User nulls;
    // Neither null nor a bare number is an accepted shape, yet the read succeeds and leaves the
    // maps empty.
    ASSERT_TRUE(SaveRecordsJson::TryRead(R"({"SaveData":{"Garage":{"CarColors":null,"CarPartColors":7}}})", nulls));
    EXPECT_TRUE(nulls.SaveData.Garage.CarColors.Empty());
    EXPECT_TRUE(nulls.SaveData.Garage.CarPartColors.Empty());
}

TEST(SaveRecordsJson, BadValuesAreSkippedWithAWarning) {
    Engine::CapturingLogSink log;
    Server::User user;
    ASSERT_TRUE(SaveRecordsJson::TryRead(
        R"({"SaveData":{"Currency":{"Coins":"lots","Gems":3.0},"DevMode":1,
            "Garage":{"Cars":[{"CarIndex":2,"RimIndexes":[1,"x",3]},5]}}})",
        user));
    EXPECT_EQ(user.SaveData.Currency.Coins, 1000);
    // 3.0 is accepted for an integer field because it has no fractional part.
    EXPECT_EQ(user.SaveData.Currency.Gems, 3);
    EXPECT_FALSE(user.SaveData.DevMode);
    ASSERT_EQ(user.SaveData.Garage.Cars.size(), 1u);
    // A bad element is removed by itself: "x" goes while 1 and 3 close up around it.
    EXPECT_EQ(user.SaveData.Garage.Cars[0].RimIndexes, (std::vector<int>{1, 3}));
    // One warning each for "lots", the DevMode number, "x" in the rims and the 5 among the cars.
    EXPECT_EQ(log.Count(Engine::LogType::Warning), 4u);
}

TEST(SaveRecordsJson, TextThatIsNotAnObjectFails) {
    Server::User user;
    // Set beforehand to show that a failed read leaves the caller's record untouched.
    user.PlayerName = "kept";
    std::string error;
    EXPECT_FALSE(SaveRecordsJson::TryRead("{not json", user, &error));
    EXPECT_FALSE(error.empty());
    // This is valid JSON, but an array at the top level is refused just like broken text.
    EXPECT_FALSE(SaveRecordsJson::TryRead("[1,2]", user, &error));
    EXPECT_EQ(user.PlayerName, std::optional<std::string>("kept"));
}

TEST(SaveRecordsJson, CarRecordKeepsItsKeyOrderAndReadsEveryPartBack) {
    Client::CarSaveModel car;
    car.BodyParts.SpoilerIndex = {1};
    car.BodyParts.TrunkIndex = {13};
    car.LastActiveFrontBumper = 2;
    car.LastActiveTrunk = 14;
    car.Tuning.Engine = 3;
    car.Tuning.Nitro = 6;
    Server::User user;
    user.SaveData.Garage.Cars.push_back(car);
    const Json json = SaveRecordsJson::ToJson(user)["SaveData"]["Garage"]["Cars"][0];
    // The LastActive keys start with the front bumper while the BodyParts lists start with the
    // spoiler, so neither order can be derived from the other.
    EXPECT_EQ(Keys(json),
              (std::vector<std::string>{"CarIndex", "RimIndexes", "VinylIndexes", "BodyParts", "LastActiveFrontBumper",
                                        "LastActiveSpoiler", "LastActiveRearBumper", "LastActiveExhaust",
                                        "LastActiveFrontFender", "LastActiveFrontLights", "LastActiveHood",
                                        "LastActiveMirror", "LastActiveNumber", "LastActiveRearFender",
                                        "LastActiveRearLights", "LastActiveSideSkirt", "LastActiveTrunk", "Tuning"}));
    EXPECT_EQ(Keys(json["BodyParts"]),
              (std::vector<std::string>{"CarId", "SpoilerIndex", "FrontBumperIndex", "RearBumperIndex", "ExhaustIndex",
                                        "FrontFenderIndex", "FrontLightsIndex", "HoodIndex", "MirrorIndex",
                                        "NumberIndex", "RearFenderIndex", "RearLightsIndex", "SideSkirtIndex",
                                        "TrunkIndex"}));
    EXPECT_EQ(json["Tuning"],
              Json::parse(R"({"Engine":3,"Turbo":0,"Tires":0,"Transmission":0,"Suspension":0,"Nitro":6})"));

    Server::User read;
    ASSERT_TRUE(SaveRecordsJson::TryRead(SaveRecordsJson::Write(user), read));
    // Compares the complete car, so the many fields left at their defaults must survive as well as
    // the six set above.
    EXPECT_EQ(read.SaveData.Garage.Cars.at(0), car);
}

TEST(SaveRecordsJson, MembersOfTheWrongKindAreSkippedWithAWarning) {
    Engine::CapturingLogSink log;
    Server::User user;
    // Four members have the wrong kind, but the null OptimizedPaint is passed over without a
    // warning, which is why the count below is three.
    ASSERT_TRUE(SaveRecordsJson::TryRead(
        R"({"SaveData":{"Currency":[1],"Garage":{"Cars":{"0":{}},"OptimizedPaint":null}},"Friends":{"Friends":"f"}})",
        user));
    EXPECT_EQ(user.SaveData.Currency, Server::CurrencyData{});
    EXPECT_TRUE(user.SaveData.Garage.Cars.empty());
    // The rejected string does not clear the list, so its default empty id is still there.
    EXPECT_EQ(user.Friends.Friends.size(), 1u);
    EXPECT_TRUE(log.Has(Engine::LogType::Warning, "[SaveRecordsJson] \"Currency\": not an object; the default is kept."));
    EXPECT_TRUE(log.Has(Engine::LogType::Warning, "[SaveRecordsJson] \"Cars\": not an array; the default is kept."));
    EXPECT_TRUE(log.Has(Engine::LogType::Warning, "[SaveRecordsJson] \"Friends\": not an array; the default is kept."));
    EXPECT_EQ(log.Count(Engine::LogType::Warning), 3u);
}
