// The layer combination and the final combination of the bake, with the device programs that do
// the same per-pixel work as the processor paths.
#include <stdexcept>

#include "engine/io/Application.h"
#include "engine/io/DeviceInfo.h"
#include "engine/log/Debug.h"
#include "engine/math/Rect.h"
#include "engine/render/GpuPrograms.h"
#include "engine/render/Material.h"
#include "engine/render/PixelTexture.h"
#include "engine/render/RenderTexture.h"
#include "paint/BakePixels.h"
#include "paint/BakeSystem.h"

using Engine::Debug;

namespace {
// Per pixel W, R, G, B, A of the layers so far, kept between the dispatches of one combination so
// that layers beyond one dispatch's bindings join the same mean.
constexpr int SumsPerPixel = 5;

// Reads row by row: in a texture 4 wide, (1, 2) is index 2 * 4 + 1 = 9. A missing texture, or a
// position past its right or upper edge, gives clear instead of reading outside the array. Only
// the upper bounds are tested, so x and y must not be negative.
Engine::Color TexelOf(const Engine::PixelTexture* pixels, int x, int y) {
    if (pixels == nullptr || x >= pixels->Width() || y >= pixels->Height()) return Engine::Color::clear;
    return pixels->Pixels32()[static_cast<std::size_t>(y) * static_cast<std::size_t>(pixels->Width()) +
                              static_cast<std::size_t>(x)];
}

// Looks up the bindings once per dispatch and returns the function that runs for each pixel. That
// function captures raw pointers, so the target, the sums and the layers must stay alive until the
// dispatch ends.
Engine::ComputeProgram::Thread CombinerKernel(const Engine::ComputeProgram& program) {
    const int size = program.GetInt("_TextureSize");
    Engine::RenderTexture* result = program.GetTarget("Result");
    std::vector<float>* sums = program.GetBuffer("_Sums");
    // Without a sums buffer there is nothing to carry over, so each dispatch then starts from zero
    // whatever the flag says.
    const bool accumulate = sums != nullptr && program.GetInt("_Accumulate") != 0;
    const int count = program.GetInt("_TextureCount");
    std::vector<const Engine::PixelTexture*> layers;
    for (int i = 0; i < count && i < BakeSystem::MaxBoundLayers; ++i)
        layers.push_back(dynamic_cast<const Engine::PixelTexture*>(program.GetTexture("_Texture" + std::to_string(i))));
    return [=](int x, int y, int) {
        // Whole groups of 8 can reach past the edge of the texture; those extra threads must write
        // nothing, as their index would fall into another row or outside the sums.
        if (x >= size || y >= size || result == nullptr) return;
        const std::size_t index = static_cast<std::size_t>(y) * static_cast<std::size_t>(size) + static_cast<std::size_t>(x);
        Bake::LayerSums s;
        // With nine layers, the first dispatch adds eight from zero and stores the sums; the
        // second loads them and adds the ninth. Resolve then works on all nine, not on a mean of
        // means.
        if (accumulate) {
            const float* at = sums->data() + index * SumsPerPixel;
            s = {at[0], at[1], at[2], at[3], at[4]};
        }
        for (const Engine::PixelTexture* layer : layers) s.Add(TexelOf(layer, x, y));
        if (sums != nullptr) {
            float* at = sums->data() + index * SumsPerPixel;
            at[0] = s.w, at[1] = s.r, at[2] = s.g, at[3] = s.b, at[4] = s.a;
        }
        // Written in every dispatch; a later one overwrites the partial result, so the target is
        // complete only after the last.
        result->SetPixel32(x, y, Engine::Color8(s.Resolve()));
    };
}

// The blit form of the final combination. Both inputs come from the material's slots, and the loop
// follows the target's size, so the names set in CombineTexturesWithGPUAsync must match these.
void CombineAlbedoDecalBlit(const Engine::PixelTexture& source, const Engine::Material& material,
                            Engine::RenderTexture& target) {
    (void)source;
    const auto base = std::dynamic_pointer_cast<Engine::PixelTexture>(material.GetTexture("_BaseTex"));
    const auto decal = std::dynamic_pointer_cast<Engine::PixelTexture>(material.GetTexture("_DecalTex"));
    for (int y = 0; y < target.Height(); ++y)
        for (int x = 0; x < target.Width(); ++x) {
            const Engine::Color b = TexelOf(base.get(), x, y);
            const Engine::Color d = TexelOf(decal.get(), x, y);
            target.SetPixel32(x, y, Engine::Color8(Bake::ThresholdBlend(b, d)));
        }
}

// ReadPixels takes its pixels from the active render target, so the target is made active for the
// read and the previous one is put back afterwards for whoever was drawing.
void ReadBack(Engine::RenderTexture& target, Engine::PixelTexture& into) {
    Engine::RenderTexture* previous = Engine::RenderTexture::Active();
    Engine::RenderTexture::SetActive(&target);
    into.ReadPixels(Engine::Rect(0, 0, static_cast<float>(target.Width()), static_cast<float>(target.Height())), 0, 0);
    into.Apply(false);
    Engine::RenderTexture::SetActive(previous);
}
} // namespace

