// The bake of a reference car: 2048-pixel skins, 4 paintable layers with decals, a body of about
// 100,000 triangles (four panels, one per quarter of the UV square). Split into the stamping of the
// decals, each map's rasterising, the layer combination in its fast, tiled and device modes (which
// must give the same pixels), the final combination, the whole bake in fast and tiled modes, and
// PNG encode and decode of one skin. "peak_rss_mb" is the process's peak resident memory so far.
#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <memory>
#include <vector>

#include "engine/core/MainLoop.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/format/Png.h"
#include "engine/log/Debug.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/PixelTexture.h"
#include "paint/BakeSystem.h"
#include "paint/PaintDecal.h"
#include "paint/PaintableMeshTexture.h"

namespace {

// Builds one car in a private world and times the parts of its texture bake on it. Car() makes the
// ReferenceCar on first use, and the benchmarks share it. Those that time single bake steps first
// run Collect to fill the bake's lists by hand, while Bake starts the whole bake and steps the
// main loop until its task finishes. Range arguments pick a map or a mode, chiefly through
// switches on the shared bake component, so a switch left set carries over into the next
// benchmark.
constexpr int kSize = 2048;
// Also the number of panels, one per quarter of the UV square. Panel(4) would start at v = 0.5 * 2
// = 1, outside the square, so a higher count needs another layout.
constexpr int kLayers = 4;
constexpr int kCells = 112; // 112 × 112 quads, two triangles each, per panel: 25,088 triangles

class Stand : public IBakeStand {
public:
    bool HasCurrentCar() const override { return true; }
    std::string CarName() const override { return "Reference"; }
    bool IsExclusiveCar() const override { return false; }
    std::optional<std::vector<Game::Core::Vinyls::VinylLayer*>> VinylLayers() const override { return std::nullopt; }
};

// ru_maxrss is a high-water mark, in kilobytes on Linux, so the division gives megabytes. It never
// falls: a benchmark run after a hungrier one reports at least that one's peak.
double PeakRssMb() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

std::shared_ptr<Engine::Mesh> Panel(int quarter) {
    // The remainder picks the column and the integer division the row: quarter 2 starts at (0,
    // 0.5), quarter 3 at (0.5, 0.5).
    const float u0 = 0.5f * static_cast<float>(quarter % 2), v0 = 0.5f * static_cast<float>(quarter / 2);
    auto mesh = Engine::Mesh::Create("Panel");
    std::vector<Engine::Vector3> vertices;
    std::vector<Engine::Vector2> uv;
    const int side = kCells + 1;
    for (int j = 0; j < side; ++j)
        for (int i = 0; i < side; ++i) {
            const float s = static_cast<float>(i) / kCells, t = static_cast<float>(j) / kCells;
            vertices.push_back({s, t, static_cast<float>(quarter)});
            uv.push_back({u0 + 0.5f * s, v0 + 0.5f * t});
        }
    std::vector<int> triangles;
    for (int j = 0; j < kCells; ++j)
        for (int i = 0; i < kCells; ++i) {
            // a and b lie on row j, c and d on the next row. For i = 2, j = 1 and 113 vertices to
            // a row, the corners are 115, 116, 228 and 229, giving triangles (115, 228, 229) and
            // (115, 229, 116), which share the diagonal from a to d and wind the same way.
            const int a = j * side + i, b = a + 1, c = a + side, d = c + 1;
            triangles.insert(triangles.end(), {a, c, d, a, d, b});
        }
    mesh->SetVertices(std::move(vertices));
    mesh->SetUv(std::move(uv));
    mesh->SetTriangles(std::move(triangles));
    return mesh;
}

// A repeatable pattern, the same for the same side and seed. Alpha steps through 0, 1/3, 2/3 and
// 1, so the decals hold clear, partly clear and opaque pixels; at x = 3, y = 1 with seed 0 the
// pixel is (3/7, 3/5, 0.5, 2/3).
std::shared_ptr<Engine::PixelTexture> Pattern(int side, int seed) {
    auto t = Engine::PixelTexture::Create(side, side);
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x)
            t->SetPixel(x, y, {((x + seed) % 7) / 7.0f, ((y * 3 + seed) % 5) / 5.0f, 0.5f, ((x ^ y) % 4) / 3.0f});
    return t;
}

// The reference car in a world of its own: four panels with materials (two with texture maps, one
// with a normal map), each with a paintable texture carrying one stamped decal.
struct ReferenceCar {
    Engine::MainLoop loop;
    Stand stand;
    BakeSystem* bake = nullptr;
    // Index q means the same panel here and in decals, which Stamp relies on. Both hold plain
    // pointers to components created in loop's world.
    std::vector<PaintableMeshTexture*> paintables;
    std::vector<PaintDecal*> decals;

