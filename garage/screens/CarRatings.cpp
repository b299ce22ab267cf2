/*
 * Works out a car's four ratings by joining its catalogue figures with the tuning levels in the
 * saved record. CarRatings::Of walks the tuning catalogue, gets the stored level of each item
 * through Level and LevelOf, and adds the raise to the rating that item names. Missing data lowers
 * the result instead of failing: no session or saved record means level 0, and no tuning catalogue
 * means no raises.
 */
#include "garage/screens/CarRatings.h"

#include "core/GameSession.h"
#include "core/catalog/VehicleStaticData.h"
#include "core/data/SavedCarContainer.h"
#include "engine/content/ContentSystem.h"
#include "garage/PlayerBehaviour.h"

const CarPerformanceData* CarRatings::PerformanceData(const PlayerBehaviour& car) {
    const Game::Core::Data::VehicleStaticData* data = car.VehicleStaticData();
    Engine::ContentSystem* content = Engine::ContentSystem::Current();
    if (data == nullptr || content == nullptr || data->CarPerformanceData.empty()) return nullptr;
    return content->LoadResource<CarPerformanceData>(data->CarPerformanceData);
}

int CarRatings::LevelOf(const Server::TuningData& tuning, PerformanceName name) {
    switch (name) {
    case PerformanceName::Engine: return tuning.Engine;
    case PerformanceName::Turbo: return tuning.Turbo;
    case PerformanceName::Tires: return tuning.Tires;
    case PerformanceName::Transmission: return tuning.Transmission;
    case PerformanceName::Suspension: return tuning.Suspension;
    case PerformanceName::Nitro: return tuning.Nitro;
    }
    // Reached only by a value outside the enumeration.
    return 0;
}

int CarRatings::Level(const PlayerBehaviour& car, GameSession* session, PerformanceName name) {
    SavedCarContainer* cars = session != nullptr ? session->SavedCarContainer() : nullptr;
    if (cars == nullptr) return 0;
    for (const Client::CarSaveModel& saved : cars->Cars())
        if (saved.CarIndex == car.CarIndex) return LevelOf(saved.Tuning, name);
    return 0;
}

CarRatings CarRatings::Of(const PlayerBehaviour& car, GameSession* session) {
    CarRatings ratings;
    const Game::Core::Data::VehicleStaticData* data = car.VehicleStaticData();
    if (data == nullptr) return ratings;
    int speed = data->CarMaxSpeed, boost = data->CarBoost, control = data->CarControl;
    if (const CarPerformanceData* tuning = PerformanceData(car))
        for (const CarPerformanceItem& item : tuning->CarPerformanceItems) {
            // PerformanceTypeName selects the stored level and performanceType the rating it
            // raises, so several kinds can feed one rating: Engine 2 and Turbo 1, both of type
            // Speed, add 40 + 20 points.
            const int raise = Level(car, session, item.PerformanceTypeName) * PointsPerLevel;
            switch (item.performanceType) {
            case PerformanceType::Speed: speed += raise; break;
            case PerformanceType::Boost: boost += raise; break;
            case PerformanceType::Control: control += raise; break;
            case PerformanceType::Nitro: break; // the nitro rating is the level itself
            }
        }
    // The cast comes before the division, which keeps the fraction: 25060 becomes 250.6, not 250.
    ratings.Speed = static_cast<float>(speed) / 100.0f;
    ratings.Boost = static_cast<float>(boost) / 100.0f;
    ratings.Control = static_cast<float>(control) / 100.0f;
    ratings.Nitro = static_cast<float>(Level(car, session, PerformanceName::Nitro));
    return ratings;
}