// Has to run before a device combination: the lookups by name find nothing until then, and the
// bake falls back to the processor. The 8 by 8 group size here must agree with the group count
// worked out in CreateCombinedTextureWithGPU.
void BakeSystem::RegisterDevicePrograms() {
    Engine::ComputeProgram::Register(CombinerProgramName, "CSMain", {8, 8, 1}, CombinerKernel);
    Engine::BlitPrograms::Register(BlitShaderName, CombineAlbedoDecalBlit);
}

// Combines the layers in Texture2Ds, on the device when a program is named and there are at least
// two layers, otherwise on the processor. Null means that the stand is not ready or the list is
// empty; a device failure does not end the call.
BakeSystem::Texture BakeSystem::CreateCombinedTextureInMemory() {
    EnsureMainThread();
    if (!StandReady()) {
        Debug::LogError("[BakeSystem] CarStand или CurrentCar не установлены!", this);
        return nullptr;
    }
    if (Texture2Ds.empty()) {
        Debug::LogError("[BakeSystem] Список текстур пуст!", this);
        return nullptr;
    }
    const bool hasProgram = !DecalCombinerShader.empty();
    if (hasProgram && Texture2Ds.size() >= 2) {
        // A null from the device has already been logged, so control simply falls through to the
        // processor path below.
        if (Texture fromDevice = CreateCombinedTextureWithGPU()) return fromDevice;
    } else {
        if (!hasProgram) Debug::LogWarning("[BakeSystem] ⚠️ Compute shader не назначен, используем CPU", this);
        if (Texture2Ds.size() <= 1)
            Debug::LogWarning("[BakeSystem] ⚠️ Недостаточно текстур для GPU-комбинирования, используем CPU", this);
    }
    Texture result = NewTexture(false);
    ExportTexturesToTexture(Texture2Ds, *result);
    Debug::Log("[BakeSystem] ✅ Комбинированная текстура с декалями создана в памяти (CPU)", this);
    return result;
}

// Returns null on failure instead of letting a standard exception out, which lets the caller carry
// on with the processor.
BakeSystem::Texture BakeSystem::CreateCombinedTextureWithGPU() {
    try {
        auto target = std::make_shared<Engine::RenderTexture>(textureSize, textureSize, 0, "Result");
        target->SetRandomWrite(true);
        target->Create();
        std::unique_ptr<Engine::ComputeProgram> program = Engine::ComputeProgram::Find(DecalCombinerShader);
        // A program that was not found and one without the entry point both end up as -1 and share
        // one error path.
        const int kernel = program ? program->FindKernel("CSMain") : -1;
        if (kernel < 0) {
            Debug::LogError("[BakeSystem] ❌ Не найден kernel 'CSMain' в compute shader!", this);
            return nullptr;
        }
        // Rounds up so that the last partial group is covered: a size of 1020 gives 1027 / 8 = 128
        // groups, or 1024 threads a side, and the kernel drops the 4 beyond the edge.
        const int groups = (textureSize + 7) / 8;
        // Five floats per pixel, shared by all dispatches below: at a size of 2048 that is
        // 20,971,520 floats, or 80 MiB with 4-byte floats. It has to live until the last dispatch
        // is done.
        std::vector<float> sums(static_cast<std::size_t>(textureSize) * static_cast<std::size_t>(textureSize) * SumsPerPixel);
        program->SetInt("_TextureSize", textureSize);
        program->SetTexture(kernel, "Result", target);
        program->SetBuffer("_Sums", &sums);
        // One dispatch binds at most 8 layers: the rest follow in further dispatches on the same sums.
        for (std::size_t first = 0; first < Texture2Ds.size(); first += MaxBoundLayers) {
            // If MaxBoundLayers is 8, 19 layers go in dispatches of 8, 8 and 3.
            const std::size_t count = std::min<std::size_t>(MaxBoundLayers, Texture2Ds.size() - first);
            program->SetInt("_TextureCount", static_cast<int>(count));
            // The first dispatch ignores what the buffer holds and the later ones add to it; a 0
            // further on would throw away the layers summed so far.
            program->SetInt("_Accumulate", first == 0 ? 0 : 1);
            for (std::size_t i = 0; i < static_cast<std::size_t>(MaxBoundLayers); ++i)
                program->SetTexture(kernel, "_Texture" + std::to_string(i), i < count ? Texture2Ds[first + i] : nullptr);
            // Thrown only to reach the handler below, so a refused dispatch ends in the same null
            // as any other device failure.
            if (!program->Dispatch(kernel, groups, groups, 1)) throw std::runtime_error("dispatch refused");
        }
        Texture result = NewTexture(false);
        ReadBack(*target, *result);
        // Only after ReadBack, because the combined pixels exist nowhere else until they are
        // copied into result.
        target->Release();
        // Set on success alone; after a failure the processor path records its own mode.
        lastCombination_ = "device";
        return result;
    } catch (const std::exception& e) {
        Debug::LogError(std::string("[BakeSystem] ❌ Ошибка GPU-комбинирования: ") + e.what(), this);
        return nullptr;
    }
}

