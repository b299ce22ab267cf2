#pragma once
// The save record the save benchmarks write and read: a garage of `cars` cars with their parts,
// paint and tuning, and 30 claimed reputation awards.
#include "core/save/SaveSystem.h"

inline Server::SaveUserData SampleGarage(int cars) {
    Server::SaveUserData data;
    for (int i = 0; i < cars; ++i) {
        Client::CarSaveModel car;
        car.CarIndex = i;
        car.RimIndexes = {0, 1, 2};
        car.VinylIndexes = {i};
        car.BodyParts.SpoilerIndex = {0, 1, 2, 3};
        car.BodyParts.HoodIndex = {0, 1};
        car.BodyParts.FrontBumperIndex = {0, 2};
        car.Tuning.Engine = 3;
        data.Garage.Cars.push_back(car);
        data.Garage.OptimizedPaint.CarColors.Set(i, "0.5,0.25,1");
        data.Garage.OptimizedPaint.CarPartColors[i][Client::BodyPartsType::Hood] = "1,0,0";
        data.Garage.OptimizedPaint.CarPartMaterials[i][Client::BodyPartsType::Roof] = "Matte";
    }
    for (int id = 0; id < 30; ++id) data.ReputationAward.ClaimedReputationRewardIds.Add(id);
    return data;
}
