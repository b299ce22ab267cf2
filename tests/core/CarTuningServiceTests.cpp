// Tuning levels by name, and the older preference-based selection store.
#include <gtest/gtest.h>

#include "core/CarTuningService.h"
#include "core/CarsSystem.h"
#include "core/data/CarSaveModel.h"
#include "engine/io/Preferences.h"
#include "engine/log/Debug.h"
#include "tests/support/TempFolder.h"

namespace {

// Pairs each attribute name with a pointer to the field it should reach. The levels run from 1 for
// Engine to 6 for Nitro, so a name that lands in another field leaves the wrong number in its own.
// The fallback of -1 is never a stored level, so getting it back would mean the name was not
// found.
TEST(CarTuningService, NamesMapOntoTheirLevelsExactly) {
    Engine::CapturingLogSink log;
    Client::CarSaveModel car;
    CarTuningService service(&car);
    const std::vector<std::pair<std::string, int Server::TuningData::*>> fields{
        {"Engine", &Server::TuningData::Engine},          {"Turbo", &Server::TuningData::Turbo},
        {"Tires", &Server::TuningData::Tires},            {"Transmission", &Server::TuningData::Transmission},
        {"Suspension", &Server::TuningData::Suspension},  {"Nitro", &Server::TuningData::Nitro}};
    int level = 1;
    for (const auto& [name, field] : fields) {
        service.SetAttribute(name, level);
        EXPECT_EQ(car.Tuning.*field, level) << name;
        EXPECT_EQ(service.GetAttribute(name, -1), level) << name;
        ++level;
    }
    EXPECT_EQ(log.Size(), 0u);

    // A copy of all levels taken before the bad names are tried, so a write that strays into any
    // field is noticed at the end.
    const Server::TuningData before = car.Tuning;
    // Names are matched by case, so "engine" is as unknown as "Brakes". A read hands back the
    // caller's fallback, and a write changes nothing but leaves one warning.
    for (const char* unknown : {"engine", "Brakes", ""}) {
        EXPECT_EQ(service.GetAttribute(unknown, -7), -7) << unknown;
        service.SetAttribute(unknown, 99);
        EXPECT_TRUE(log.Has(Engine::LogType::Warning, std::string("[CarTuningService] Unknown tuning attribute: ") + unknown));
    }
    EXPECT_EQ(car.Tuning, before);
    EXPECT_EQ(log.Size(), 3u); // reads of unknown names log nothing
}

// Without a car the name is not even looked at: writing "Brakes" logs nothing here, although it
// warns when a car is present.
TEST(CarTuningService, EmptyCarReadsTheDefaultAndIgnoresWrites) {
    Engine::CapturingLogSink log;
    CarTuningService service(nullptr);
    EXPECT_EQ(service.GetAttribute("Engine", 4), 4);
    service.SetAttribute("Brakes", 1);
    EXPECT_EQ(log.Size(), 0u);
}

TEST(CarsSystem, SelectionsGoToThePreferenceStoreAndRaise) {
    Engine::Testing::TempFolder folder;
    CarsSystem cars;
    std::vector<int> carEvents, rimEvents;
    cars.CarSelected.AddListener([&](int v) { carEvents.push_back(v); });
    cars.RimsSelected.AddListener([&](int v) { rimEvents.push_back(v); });

    EXPECT_EQ(cars.SelectedCarIndex(), 0);
    // Reading the car index leaves no key behind, while reading the rims index stores its default.
    // Code that tests for either key has to allow for that difference.
    EXPECT_FALSE(Engine::Preferences::HasKey("SelectedCar"));
    EXPECT_EQ(cars.SelectedRimsIndex(), 0);
    EXPECT_TRUE(Engine::Preferences::HasKey("SelectedRims")); // created (and flushed) on first read

    cars.SetSelectedCarIndex(3);
    cars.SetSelectedRimsIndex(136);
    EXPECT_EQ(carEvents, std::vector<int>{3});
    EXPECT_EQ(rimEvents, std::vector<int>{136});

    // Pointing the preferences at the folder again drops the values held in memory, so the reads
    // below can only succeed from what the setters wrote to disk.
    Engine::Preferences::UseFolder(folder.PersistentDataPath()); // flushed: a fresh store sees them
    EXPECT_EQ(cars.SelectedCarIndex(), 3);
    EXPECT_EQ(cars.SelectedRimsIndex(), 136);
}

} // namespace