// Estimates what fast mode holds at once: a float array for each layer, one more for the result,
// and 4 further bytes per pixel. With a 16-byte Color, a size of 2048 and 4 layers this is 320 MiB
// + 16 MiB = 336 MiB. The factors are widened to 64 bits before multiplying so that large sizes do
// not overflow an int.
std::int64_t BakeSystem::FastModeBytes(std::size_t layers) const {
    const std::int64_t pixels = static_cast<std::int64_t>(textureSize) * static_cast<std::int64_t>(textureSize);
    const std::int64_t floatPixel = static_cast<std::int64_t>(sizeof(Engine::Color));
    return pixels * floatPixel * static_cast<std::int64_t>(layers + 1) + pixels * 4;
}

// Picks the tiled path when fast mode would take over half of the system memory, or over 0.3 of it
// on a mobile platform. With 1024 MiB of memory the limits are 512 and 307.2 MiB, so a need of 336
// MiB runs fast on a desktop and tiled on a phone.
bool BakeSystem::ShouldUseMemoryOptimizedMode() const {
    if (forceMobileSafeMode) return true;
    // Counts every entry of Texture2Ds, even empty or wrongly sized ones that are later left out,
    // so the estimate errs on the high side for that list.
    const std::int64_t need = FastModeBytes(Texture2Ds.size());
    const std::int64_t memory = static_cast<std::int64_t>(Engine::DeviceInfo::SystemMemorySize()) * 1048576;
    if (static_cast<double>(need) > 0.5 * static_cast<double>(memory)) return true;
    if (Engine::Application::IsMobilePlatform() && static_cast<double>(need) > 0.3 * static_cast<double>(memory))
        return true;
    return false;
}

// Both paths add the same layers and resolve the same sums; they differ in how much memory they
// hold meanwhile.
void BakeSystem::ExportTexturesToTexture(const std::vector<Texture>& textures, Engine::PixelTexture& resultTex) {
    if (ShouldUseMemoryOptimizedMode()) ExportTexturesMemoryOptimizedToTexture(textures, resultTex);
    else ExportTexturesFastModeToTexture(textures, resultTex);
}

namespace {
// Layers that cannot give a pixel for every index of the result are left out, with a log.
std::vector<const Engine::PixelTexture*> UsableLayers(const std::vector<BakeSystem::Texture>& textures, int size,
                                                      const Engine::Object* context) {
    // Borrowed pointers in the original order: the textures list must keep its entries alive while
    // they are used.
    std::vector<const Engine::PixelTexture*> usable;
    for (std::size_t i = 0; i < textures.size(); ++i) {
        const Engine::PixelTexture* layer = textures[i].get();
        if (layer == nullptr) continue;
        // Fast mode indexes every layer with the result's own index and no bounds check, so a
        // smaller layer would be read past its end and one of another width would come out skewed.
        if (layer->Width() != size || layer->Height() != size) {
            Debug::LogWarning("[BakeSystem] ⚠️ Слой " + std::to_string(i) + " размером " + std::to_string(layer->Width()) +
                                  "x" + std::to_string(layer->Height()) + " пропущен: нужен " + std::to_string(size) +
                                  "x" + std::to_string(size),
                              context);
            continue;
        }
        usable.push_back(layer);
    }
    return usable;
}
} // namespace

// Copies each layer out whole, then walks all arrays with a single index. The result must be
// square, because UsableLayers checks both sides of a layer against the result's width.
void BakeSystem::ExportTexturesFastModeToTexture(const std::vector<Texture>& textures, Engine::PixelTexture& resultTex) {
    lastCombination_ = "fast";
    const int size = resultTex.Width();
    const std::vector<const Engine::PixelTexture*> layers = UsableLayers(textures, size, this);
    std::vector<std::vector<Engine::Color>> arrays;
    arrays.reserve(layers.size());
    for (const Engine::PixelTexture* layer : layers) arrays.push_back(layer->GetPixels());
    std::vector<Engine::Color> result(static_cast<std::size_t>(size) * static_cast<std::size_t>(resultTex.Height()));
    for (std::size_t i = 0; i < result.size(); ++i) {
        Bake::LayerSums s;
        for (const auto& pixels : arrays) s.Add(pixels[i]);
        result[i] = s.Resolve();
    }
    resultTex.SetPixels(result);
    resultTex.Apply();
}

