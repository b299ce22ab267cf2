// Writing a garage-sized record (20 cars with their upgrades and paint) as indented JSON.
#include "engine/format/JsonObjectBuilder.h"
#include "engine/format/JsonWriter.h"

#include <benchmark/benchmark.h>

namespace {

// Every value follows from the index alone, so both benchmarks write the same record. Car 7, for
// example, gets upgrades 2, 3, 4, 3, 1, 0, a first colour value of about 0.7, a mileage of 8641.5,
// and neither ownership nor a vinyl.
nlohmann::ordered_json MakeGarage() {
    std::vector<nlohmann::ordered_json> cars;
    for (int i = 0; i < 20; ++i) {
        std::vector<int> upgrades{i % 5, (i + 1) % 5, (i + 2) % 5, 3, 1, 0};
        std::vector<float> colour{0.1f * static_cast<float>(i % 10), 0.5f, 0.25f, 1.0f};
        cars.push_back(Engine::JsonObjectBuilder()
                           .Add("Id", i)
                           .Add("Name", "Car " + std::to_string(i))
                           .Add("Owned", i % 2 == 0)
                           .Add("Upgrades", upgrades)
                           .Add("Colour", colour)
                           .Add("Mileage", 1234.5 * i)
                           .Add("Vinyl", i % 3 == 0 ? std::optional<std::string>("Flames") : std::nullopt)
                           .Build());
    }
    return Engine::JsonObjectBuilder().Add("Cars", cars).Add("LastActiveCar", 7).Build();
}

void BM_WriteGarageIndented(benchmark::State& state) {
    const nlohmann::ordered_json garage = MakeGarage();
    // The record is built before the loop, so only the writing is timed. DoNotOptimize keeps the
    // compiler from dropping text that nothing reads.
    for (auto _ : state) {
        std::string text = Engine::JsonWriter::Write(garage);
        benchmark::DoNotOptimize(text);
    }
}
BENCHMARK(BM_WriteGarageIndented);

void BM_WriteGarageCompact(benchmark::State& state) {
    const nlohmann::ordered_json garage = MakeGarage();
    for (auto _ : state) {
        // Same record and loop as the indented benchmark; only the settings differ, so the gap
        // between the two is the cost of the layout.
        std::string text = Engine::JsonWriter::Write(garage, Engine::JsonWriterSettings::Compact());
        benchmark::DoNotOptimize(text);
    }
}
BENCHMARK(BM_WriteGarageCompact);

} // namespace
