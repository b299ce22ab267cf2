// Save cipher throughput against a plain copy of the same buffer, and a whole local save and
// load of a garage with 20 cars.
#include "core/save/MemoryStream.h"
#include "core/save/QuarnEncryptionFreeStream.h"
#include "bench/SampleGarage.h"
#include "core/save/SaveSystem.h"
#include "engine/io/Application.h"
#include "engine/io/DeviceInfo.h"
#include "engine/log/Debug.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <filesystem>
#include <vector>

namespace {

// Times the save path at three depths: the cipher stream on raw buffers beside a memcpy, encoding
// and decoding a garage in memory, and saving to and loading from disk. The disk benchmarks first
// point the persistent data path at a temporary folder and set the device identifier, and at the
// end delete the folder and reset the paths. The same Device value goes to the cipher, to Encode
// and to Decode, so both directions agree on it.
constexpr const char* Device = "3f9a1c07d2b84e6f90a1b2c3d4e5f607";

// Bytes depend only on their index: 7, 138, 13 (269 - 256) and so on. As 131 is odd, each run of
// 256 bytes holds every value once.
std::vector<std::uint8_t> Buffer(std::size_t n) {
    std::vector<std::uint8_t> v(n);
    for (std::size_t i = 0; i < n; ++i) {
        v[i] = static_cast<std::uint8_t>(i * 131 + 7);
    }
    return v;
}

void BM_Memcpy(benchmark::State& state) {
    const auto source = Buffer(static_cast<std::size_t>(state.range(0)));
    std::vector<std::uint8_t> target(source.size());
    for (auto _ : state) {
        std::memcpy(target.data(), source.data(), source.size());
        // This and the next call keep the compiler from dropping a copy whose target is never
        // read.
        benchmark::DoNotOptimize(target.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * state.range(0));
}

void BM_Encipher(benchmark::State& state) {
    const auto source = Buffer(static_cast<std::size_t>(state.range(0)));
    MemoryStream stored;
    // Sized up front, so the rounds overwrite existing bytes instead of growing the stream.
    stored.SetLength(state.range(0));
    QuarnEncryptionFreeStream cipher(stored, Device);
    for (auto _ : state) {
        // Back to the start, or each round would write after the last one.
        stored.SetPosition(0);
        cipher.Write(source);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * state.range(0));
}

void BM_Decipher(benchmark::State& state) {
    // These bytes were never enciphered; the output is compared with nothing, and only the speed
    // counts.
    MemoryStream stored(Buffer(static_cast<std::size_t>(state.range(0))));
    std::vector<std::uint8_t> plain(static_cast<std::size_t>(state.range(0)));
    QuarnEncryptionFreeStream cipher(stored, Device);
    for (auto _ : state) {
        // Without the rewind the second round would start at the end and find nothing left to
        // read.
        stored.SetPosition(0);
        benchmark::DoNotOptimize(cipher.Read(plain));
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * state.range(0));
}

void BM_SaveAndLoad20Cars(benchmark::State& state) {
    const auto folder = std::filesystem::temp_directory_path() / "vantor-bench-save";
    std::filesystem::create_directories(folder);
    Engine::Debug::SetConsoleEnabled(false);
    // Set before the first Save, so the benchmark's file lands in its own folder and not in the
    // usual save location.
    Engine::Application::SetPersistentDataPath(folder.string());
    Engine::DeviceInfo::SetDeviceUniqueIdentifier(Device);
    const Server::SaveUserData data = SampleGarage(20);
    for (auto _ : state) {
        SaveSystem::Save(data);
        auto loaded = SaveSystem::Load();
        benchmark::DoNotOptimize(loaded);
    }
    // Must come before remove_all, since file_size throws when the file is missing.
    state.counters["file_bytes"] = static_cast<double>(std::filesystem::file_size(folder / "gamesave.dat"));
    std::filesystem::remove_all(folder);
    Engine::Application::ResetPaths();
}

// Saves only: after the first round the file on disk is the one this process wrote, as in play.
void BM_Save20Cars(benchmark::State& state) {
    const auto folder = std::filesystem::temp_directory_path() / "vantor-bench-save-only";
    std::filesystem::create_directories(folder);
    Engine::Debug::SetConsoleEnabled(false);
    Engine::Application::SetPersistentDataPath(folder.string());
    Engine::DeviceInfo::SetDeviceUniqueIdentifier(Device);
    const Server::SaveUserData data = SampleGarage(20);
    for (auto _ : state) {
        SaveSystem::Save(data);
    }
    std::filesystem::remove_all(folder);
    Engine::Application::ResetPaths();
}

// The file's bytes alone (serialise and encipher), without the disk.
void BM_Encode20Cars(benchmark::State& state) {
    const Server::SaveUserData data = SampleGarage(20);
    for (auto _ : state) {
        auto bytes = SaveSystem::Encode(data, Device);
        benchmark::DoNotOptimize(bytes.data());
    }
}

void BM_Decode20Cars(benchmark::State& state) {
    // Encoded once before the loop, with the same Device that Decode is given.
    const auto bytes = SaveSystem::Encode(SampleGarage(20), Device);
    for (auto _ : state) {
        auto loaded = SaveSystem::Decode(bytes, Device);
        benchmark::DoNotOptimize(loaded);
    }
}

} // namespace

// 64 KiB and 4 MiB for all three, so their rates can be compared size by size.
BENCHMARK(BM_Memcpy)->Arg(64 << 10)->Arg(4 << 20);
BENCHMARK(BM_Encipher)->Arg(64 << 10)->Arg(4 << 20);
BENCHMARK(BM_Decipher)->Arg(64 << 10)->Arg(4 << 20);
BENCHMARK(BM_SaveAndLoad20Cars)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Save20Cars)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Encode20Cars)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Decode20Cars)->Unit(benchmark::kMicrosecond);