// Reads and writes one pixel at a time, so no full float array is held for any layer or for the
// result. Like fast mode, it expects a square result.
void BakeSystem::ExportTexturesMemoryOptimizedToTexture(const std::vector<Texture>& textures,
                                                        Engine::PixelTexture& resultTex) {
    lastCombination_ = "tiled";
    const int size = resultTex.Width();
    const std::vector<const Engine::PixelTexture*> layers = UsableLayers(textures, size, this);
    for (int y0 = 0; y0 < size; y0 += TileSize)
        for (int x0 = 0; x0 < size; x0 += TileSize) {
            // Cuts the last tiles off at the edge: with tiles of 256 and a size of 1000, the
            // fourth runs from 768 to 1000, not to 1024.
            const int yEnd = std::min(y0 + TileSize, size), xEnd = std::min(x0 + TileSize, size);
            for (int y = y0; y < yEnd; ++y)
                for (int x = x0; x < xEnd; ++x) {
                    Bake::LayerSums s;
                    for (const Engine::PixelTexture* layer : layers) s.Add(layer->GetPixel(x, y));
                    resultTex.SetPixel(x, y, s.Resolve());
                }
        }
    resultTex.Apply();
}

// Blends the decal layer over the base on the device. When no shader is named or no program is
// registered for it, the processor version gets the same two inputs and its result is passed on.
Engine::Task<BakeSystem::Texture> BakeSystem::CombineTexturesWithGPUAsync(Texture baseTexture, Texture decalTexture) {
    EnsureMainThread();
    if (GraphicBlitShader.empty()) {
        Debug::LogError("[BakeSystem] ❌ Шейдер CombineAlbedoDecal не найден! Используем CPU-комбинирование.", this);
        Engine::Task<Texture> pending = CombineTexturesWithCPUAsync(baseTexture, decalTexture);
        Texture viaProcessor = co_await pending;
        co_return viaProcessor;
    }
    if (!Engine::BlitPrograms::Has(GraphicBlitShader)) {
        // The shader is named but the device has no program for it: the processor does the same blend.
        Debug::LogError("[BakeSystem] ❌ Программа шейдера " + GraphicBlitShader +
                            " недоступна! Используем CPU-комбинирование.",
                        this);
        Engine::Task<Texture> pending = CombineTexturesWithCPUAsync(baseTexture, decalTexture);
        Texture viaProcessor = co_await pending;
        co_return viaProcessor;
    }
    // A missing input is an exception, not a null result; the processor version keeps the same
    // rule.
    if (!baseTexture || !decalTexture) throw std::runtime_error("final combination without both inputs");
    auto material = Engine::Material::Create(GraphicBlitShader);
    material->SetTexture("_BaseTex", baseTexture);
    material->SetTexture("_DecalTex", decalTexture);
    Engine::RenderTexture target(textureSize, textureSize, 0);
    target.Create();
    // The program takes both images from the material; baseTexture is passed because the blit call
    // wants a source.
    Engine::Graphics::Blit(*baseTexture, target, *material);
    Texture result = NewTexture(false);
    // Must come before the target is released, as the blended pixels are still only in the target.
    ReadBack(target, *result);
    Engine::Object::DestroyImmediate(material.get());
    target.Release();
    co_return result;
}

// Applies ThresholdBlend to each pair of pixels, the same function the device program uses, so
// both routes follow one blending rule.
Engine::Task<BakeSystem::Texture> BakeSystem::CombineTexturesWithCPUAsync(Texture baseTexture, Texture decalTexture) {
    if (!baseTexture || !decalTexture) throw std::runtime_error("final combination without both inputs");
    Texture result = NewTexture(true);
    const int size = textureSize;
    std::vector<Engine::Color> pixels(static_cast<std::size_t>(size) * static_cast<std::size_t>(size));
    const bool sameSize = baseTexture->Width() == size && baseTexture->Height() == size &&
                          decalTexture->Width() == size && decalTexture->Height() == size;
    // The loop below uses one flat index for base, decal and result, so both inputs must have
    // exactly the result's dimensions.
    if (!sameSize) throw std::runtime_error("final combination inputs are not " + std::to_string(size) + " square");
    const std::vector<Engine::Color> base = baseTexture->GetPixels();
    const std::vector<Engine::Color> decal = decalTexture->GetPixels();
    for (std::size_t i = 0; i < pixels.size(); ++i) pixels[i] = Bake::ThresholdBlend(base[i], decal[i]);
    result->SetPixels(pixels);
    result->Apply();
    co_return result;
}
