// The one-call JSON conversion takes every record of the backend copy, through the same writer
// and reader as the copy itself.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "core/data/SaveRecordsJson.h"
#include "core/data/User.h"
#include "core/utils/DebugExtensions.h"
#include "core/utils/JsonExtensions.h"
#include "engine/log/Debug.h"

using Client::BodyPartsType;
using HelvarExtensions::JsonExtensions;

namespace {

Server::User SampleUser() {
    Server::User user;
    user.UserId = "uid-7";
    user.ShortUserId = "00ff00ff";
    user.PlayerName = "Гонщик";
    Server::SaveUserData& save = user.SaveData;
    save.Currency = {5, 12345, 2, 80};
    save.DevMode = true;
    save.LastLoginTimestamp = 1767225600LL;
    Client::CarSaveModel car;
    car.CarIndex = 2;
    car.RimIndexes = {0, 136};
    car.VinylIndexes = {4};
    car.BodyParts.CarId = 9;
    car.BodyParts.SpoilerIndex = {1, 2};
    car.BodyParts.TrunkIndex = {3};
    car.LastActiveSpoiler = 2;
    car.LastActiveTrunk = 3;
    car.Tuning = {1, 2, 3, 4, 5, 6};
    save.Garage.Cars = {Client::CarSaveModel{}, car};
    save.Garage.LastActiveCar = 2;
    save.Garage.LastActiveRim = 136;
    save.Garage.SelectedCarIndex = 1;
    save.Garage.SelectedCarStyleIndex = 4;
    save.Garage.OptimizedPaint.CarColors.Set(7, "0.5,0,0");
    save.Garage.OptimizedPaint.CarColors.Set(1, std::nullopt);
    save.Garage.OptimizedPaint.CarPartColors[2][BodyPartsType::Spoiler] = "0,0,1";
    save.Garage.OptimizedPaint.CarPartMaterials[2][BodyPartsType::Hood] = "Carbon";
    save.Garage.CarColors.Set(5, "1,1,0");
    save.Garage.CarPartColors[0][BodyPartsType::Mirror] = "0,1,1";
    save.ReputationAward.ClaimedReputationRewardIds.Add(9);
    save.ReputationAward.ClaimedReputationRewardIds.Add(3);
    user.Friends.Friends = {std::string("friend-1"), std::nullopt, std::string("friend-2")};
    return user;
}

// Through the text and back, compact and indented, equal to what went in.
template <typename T>
void ExpectRoundTrip(const T& value, const char* what) {
    for (bool pretty : {false, true}) {
        const std::string text = JsonExtensions::ToJson(value, pretty);
        EXPECT_EQ(JsonExtensions::FromJson<T>(text), value) << what << (pretty ? " (indented)" : "") << "\n" << text;
    }
}

TEST(SaveRecordsJsonExtensions, EveryRecordOfTheCopyGoesThereAndBack) {
    Engine::CapturingLogSink log;
    const Server::User user = SampleUser();
    const Server::SaveUserData& save = user.SaveData;
    const Client::CarSaveModel& car = save.Garage.Cars[1];
    ExpectRoundTrip(user, "User");
    ExpectRoundTrip(save, "SaveUserData");
    ExpectRoundTrip(save.Currency, "CurrencyData");
    ExpectRoundTrip(save.Garage, "GarageCustomizationData");
    ExpectRoundTrip(save.Garage.OptimizedPaint, "OptimizedPaintData");
    ExpectRoundTrip(save.ReputationAward, "ReputationAwardData");
    ExpectRoundTrip(car, "CarSaveModel");
    ExpectRoundTrip(car.BodyParts, "BodyPartSaveModel");
    ExpectRoundTrip(car.Tuning, "TuningData");
    ExpectRoundTrip(user.Friends, "FriendList");
    ExpectRoundTrip(Server::User{}, "new User");
    EXPECT_EQ(log.Count(Engine::LogType::Warning), 0u);
}

TEST(SaveRecordsJsonExtensions, WritesWhatTheBackendCopyWrites) {
    const Server::User user = SampleUser();
    // The same converter: compact text of the copy's own JSON, field order and map shapes included.
    EXPECT_EQ(JsonExtensions::ToJson(user), SaveRecordsJson::ToJson(user).dump());
    EXPECT_EQ(JsonExtensions::ToJson(user.SaveData), SaveRecordsJson::ToJson(user.SaveData).dump());
    EXPECT_EQ(JsonExtensions::ToJson(user.SaveData.Garage.OptimizedPaint),
              R"({"carColors":{"7":"0.5,0,0","1":null},"carPartColors":{"2":{"Spoiler":"0,0,1"}},)"
              R"("carPartMaterials":{"2":{"Hood":"Carbon"}}})");
    EXPECT_EQ(JsonExtensions::ToJson(user.SaveData.Currency), R"({"Gems":5,"Coins":12345,"Fuels":2,"Reputations":80})");
    EXPECT_EQ(JsonExtensions::ToJson(user.Friends), R"({"Friends":["friend-1",null,"friend-2"]})");
    // And the copy reads what the one-call conversion wrote.
    Server::User read;
    ASSERT_TRUE(SaveRecordsJson::TryRead(JsonExtensions::ToJson(user, true), read));
    EXPECT_EQ(read, user);
}

TEST(SaveRecordsJsonExtensions, ReadsLikeTheCopyFromANewRecord) {
    Engine::CapturingLogSink log;
    // What the text leaves out keeps a new record's defaults; a bad value is skipped with a warning.
    const auto currency = JsonExtensions::FromJson<Server::CurrencyData>(R"({"Coins":7,"Gems":"many"})");
    EXPECT_EQ(currency, (Server::CurrencyData{10, 7, 0, 50}));
    EXPECT_EQ(log.Count(Engine::LogType::Warning), 1u);
    // A friend list that is not an object is the new record's: one empty id.
    EXPECT_EQ(JsonExtensions::FromJson<Server::FriendList>("[1]").Friends,
              (std::vector<std::optional<std::string>>{std::string()}));
    EXPECT_EQ(JsonExtensions::FromJson<Server::User>("null"), Server::User{});
    EXPECT_EQ(log.Count(Engine::LogType::Warning), 3u);
    // The superseded paint maps still accept the older array shape.
    const auto garage = JsonExtensions::FromJson<Server::GarageCustomizationData>(R"({"CarColors":["a",null]})");
    EXPECT_EQ(garage.CarColors.Size(), 2u);
    // Text that is not JSON is the JSON reader's error.
    EXPECT_THROW(JsonExtensions::FromJson<Server::User>("{\"UserId\":"), nlohmann::json::parse_error);
}

TEST(SaveRecordsJsonExtensions, LogAsJsonShowsARecordIndented) {
    Engine::CapturingLogSink log;
    HelvarExtensions::DebugExtensions::LogAsJson(SampleUser().SaveData.Currency, "wallet");
    ASSERT_EQ(log.Entries().size(), 1u);
    EXPECT_EQ(log.Entries()[0].message.rfind("wallet : \n{\n  \"Gems\": 5,", 0), 0u) << log.Entries()[0].message;
}

} // namespace
