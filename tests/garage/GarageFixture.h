/*
 * Builds a small but complete garage for each test: the constructor fills the catalogues,
 * registers the content factories and creates the session, game system and loading screen. It
 * loads no save and makes no stand, so a test calls LoadRecord first and MakeStand second; the
 * stand starts its first switch as soon as it is activated. Loads take at least one frame, which
 * means that nothing arrives until Frames steps the simulation. The session works on the fixture's
 * own record, so values written through Saved reach the cars, and confirmed choices can be read
 * back from it.
 */
#pragma once
// A garage on a physics floor for the stand, car and performance tests: a content system with a
// catalogue of test cars (built by the game's own car templates), the car catalogue service, a
// session over an in-memory save record, and a car stand that the test activates when ready.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/GameSession.h"
#include "core/GameSystem.h"
#include "core/IPlayerDataController.h"
#include "core/PaymentService.h"
#include "core/catalog/CarBodyPartsData.h"
#include "core/catalog/CarRimsData.h"
#include "core/catalog/CarShopData.h"
#include "core/catalog/VehicleStaticData.h"
#include "core/data/SaveUserData.h"
#include "engine/content/ContentSystem.h"
#include "engine/core/World.h"
#include "garage/CarStand.h"
#include "garage/GarageCarTemplates.h"
#include "garage/PlayerBehaviour.h"
#include "tests/support/PhysicsTestContext.h"
#include "ui/LoadingScreen.h"

namespace GarageTesting {

// Lets the session save without a disk or a server: local saves are only counted and sync requests
// are dropped.
class NullController final : public IPlayerDataController {
public:
    void SaveLocally() override { ++saves; }
    void TrySyncWithServer(bool) override {}
    int saves = 0;
};

// Three variants of every type in `types`, each named "<car>_<type>_<i>", the first free, the second
// 1000 coins, the third 25 gems.
inline CarBodyPartsData MakeParts(const std::string& car, const std::vector<Client::BodyPartsType>& types) {
    // The prefab keys follow one pattern, so car "TestCar0", type Spoiler and i = 2 give
    // "TestCar0_Spoiler_2". The part stand tests compare the shown object's name with this key
    // plus "(Clone)", so a change to the pattern breaks them.
    CarBodyPartsData data;
    for (Client::BodyPartsType type : types) {
        CarBodyPartsItemContainer container;
        container.BodyPartsType = type;
        for (int i = 0; i < 3; ++i) {
            CarBodyPartItem item;
            item.BodyPartPrefab = car + "_" + Client::BodyPartsTypeName(type) + "_" + std::to_string(i);
            item.BodyPartIndex = i;
            item.BodyPartsType = type;
            container.BodyPartItems.push_back(item);
        }
        data.BodyParts.push_back(container);
    }
    return data;
}

// The indexes 0, 1 and 136 leave a gap, so code that took a rim's index for its position in the
// list would fail. 136 is also the one middle sized rim, which lets the tests tell the two tyre
// sets apart.
inline CarRimsData MakeRims() {
    CarRimsData rims;
    auto add = [&rims](int index, RimsType type) {
        CarRimsItem item;
        item.RimsIndex = index;
        item.RimsType = type;
        item.RimsPrefab = "TestRims_" + std::to_string(index);
        rims.Rims.RimsItems.push_back(item);
    };
    add(0, RimsType::Small);
    add(1, RimsType::Small);
    add(136, RimsType::Middle);
    return rims;
}

class Garage : public ::testing::Test {
protected:
    // Tests rely on 2 being the last index and on 3, 7 and -1 being outside the range, so raising
    // this count changes what they check.
    static constexpr int CarCount = 3;

