#pragma once
// The car content of the game: a car template per catalogue car (a kit car with the twelve part
// stands, the rims and vinyl stands, the mounts and tyres of every rim size, the car behaviour and
// the performance model), and a template per body part and rim its catalogue records name (rear
// bumpers with their exhaust points, exhausts with their flame).
//
//   GarageCarTemplates::Register(content.Registry(), content.ContentRoot());
#include <string>
#include <vector>

namespace Engine {
class ContentRegistry;
class SceneObject;
} // namespace Engine

struct CarBodyPartsData;
struct CarRimsData;

struct CarTemplateSpec {
    std::string Key;            // the car's Prefab key
    std::string VehicleDataKey; // its VehicleStaticData data asset
    int CarIndex = 0;
    float MaxSpeed = 220.0f;    // km/h
    float MaxTorque = 400.0f;   // N·m
    float SteerAngle = 35.0f;   // degrees, the front axle's lock
    int WheelMountsPerSize = 4;
};

class GarageCarTemplates {
public:
    // Reads the catalogue index under `contentRoot` and registers every car's templates. Returns the
    // number of cars registered; 0 (logged) when the catalogue cannot be read.
    static int Register(Engine::ContentRegistry& registry, const std::string& contentRoot);

    // The car template, its parts and rims, for one car (tests register their own cars with it).
    static void RegisterCar(Engine::ContentRegistry& registry, const CarTemplateSpec& spec,
                            const CarBodyPartsData* parts, const CarRimsData* rims);

    // Builds a car's tree under `root` (an object of the template store).
    static void BuildCar(Engine::SceneObject& root, const CarTemplateSpec& spec);
    static void BuildPart(Engine::SceneObject& root, const std::string& key, int partType, int variant);
    static void BuildRim(Engine::SceneObject& root);
    // A decal layer: the decal, its hit, the follower and the layer.
    static void BuildVinylLayer(Engine::SceneObject& root);
};
