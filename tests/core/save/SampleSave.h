/*
 * Builds two fixed records, one for the player's save and one for level progress, from constants
 * and loop counters alone, so repeated calls give equal data. The interop tests compare them with
 * records written by a separate .NET program, so a value changed here has to be changed there as
 * well.
 */
#pragma once
// A save record that uses every shape of the format: several cars with rims and parts, paint
// maps with part keys, claimed rewards and null texts.
#include "core/data/LevelSaveData.h"
#include "core/data/SaveUserData.h"

namespace SaveTest {

inline Server::SaveUserData SampleSave(int carCount = 3) {
    using Client::BodyPartsType;
    Server::SaveUserData data;
    data.Currency.Coins = 123456;
    data.Currency.Gems = 78;
    data.Currency.Fuels = 5;
    data.Currency.Reputations = 910;
    for (int i = 0; i < carCount; ++i) {
        Client::CarSaveModel car;
        // Gives 1, 3, 5 for the default three cars, so an index never equals its place in the
        // list.
        car.CarIndex = i * 2 + 1;
        car.RimIndexes = {i, i + 3};
        // Only the cars at even places get vinyls, 10 and 12 by default; the middle one keeps its
        // default list.
        if (i % 2 == 0) {
            car.VinylIndexes = {10 + i};
        }
        car.BodyParts.SpoilerIndex = {0, 2};
        car.BodyParts.HoodIndex = {i};
        car.BodyParts.TrunkIndex = {1, 2, 3, 4, 5};
        car.LastActiveSpoiler = 2;
        car.LastActiveTrunk = i;
        car.Tuning.Engine = i;
        car.Tuning.Nitro = 3;
        data.Garage.Cars.push_back(car);
        data.Garage.OptimizedPaint.CarPartColors[car.CarIndex][BodyPartsType::Hood] = "0.5,0.25,0";
    }
    data.Garage.LastActiveCar = 3;
    data.Garage.LastActiveRim = 4;
    data.Garage.SelectedCarIndex = 5;
    data.Garage.SelectedCarStyleIndex = 1;
    data.Garage.OptimizedPaint.CarColors.Set(1, "1,0,0");
    data.Garage.OptimizedPaint.CarColors.Set(14, "0,0.5,1");
    data.Garage.OptimizedPaint.CarPartColors[1][BodyPartsType::Roof] = "0,0,1";
    data.Garage.OptimizedPaint.CarPartMaterials[3][BodyPartsType::Door] = "Matte";
    // The key is present with a null text, which the format must keep apart from a key that isn't
    // there.
    data.Garage.OptimizedPaint.CarPartMaterials[3][BodyPartsType::Spoiler] = std::nullopt;
    data.Garage.CarColors.Set(2, std::nullopt);
    // Creates an entry for car 0 whose inner map is empty.
    data.Garage.CarPartMaterials[0] = {};
    data.ReputationAward.ClaimedReputationRewardIds = {3, 1, 20};
    data.DevMode = true;
    data.LastLoginTimestamp = 1767052800LL;
    return data;
}

inline Client::LevelSaveData SampleLevels() {
    Client::LevelSaveData data;
    for (Client::GameMode mode : {Client::GameMode::Drift, Client::GameMode::Circuit}) {
        auto& levels = data.LevelDatasByMode[mode];
        for (int id = 0; id < 3; ++id) {
            Client::LevelData level;
            level.IsComplete = id < 2;
            // Level 0 has a scene and information, level 1 lacks the information and level 2 has a
            // null scene. For id 2 the information is 6500, 3.0, 22 and 200.
            level.GameScene = id == 2 ? std::nullopt : std::optional<std::string>("Level_" + std::to_string(id));
            level.LevelId = id;
            if (id != 1) {
                level.LevelInformation = Client::LevelInformation{5500 + 500 * id, 1.5f * static_cast<float>(id), 20 + id,
                                                                  100 + 50 * id};
            }
            levels.push_back(level);
        }
    }
    data.GameMode = Client::GameMode::TimeAttack;
    return data;
}

} // namespace SaveTest