    ReferenceCar() {
        Engine::Debug::SetConsoleEnabled(false);
        BakeSystem::RegisterDevicePrograms();
        Engine::World& world = loop.GetWorld();
        bake = &world.CreateSceneObject("Bake").AddComponent<BakeSystem>();
        bake->textureSize = kSize;
        bake->CarStand = &stand;
        for (int q = 0; q < kLayers; ++q) {
            Engine::SceneObject& go = world.CreateSceneObject("Panel" + std::to_string(q));
            go.AddComponent<Engine::MeshFilter>().SetSharedMesh(Panel(q));
            auto material = Engine::Material::Create("Standard", "Body" + std::to_string(q));
            material->SetColor("_Color", {0.2f + 0.2f * q, 0.5f, 0.8f - 0.2f * q, 1});
            material->SetFloat("_Metallic", 0.3f);
            material->SetFloat("_GlossMapScale", 0.6f);
            material->SetVector("_Tiling", {2, 2, 0, 0});
            // Panel 0 gets a colour map, panel 1 a metallic map, panel 2 a colour and a normal
            // map, and panel 3 none, so the set mixes panels with and without each kind of
            // texture.
            if (q % 2 == 0) material->SetTexture("_MainTex", Pattern(256, q));
            if (q == 1) material->SetTexture("_MetallicGlossMap", Pattern(256, 7));
            if (q == 2) material->SetTexture("_BumpMap", Pattern(512, 3));
            go.AddComponent<Engine::MeshRenderer>().SetSharedMaterial(material);
            auto& paintable = go.AddComponent<PaintableMeshTexture>();
            paintable.SetWidth(kSize);
            paintable.SetHeight(kSize);
            paintables.push_back(&paintable);
            auto& decal = go.AddComponent<PaintDecal>();
            decal.Texture = Pattern(128, q);
            decal.Scale = {2.0f, 2.0f, 1.0f};
            decal.Angle = 30.0f * q;
            decals.push_back(&decal);
        }
        Stamp();
    }
    // Aims each decal at the centre of its own panel's quarter; q = 3 gives (0.75, 0.75).
    void Stamp() {
        for (int q = 0; q < kLayers; ++q)
            decals[static_cast<std::size_t>(q)]->DrawInto(*paintables[static_cast<std::size_t>(q)],
                                                          0.25f + 0.5f * (q % 2), 0.25f + 0.5f * (q / 2));
    }
    // The layers and renderers as a bake collects them.
    void Collect() {
        // Cleared first, as several benchmarks call this on the same bake; otherwise four layers
        // would become eight on the second call. Both lists are filled in the same order, so an
        // index means the same panel in each.
        bake->Texture2Ds.clear();
        bake->Meshes.clear();
        for (PaintableMeshTexture* p : paintables) {
            bake->Texture2Ds.push_back(p->ReadableCopy());
            bake->Meshes.emplace_back(p->GetComponent<Engine::MeshRenderer>());
        }
    }
    // The bake advances with the main loop's frames, so they are stepped here, at most 60 of them
    // or one simulated second. It can therefore return with the bake unfinished; BM_FullBake looks
    // at LastOutcome for that.
    void Bake() {
        auto task = bake->StartGPUBake();
        for (int i = 0; i < 60 && !task.IsCompleted(); ++i) loop.Step(1.0 / 60.0);
    }
};

ReferenceCar& Car() {
    static ReferenceCar car;
    return car;
}

void Report(benchmark::State& state) { state.counters["peak_rss_mb"] = PeakRssMb(); }

void BM_Stamping(benchmark::State& state) {
    ReferenceCar& car = Car();
    for (auto _ : state) car.Stamp();
    Report(state);
}

void BM_RasteriseMap(benchmark::State& state) {
    ReferenceCar& car = Car();
    car.Collect();
    for (auto _ : state) {
        BakeSystem::Texture map = state.range(0) == 0   ? car.bake->CreateAlphaTextureInMemory()
                                  : state.range(0) == 1 ? car.bake->CreateMetallicSmoothnessTextureInMemory()
                                                        : car.bake->CreateNormalTextureInMemory();
        benchmark::DoNotOptimize(map.get());
    }
    state.SetLabel(state.range(0) == 0 ? "base colour" : state.range(0) == 1 ? "metallic" : "normal");
    Report(state);
}

