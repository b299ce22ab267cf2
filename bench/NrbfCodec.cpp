// Writing and reading a save-sized graph: 20 owned cars, each with part lists, selections,
// tuning and paint maps, in the shape of the game's save record.
#include "engine/nrbf/Codec.h"

#include <benchmark/benchmark.h>

#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

// Builds one fixed save record and times turning it into bytes and back. MakeSave fills plain
// structs; the NrbfTraits specialisations give each type its name and map the struct fields to
// named members; Serialize and Deserialize work through those traits. The specialisations stand
// between the structs and the benchmarks because C++ wants an explicit specialisation declared
// before its first use. Member names are the contract between Write and Read, so a name changed in
// one must be changed in the other.
enum class BenchPart : std::int32_t { Exhaust = 0, Spoiler = 11, Trunk = 12 };

struct BenchTuning {
    std::int32_t Engine = 0, Turbo = 0, Tires = 0, Transmission = 0, Suspension = 0, Nitro = 0;
};

struct BenchCar {
    std::int32_t CarIndex = 0;
    std::vector<std::int32_t> RimIndexes, VinylIndexes;
    std::vector<std::vector<std::int32_t>> PartLists; // thirteen lists of owned parts
    std::vector<std::int32_t> Selected;               // thirteen selected parts
    BenchTuning Tuning;
};

struct BenchSave {
    std::vector<BenchCar> Cars;
    std::map<std::int32_t, std::string> CarColors;
    std::map<std::int32_t, std::map<BenchPart, std::string>> CarPartColors;
    std::set<std::int32_t> Claimed;
    std::int64_t LastLoginTimestamp = 0;
};

BenchSave MakeSave() {
    BenchSave s;
    for (int c = 0; c < 20; ++c) {
        BenchCar car;
        car.CarIndex = c;
        car.RimIndexes = {1, 2, 3};
        car.VinylIndexes = {4, 5};
        // The lists differ only by p: list 3 holds {0, 3, 4}. The count of 13 must agree with the
        // fixed 13 in the car's Read, which asks for Part0 to Part12 whatever number Write put
        // out.
        for (int p = 0; p < 13; ++p) car.PartLists.push_back({0, p, p + 1});
        car.Selected.assign(13, 1);
        // Filled in declaration order, Engine 1 to Nitro 6, so reordering BenchTuning's fields
        // would silently shift these values.
        car.Tuning = {1, 2, 3, 4, 5, 6};
        s.Cars.push_back(car);
        s.CarColors[c] = "0.5,0.25,1";
        s.CarPartColors[c] = {{BenchPart::Spoiler, "1,0,0"}, {BenchPart::Trunk, "0,1,0"}};
    }
    for (int i = 0; i < 30; ++i) s.Claimed.insert(i);
    s.LastLoginTimestamp = 1700000000;
    return s;
}

} // namespace

template <> struct Engine::Nrbf::NrbfTraits<BenchPart> {
    static TypeRef Type() { return TypeRef::Enum("Client.BodyPartsType", std::string(GameLibraryName)); }
};
template <> struct Engine::Nrbf::NrbfTraits<BenchTuning> {
    static TypeRef Type() { return TypeRef::Class("Server.TuningData", std::string(GameLibraryName)); }
    static void Write(ClassWriter& w, const BenchTuning& v) {
        w.Member("Engine", v.Engine).Member("Turbo", v.Turbo).Member("Tires", v.Tires).Member("Transmission", v.Transmission)
            .Member("Suspension", v.Suspension).Member("Nitro", v.Nitro);
    }
    static void Read(const ClassReader& r, BenchTuning& v) {
        r.Member("Engine", v.Engine);
        r.Member("Turbo", v.Turbo);
        r.Member("Tires", v.Tires);
        r.Member("Transmission", v.Transmission);
        r.Member("Suspension", v.Suspension);
        r.Member("Nitro", v.Nitro);
    }
};
template <> struct Engine::Nrbf::NrbfTraits<BenchCar> {
    static TypeRef Type() { return TypeRef::Class("Client.CarSaveModel", std::string(GameLibraryName)); }
    static void Write(ClassWriter& w, const BenchCar& v) {
        w.Member("CarIndex", v.CarIndex).Member("RimIndexes", v.RimIndexes).Member("VinylIndexes", v.VinylIndexes);
        // The index is part of the member name: list 0 goes out as Part0 and list 12 as Part12,
        // all of them before the first LastActive member.
        for (std::size_t i = 0; i < v.PartLists.size(); ++i) w.Member("Part" + std::to_string(i), v.PartLists[i]);
        for (std::size_t i = 0; i < v.Selected.size(); ++i) w.Member("LastActive" + std::to_string(i), v.Selected[i]);
        w.Member("Tuning", v.Tuning);
    }
    static void Read(const ClassReader& r, BenchCar& v) {
        r.Member("CarIndex", v.CarIndex);
        r.Member("RimIndexes", v.RimIndexes);
        r.Member("VinylIndexes", v.VinylIndexes);
        // Sized before the loop, which passes elements by index; with empty vectors v.PartLists[0]
        // would be out of range. Assigning also drops whatever v held before.
        v.PartLists.assign(13, {});
        v.Selected.assign(13, 0);
        // Asks for Part0, LastActive0, Part1 and so on, while Write puts out all the parts first,
        // so this relies on members being found by name and not by position.
        for (std::size_t i = 0; i < 13; ++i) {
            r.Member("Part" + std::to_string(i), v.PartLists[i]);
            r.Member("LastActive" + std::to_string(i), v.Selected[i]);
        }
        r.Member("Tuning", v.Tuning);
    }
};
template <> struct Engine::Nrbf::NrbfTraits<BenchSave> {
    static TypeRef Type() { return TypeRef::Class("Server.SaveUserData", std::string(GameLibraryName)); }
    static void Write(ClassWriter& w, const BenchSave& v) {
        w.Member("Cars", v.Cars).Member("CarColors", v.CarColors).Member("CarPartColors", v.CarPartColors)
            .Member("Claimed", v.Claimed).Member("LastLoginTimestamp", v.LastLoginTimestamp);
    }
    static void Read(const ClassReader& r, BenchSave& v) {
        r.Member("Cars", v.Cars);
        r.Member("CarColors", v.CarColors);
        r.Member("CarPartColors", v.CarPartColors);
        r.Member("Claimed", v.Claimed);
        r.Member("LastLoginTimestamp", v.LastLoginTimestamp);
    }
};

static void BM_NrbfWriteSave(benchmark::State& state) {
    const BenchSave save = MakeSave();
    std::size_t bytes = 0;
    for (auto _ : state) {
        auto out = Engine::Nrbf::Serialize(save);
        bytes = out.size();
        benchmark::DoNotOptimize(out);
    }
    state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_NrbfWriteSave);

static void BM_NrbfReadSave(benchmark::State& state) {
    const auto bytes = Engine::Nrbf::Serialize(MakeSave());
    for (auto _ : state) {
        // A new record is built from the same bytes each round, so allocating its vectors, maps
        // and strings is part of the time.
        auto save = Engine::Nrbf::Deserialize<BenchSave>(bytes);
        benchmark::DoNotOptimize(save);
    }
    // Bytes per round times rounds, which the library turns into a throughput; the write benchmark
    // reports the plain size instead.
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
}
BENCHMARK(BM_NrbfReadSave);