    Garage() : content(ctx.GetWorld()) {
        Engine::ContentSystem::SetCurrent(&content);
        // Even an undisturbed load finishes a frame after its request, so the tests go through the
        // asynchronous path. Faults set by a test override this delay for one key.
        content.SetDefaultDelayFrames(1);
        auto& registry = content.Registry();
        // Front fenders are left out, which gives the cars a part type with an empty catalogue;
        // the part stand tests need one.
        const std::vector<Client::BodyPartsType> types{Client::BodyPartsType::RearBumper, Client::BodyPartsType::Exhaust,
                                                       Client::BodyPartsType::FrontBumper, Client::BodyPartsType::Spoiler};
        for (int i = 0; i < CarCount; ++i) {
            const std::string name = "TestCar" + std::to_string(i);
            CarItem item;
            item.Prefab = name;
            item.CarName = "Test Car " + std::to_string(i);
            item.CarMaterials = {name + "_Body"};
            item.IsExclusive = i == 2;
            shop.CarItems.push_back(item);
            const CarBodyPartsData parts = MakeParts(name, types);
            const CarRimsData rims = MakeRims();
            // The factories capture by value because they run when an asset is loaded, long after
            // this pass of the loop has ended.
            registry.RegisterDataAssetFactory<CarBodyPartsData>(name + "_Parts", [parts] { return parts; });
            registry.RegisterDataAssetFactory<Game::Core::Data::VehicleStaticData>(name + "_Vehicle", [name, i] {
                Game::Core::Data::VehicleStaticData data;
                data.CarName = "Test Car " + std::to_string(i);
                data.CarSubName = "SUB" + std::to_string(i);
                data.CarMaxSpeed = 250;
                data.CarBoost = 75;
                data.CarControl = 60;
                // The vehicle data names its parts and rims by key. The parts key differs for each
                // car, while the rims key is shared by all of them and registered once after the
                // loop.
                data.CarBodyPartsItemData = name + "_Parts";
                data.CarRimsData = "TestRimsData";
                return data;
            });
            CarTemplateSpec spec;
            spec.Key = name;
            spec.VehicleDataKey = name + "_Vehicle";
            spec.CarIndex = i;
            GarageCarTemplates::RegisterCar(registry, spec, &parts, &rims);
        }
        const CarRimsData rims = MakeRims();
        registry.RegisterDataAssetFactory<CarRimsData>("TestRimsData", [rims] { return rims; });

        gameSystem = &ctx.CreateObject("GameSystem").AddComponent<GameSystem>();
        gameSystem->CarData = &shop;
        session = &ctx.CreateObject("GameSession").AddComponent<GameSession>();
        session->SetContainerSaveWriter([this](const Server::SaveUserData&) { ++containerWrites; });
        // What the composition root binds over the session.
        payments = std::make_unique<PaymentService>(*session);

        Engine::SceneObject& panel = ctx.CreateObject("LoadingPanel");
        panel.SetActive(false);
        loading = &ctx.CreateObject("LoadingScreen").AddComponent<LoadingScreen>();
        loading->_loadingPanel = &panel;
    }
    // The current content system is a global pointer, and the content member is destroyed right
    // after this body. Clearing the pointer keeps later code from reaching a dead object, and the
    // comparison leaves it alone if another system has been installed since.
    ~Garage() override {
        if (Engine::ContentSystem::Current() == &content) Engine::ContentSystem::SetCurrent(nullptr);
    }

    // Owns car 0 (and `more`), car 0 selected.
    void LoadRecord(std::vector<int> owned = {0}, int selected = 0) {
        // Cars are appended without clearing the list, so a second call with the same index would
        // store that car twice and Saved would return the first. The selected index is not checked
        // against the owned ones. Init comes last so that the session starts from a filled record.
        for (int index : owned) {
            Client::CarSaveModel car;
            car.CarIndex = index;
            record.Garage.Cars.push_back(car);
        }
        record.Garage.LastActiveCar = selected;
        record.Garage.SelectedCarIndex = selected;
        session->Init(record, controller);
    }

    // Returns a pointer into the live record, or null for a car that was not loaded. With cars 0
    // and 1 owned, Saved(2) is null and must not be dereferenced.
    Client::CarSaveModel* Saved(int carIndex) {
        for (auto& car : record.Garage.Cars)
            if (car.CarIndex == carIndex) return &car;
        return nullptr;
    }

    // Builds the stand (inactive until injected) and lets its first switch finish.
    CarStand& MakeStand(bool settle = true) {
        Engine::SceneObject& go = ctx.GetWorld().CreateSceneObject("CarStand");
        go.SetActive(false);
        stand = &go.AddComponent<CarStand>();
        Engine::SceneObject& spot = ctx.GetWorld().CreateSceneObject("Spot");
        spot.GetTransform().SetParent(&go.GetTransform(), false);
        spot.GetTransform().SetLocalPosition({0.0f, 0.8f, 0.0f});
        stand->_carStandPosition = &spot.GetTransform();
        stand->_loadingScreen = loading;
        // The services and the two fields above must be set before activation, because the stand
        // starts working as soon as it becomes active.
        stand->Constructor(*session, *gameSystem, nullptr, nullptr);
        go.SetActive(true);
        // Five frames are enough for the default delay of one. Pass false when listeners have to
        // be in place before the first car lands.
        if (settle) Frames(5);
        return *stand;
    }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) ctx.SimulateSingleStep();
    }

    // Car objects under the stand's spot that are alive and active.
    int CarsUnderStand() const {
        // Counts active cars in the whole world without looking at their parent, so it only fits
        // tests whose cars all come from the stand.
        int count = 0;
        for (PlayerBehaviour* car : ctx.GetWorld().FindAllInScene<PlayerBehaviour>())
            if (car->GetSceneObject().ActiveInHierarchy()) ++count;
        return count;
    }

    // Declared first because the content system is constructed from its world; members are
    // destroyed in reverse order, so the world also outlives it. It is mutable so that the const
    // car count can still ask it for the world.
    mutable Engine::Testing::PhysicsTestContext ctx;
    Engine::ContentSystem content;
    CarShopData shop;
    Server::SaveUserData record;
    NullController controller;
    GameSystem* gameSystem = nullptr;
    GameSession* session = nullptr;
    LoadingScreen* loading = nullptr;
    CarStand* stand = nullptr;
    std::unique_ptr<PaymentService> payments;
    int containerWrites = 0;
};

} // namespace GarageTesting