// 0 fast, 1 tiled, 2 device program; every mode must give the fast mode's pixels.
void BM_CombineLayers(benchmark::State& state) {
    ReferenceCar& car = Car();
    car.Collect();
    auto reference = Engine::PixelTexture::Create(kSize, kSize);
    car.bake->ExportTexturesFastModeToTexture(car.bake->Texture2Ds, *reference);
    BakeSystem::Texture result;
    for (auto _ : state) {
        switch (state.range(0)) {
        case 0:
            result = Engine::PixelTexture::Create(kSize, kSize);
            car.bake->ExportTexturesFastModeToTexture(car.bake->Texture2Ds, *result);
            break;
        case 1:
            result = Engine::PixelTexture::Create(kSize, kSize);
            car.bake->ExportTexturesMemoryOptimizedToTexture(car.bake->Texture2Ds, *result);
            break;
        default:
            // Set for this call alone and cleared again, so that later benchmarks on the shared
            // bake start without it.
            car.bake->DecalCombinerShader = BakeSystem::CombinerProgramName;
            result = car.bake->CreateCombinedTextureWithGPU();
            car.bake->DecalCombinerShader.clear();
        }
    }
    // Compared once after the timing, on the last round's pixels. A null result is caught first
    // and reported as an error, not dereferenced.
    if (!result || result->Pixels32() != reference->Pixels32()) state.SkipWithError("pixels differ from the fast mode");
    state.SetLabel(state.range(0) == 0 ? "fast" : state.range(0) == 1 ? "tiled" : "device");
    Report(state);
}

void BM_FinalCombination(benchmark::State& state) {
    ReferenceCar& car = Car();
    car.Collect();
    const BakeSystem::Texture base = car.bake->CreateAlphaTextureInMemory();
    auto layers = Engine::PixelTexture::Create(kSize, kSize);
    car.bake->ExportTexturesFastModeToTexture(car.bake->Texture2Ds, *layers);
    car.bake->GraphicBlitShader = state.range(0) == 0 ? "" : BakeSystem::BlitShaderName;
    for (auto _ : state) {
        auto task = car.bake->CombineTexturesWithGPUAsync(base, layers);
        benchmark::DoNotOptimize(task.Result().get());
    }
    car.bake->GraphicBlitShader.clear();
    state.SetLabel(state.range(0) == 0 ? "processor" : "device");
    Report(state);
}

// The whole bake: 0 fast, 1 tiled processor combinations; 2 with the device programs.
void BM_FullBake(benchmark::State& state) {
    ReferenceCar& car = Car();
    // Each argument turns on one way: 1 sets only the safe mode, 2 only the two program names, 0
    // none of them.
    car.bake->forceMobileSafeMode = state.range(0) == 1;
    car.bake->DecalCombinerShader = state.range(0) == 2 ? BakeSystem::CombinerProgramName : "";
    car.bake->GraphicBlitShader = state.range(0) == 2 ? BakeSystem::BlitShaderName : "";
    for (auto _ : state) {
        car.Bake();
        if (car.bake->LastOutcome().State != BakeOutcome::Status::Completed) state.SkipWithError("the bake did not complete");
    }
    car.bake->forceMobileSafeMode = false;
    state.SetLabel(state.range(0) == 0 ? "fast" : state.range(0) == 1 ? "tiled" : "device");
    Report(state);
}

void BM_PngEncodeSkin(benchmark::State& state) {
    ReferenceCar& car = Car();
    car.Bake();
    // The bake and the copy come before the loop, so only the encoding is timed.
    const BakeSystem::Texture skin = car.bake->CreateReadableCopy(car.bake->FinalBakedTexture());
    std::size_t bytes = 0;
    for (auto _ : state) bytes = skin->EncodeToPNG().size();
    state.counters["png_bytes"] = static_cast<double>(bytes);
    Report(state);
}

void BM_PngDecodeSkin(benchmark::State& state) {
    ReferenceCar& car = Car();
    car.Bake();
    const std::vector<std::uint8_t> png = car.bake->CreateReadableCopy(car.bake->FinalBakedTexture())->EncodeToPNG();
    for (auto _ : state) {
        auto image = Engine::Png::Decode(png);
        benchmark::DoNotOptimize(image->Rgba.data());
    }
    Report(state);
}

} // namespace

BENCHMARK(BM_Stamping)->Unit(benchmark::kMillisecond);
// DenseRange includes both ends, so (0, 2) runs arguments 0, 1 and 2, the values the bodies test
// for.
BENCHMARK(BM_RasteriseMap)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CombineLayers)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FinalCombination)->DenseRange(0, 1)->Unit(benchmark::kMillisecond);
// Two fixed rounds in place of the library's own search for a count, as each round is a whole
// bake.
BENCHMARK(BM_FullBake)->DenseRange(0, 2)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_PngEncodeSkin)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PngDecodeSkin)->Unit(benchmark::kMillisecond);
