/*
 * Runs the bake as a coroutine and owns its results. StartBake stamps the vinyl layers and hands
 * over to StartGPUBake, which collects layers and meshes, draws the maps, merges them into the
 * final texture and replaces the earlier results only once a final texture exists. baking_ keeps
 * two bakes from overlapping, outcome_ tells how the latest call ended, and
 * cancellationTokenSource_ carries a cancel request to a waiting bake. Intermediate textures are
 * released after success, failure and cancellation alike.
 */
#include "paint/BakeSystem.h"

#include <chrono>
#include <cstdio>
#include <exception>
#include <fstream>
#include <stdexcept>

#include "core/data/FormatBytesUtil.h"
#include "engine/core/SceneObject.h"
#include "engine/log/Debug.h"
#include "engine/math/Rect.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/PixelTexture.h"
#include "engine/render/RenderResources.h"
#include "engine/render/RenderTexture.h"
#include "engine/tasks/Waits.h"
#include "paint/PaintableMeshTexture.h"
#include "paint/VinylLayer.h"

using Engine::Debug;

BakeSystem* BakeSystem::Instance = nullptr;

const char* BakeStatusName(BakeOutcome::Status status) {
    switch (status) {
    case BakeOutcome::Status::None: return "none";
    case BakeOutcome::Status::Completed: return "completed";
    case BakeOutcome::Status::NothingToBake: return "nothing to bake";
    case BakeOutcome::Status::ExclusiveCar: return "exclusive car";
    case BakeOutcome::Status::Refused: return "refused";
    case BakeOutcome::Status::Cancelled: return "cancelled";
    case BakeOutcome::Status::Failed: return "failed";
    }
    // Reached only by a value that is none of the named states, such as a number cast to Status.
    return "none";
}

void BakeSystem::OnCreate() { Instance = this; }

void BakeSystem::OnDestroy() {
    if (cancellationTokenSource_) cancellationTokenSource_->Cancel();
    // The check keeps an older component from clearing the entry of a newer one that has since
    // registered itself in OnCreate.
    if (Instance == this) Instance = nullptr;
}

// The null test comes first, so callers may use CarStand without another check once this returns
// true.
bool BakeSystem::StandReady() const { return CarStand != nullptr && CarStand->HasCurrentCar(); }

void BakeSystem::EnsureMainThread() const {
    // The engine runs every component on its main loop; nothing can call this from elsewhere.
}

BakeSystem::Texture BakeSystem::NewTexture(bool mipChain) const {
    auto texture = Engine::PixelTexture::Create(textureSize, textureSize);
    texture->SetMipChain(mipChain);
    return texture;
}

namespace {
// Clears the flag of the running bake however the bake ends.
struct RunningFlag {
    bool& flag;
    explicit RunningFlag(bool& f) : flag(f) { flag = true; }
    // Runs on co_return, on an exception and when a suspended coroutine is destroyed, so no exit
    // path can leave the flag set and block later bakes. The flag is held by reference and has to
    // outlive this object.
    ~RunningFlag() { flag = false; }
};

std::int64_t ProcessBytes() {
    std::ifstream statm("/proc/self/statm");
    long long pages = 0, resident = 0;
    // The second number in statm is the resident size in pages, counted here as 4096 bytes each:
    // 25600 pages give 104857600 bytes. The first is read only to get past it. Where the file is
    // missing or unreadable the result is 0.
    if (!(statm >> pages >> resident)) return 0;
    return static_cast<std::int64_t>(resident) * 4096;
}
} // namespace

void BakeSystem::CancelBake() {
    // This only sends the request. StartGPUBake turns the resulting OperationCanceledException
    // into the Cancelled outcome; before the first bake there is no source and nothing happens.
    if (cancellationTokenSource_) cancellationTokenSource_->Cancel();
}

Engine::Task<void> BakeSystem::StartBake() {
    if (baking_) {
        Debug::LogWarning("[BakeSystem] ⚠️ Бейкинг уже выполняется, новый запуск отклонён", this);
        outcome_ = {};
        outcome_.State = BakeOutcome::Status::Refused;
        co_return;
    }
    const std::optional<std::vector<Game::Core::Vinyls::VinylLayer*>> layers =
        StandReady() ? CarStand->VinylLayers() : std::nullopt;
    // A stand that is not ready, a stand that returns no list and an empty list all end the same
    // way, as NothingToBake rather than as a failure.
    if (!layers || layers->empty()) {
        outcome_ = {};
        outcome_.State = BakeOutcome::Status::NothingToBake;
        co_return;
    }
    std::string failure;
    std::exception_ptr thrown;
    {
        // The flag covers the stamping only and is cleared at the end of this block. StartGPUBake
        // tests and sets the same flag, so it would refuse its own caller if this scope reached
        // down to that call.
        RunningFlag running(baking_);
        try {
            for (Game::Core::Vinyls::VinylLayer* layer : *layers) {
                if (layer == nullptr) continue;
                Engine::Task<void> stamp = layer->ApplyDecal();
                co_await stamp;
            }
        } catch (const std::exception& e) {
            failure = e.what();
            // Kept for after the block, so that the flag is already cleared when the exception
            // leaves.
            thrown = std::current_exception();
        }
    }
    if (thrown) {
        // The stamp's failure ends the bake before it runs; the outcome says so instead of success.
        outcome_ = {};
        outcome_.State = BakeOutcome::Status::Failed;
        outcome_.Error = failure;
        // The awaiting caller gets a stamping error as an exception as well as in outcome_. Errors
        // caught inside StartGPUBake reach it through outcome_ alone.
        std::rethrow_exception(thrown);
    }
    Engine::Task<void> bake = StartGPUBake();
    co_await bake;
}

Engine::Task<void> BakeSystem::StartGPUBake() {
    // Checked here too because this method can be started without StartBake.
    if (baking_) {
        Debug::LogWarning("[BakeSystem] ⚠️ Бейкинг уже выполняется, новый запуск отклонён", this);
        outcome_ = {};
        outcome_.State = BakeOutcome::Status::Refused;
        co_return;
    }
    RunningFlag running(baking_);
    // Results gather in this local and reach outcome_ only when the bake ends, because a second
    // call refused in the meantime writes its own state into outcome_.
    BakeOutcome outcome;
    IsExclusiveCar = StandReady() && CarStand->IsExclusiveCar();
    if (IsExclusiveCar) {
        outcome.State = BakeOutcome::Status::ExclusiveCar;
        outcome_ = outcome;
        co_return;
    }
    // A stale source from an earlier bake can no longer end a wait of this one.
    if (cancellationTokenSource_) cancellationTokenSource_->Cancel();
    cancellationTokenSource_ = std::make_unique<Engine::CancellationTokenSource>();
    const Engine::CancellationToken token = cancellationTokenSource_->Token();
    const auto start = std::chrono::steady_clock::now();
    LogMemoryUsage("в начале GPU-бейкинга");
    if (GraphicBlitShader.empty())
        Debug::LogWarning("[BakeSystem] Шейдер CombineAlbedoDecal не найден! Используем обычный бейкинг.", this);

    // Declared outside the try block so that the failure path below can release whatever had been
    // made before the error.
    Texture metallic, normal, finalTexture;
    std::string error;
    bool cancelled = false;
    try {
        // Has to come before the maps are drawn: it fills Meshes, which CreateMap walks through,
        // and Texture2Ds with the layers.
        GetReadableTex();
        Engine::Task<void> wait = Engine::Delay(100, token);
        co_await wait;
        metallic = CreateMetallicSmoothnessTextureInMemory();
        normal = CreateNormalTextureInMemory();
        if (metallic) Compress(metallic);
        if (normal) Compress(normal);
        Engine::Task<Texture> finalStep = CombineFinalTextureAsync();
        Texture combined = co_await finalStep;
        finalTexture = std::move(combined);
        if (finalTexture) Compress(finalTexture);
    } catch (const Engine::OperationCanceledException&) {
        // This handler stands before the general one, so a cancel is not reported as an error.
        cancelled = true;
    } catch (const std::exception& e) {
        error = e.what();
    }
    // Placed after the handlers, so the layers and the base map are released on each of the three
    // ways out.
    ClearIntermediateTextures();

    outcome.Seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (cancelled) {
        Debug::Log("[BakeSystem] ❌ Бейкинг был отменен пользователем.", this);
        outcome.State = BakeOutcome::Status::Cancelled;
    } else if (!error.empty()) {
        Debug::LogError("[BakeSystem] ❌ Ошибка во время GPU-бейкинга: " + error, this);
        outcome.State = BakeOutcome::Status::Failed;
        outcome.Error = error;
    } else if (!finalTexture) {
        Debug::LogError("[BakeSystem] ❌ Текстура Final не создана, прежние результаты сохранены", this);
        outcome.State = BakeOutcome::Status::Failed;
        // Covers the case where nothing was thrown but CombineFinalTextureAsync returned null. A
        // missing metallic or normal map does not fail the bake.
        outcome.Error = "Final";
    }
    if (outcome.State != BakeOutcome::Status::None) {
        // Nothing of a broken set replaces the earlier results.
        Release(metallic);
        Release(normal);
        Release(finalTexture);
        outcome_ = outcome;
        co_return;
    }

    // The members take the new set at once while the locals keep the old textures alive, so they
    // can be released after their users have switched.
    Texture oldFinal = std::exchange(final_, finalTexture);
    Texture oldMetallic = std::exchange(metallic_, metallic);
    Texture oldNormal = std::exchange(normal_, normal);
    outcome.State = BakeOutcome::Status::Completed;
    outcome.Final = final_ != nullptr;
    outcome.Metallic = metallic_ != nullptr;
    outcome.Normal = normal_ != nullptr;
    // Stored before the events fire, so that a ResultsChanged or BakeCompleted listener reads the
    // finished outcome.
    outcome_ = outcome;
    // The saved material and the holders switch to the new set before the old one is released.
    ApplyTexturesToMaterial();
    ResultsChanged.Invoke();
    // Each old texture is compared with the whole new set, so one that is still in use is not
    // destroyed. An empty old slot is harmless, as Release ignores null.
    for (Texture* old : {&oldFinal, &oldMetallic, &oldNormal})
        if (*old != final_ && *old != metallic_ && *old != normal_) Release(*old);

    char seconds[32];
    std::snprintf(seconds, sizeof seconds, "%.2f", outcome_.Seconds);
    Debug::Log(std::string("[BakeSystem] 🕒 GPU-бейкинг завершен за ") + seconds + " секунд.", this);
    LogMemoryUsage("после GPU-бейкинга");
    // Fires only for a completed bake and after the old textures are gone, whereas ResultsChanged
    // fires while they still exist.
    BakeCompleted.Invoke();
}

Engine::Task<BakeSystem::Texture> BakeSystem::CombineFinalTextureAsync() {
    EnsureMainThread();
    if (!StandReady()) co_return nullptr;
    // Despite its name, alpha_ holds the base colour map. Being a member, it is released by
    // ClearIntermediateTextures even if a later step throws.
    alpha_ = CreateAlphaTextureInMemory();
    Texture combined = CreateCombinedTextureInMemory();
    if (!alpha_ || !combined) {
        Debug::LogError("[BakeSystem] ❌ Не удалось создать текстуры в памяти!", this);
        Release(combined);
        co_return nullptr;
    }
    Texture base = alpha_;
    Engine::Task<Texture> pending = CombineTexturesWithGPUAsync(base, combined);
    Texture merged = co_await pending;
    // The merged layers are not needed once "Final" is made.
    Release(combined);
    co_return merged;
}

// Rebuilds both lists from the enabled paintables, limited to those the stand carries when there
// is a stand. A paintable without a renderer adds a layer but no mesh, so the lists can differ in
// length and must not be paired by index.
void BakeSystem::GetReadableTex() {
    Texture2Ds.clear();
    Meshes.clear();
    for (PaintableMeshTexture* paintable : PaintableMeshTexture::Enabled()) {
        if (paintable == nullptr || (CarStand != nullptr && !CarStand->Carries(*paintable))) continue;
        // ClearIntermediateTextures destroys the textures listed here, so ReadableCopy has to hand
        // out one that nobody else still needs.
        Texture copy = paintable->ReadableCopy();
        if (!copy) continue;
        // The current size is the index this layer is about to get; Resampled uses it only in its
        // warning.
        copy = Resampled(copy, Texture2Ds.size());
        Texture2Ds.push_back(std::move(copy));
        if (auto* renderer = paintable->GetComponent<Engine::MeshRenderer>()) Meshes.emplace_back(renderer);
    }
}

BakeSystem::Texture BakeSystem::Resampled(const Texture& layer, std::size_t index) const {
    if (layer->Width() == textureSize && layer->Height() == textureSize) return layer;
    // A layer of another size is scaled to the bake's, so every pass reads the same pixel grid.
    Debug::LogWarning("[BakeSystem] ⚠️ Слой " + std::to_string(index) + " размером " + std::to_string(layer->Width()) +
                          "x" + std::to_string(layer->Height()) + " приведён к размеру " + std::to_string(textureSize),
                      this);
    Engine::RenderTexture target(textureSize, textureSize, 0);
    target.Create();
    target.Blit(*layer);
    Texture scaled = NewTexture(false);
    Engine::RenderTexture* previous = Engine::RenderTexture::Active();
    Engine::RenderTexture::SetActive(&target);
    scaled->ReadPixels(Engine::Rect(0, 0, static_cast<float>(textureSize), static_cast<float>(textureSize)), 0, 0);
    // target is a local object, so the earlier render target must be active again before it goes
    // out of scope.
    Engine::RenderTexture::SetActive(previous);
    scaled->Apply(false);
    return scaled;
}

void BakeSystem::Compress(const Texture& texture) const {
    texture->Compress(true);
    if (texture->MipCount() == 1) texture->Apply(true, true);
}

// Destroys the object and empties the caller's own pointer. Other shared pointers to it stay
// non-null and refer to a destroyed texture, which is why the getters below also ask IsDestroyed.
void BakeSystem::Release(Texture& texture) {
    if (!texture) return;
    Engine::Object::DestroyImmediate(texture.get());
    texture.reset();
}

// Meshes is left as it is; GetReadableTex clears it when the next bake begins.
void BakeSystem::ClearIntermediateTextures() {
    Release(alpha_);
    for (Texture& layer : Texture2Ds) Release(layer);
    Texture2Ds.clear();
}

void BakeSystem::ApplyTexturesToMaterial() {
    if (!StandReady()) {
        Debug::LogError("[BakeSystem] CarStand или CurrentCar не установлены!", this);
        return;
    }
    // The normal map is not required here, since a body without one is valid.
    if (!final_ || !metallic_) {
        Debug::LogError("[BakeSystem] Основные текстуры не готовы для применения к материалу!", this);
        return;
    }
    const std::string name = CarStand->CarName();
    const std::shared_ptr<Engine::Material> material = Engine::RenderResources::LoadMaterial("SavedMaterial/" + name);
    if (!material) {
        Debug::LogError("[BakeSystem] ❌ Не найден материал в Resources/SavedMaterial/" + name, this);
        return;
    }
    material->SetTexture("_BaseMap", final_);
    material->SetTexture("_MetallicGlossMap", metallic_);
    if (normal_) {
        material->SetTexture("_BumpMap", normal_);
        material->EnableKeyword("_NORMALMAP");
    } else {
        // An earlier bake may have left the keyword on in this saved material, so it is switched
        // off explicitly.
        material->DisableKeyword("_NORMALMAP");
    }
    // The metallic and smoothness of each renderer are already in the map, so both factors are set
    // to 1.
    material->SetFloat("_Metallic", 1.0f);
    material->SetFloat("_Smoothness", 1.0f);
}

void BakeSystem::LogMemoryUsage(const std::string& stage) const {
    Debug::Log("[BakeSystem] 📊 Использование памяти " + stage + ":", this);
    Debug::Log("[BakeSystem] 💾 Общая память: " + Utils::FormatBytesUtils::FormatBytesUtil::FormatBytes(ProcessBytes()), this);
    Debug::Log("[BakeSystem] 🧠 Управляемая память: " +
                   Utils::FormatBytesUtils::FormatBytesUtil::FormatBytes(Engine::Texture::LiveBytes()),
               this);
}

// Null and destroyed textures are left out, so the result may be empty. The values share the live
// textures and are not pixel copies: a later release destroys them for the receiver too.
std::map<std::string, BakeSystem::Texture> BakeSystem::GetBakedTexturesForSync() const {
    std::map<std::string, Texture> result;
    const std::pair<const char*, const Texture*> entries[] = {{"Final", &final_}, {"Metallic", &metallic_}, {"Normal", &normal_}};
    for (const auto& [key, texture] : entries)
        if (*texture && !(*texture)->IsDestroyed()) {
            result[key] = *texture;
            Debug::Log(std::string("[BakeSystem] Added ") + key + " texture for sync", this);
        }
    Debug::Log("[BakeSystem] Returning " + std::to_string(result.size()) + " textures for sync", this);
    return result;
}

int BakeSystem::GetBakedTextureCount() const {
    int count = 0;
    // Applies the same test as GetBakedTexturesForSync, so the count matches the size of the map
    // returned there.
    for (const Texture* t : {&final_, &metallic_, &normal_})
        if (*t && !(*t)->IsDestroyed()) ++count;
    return count;
}

BakeSystem::Texture BakeSystem::CreateReadableCopy(const Texture& sourceTexture) const {
    if (!sourceTexture) {
        Debug::LogError("[BakeSystem] Source texture is null", this);
        return nullptr;
    }
    if (sourceTexture->IsReadable()) {
        Debug::Log("[BakeSystem] Texture is already readable, returning original", this);
        // The result may be the source itself, so a caller must compare the two before destroying
        // what it got.
        return sourceTexture;
    }
    const int w = sourceTexture->Width(), h = sourceTexture->Height();
    Debug::Log("[BakeSystem] Creating readable copy: " + std::to_string(w) + "x" + std::to_string(h) +
                   ", format: " + sourceTexture->FormatName(),
               this);
    auto copy = Engine::PixelTexture::Create(w, h);
    auto target = Engine::RenderTexture::GetTemporary(w, h, 0);
    target->Create();
    target->Blit(*sourceTexture);
    Engine::RenderTexture* previous = Engine::RenderTexture::Active();
    Engine::RenderTexture::SetActive(target.get());
    copy->ReadPixels(Engine::Rect(0, 0, static_cast<float>(w), static_cast<float>(h)), 0, 0);
    copy->Apply(false);
    // The previous target is restored before the temporary one is given back, so a released target
    // is never left active.
    Engine::RenderTexture::SetActive(previous);
    Engine::RenderTexture::ReleaseTemporary(target);
    Debug::Log("[BakeSystem] Created readable copy: " + std::to_string(copy->Width()) + "x" +
                   std::to_string(copy->Height()) + ", readable: " + (copy->IsReadable() ? "True" : "False"),
               this);
    return copy;
}

void BakeSystem::UpdateCarRenderers(const std::shared_ptr<Engine::Material>& sharedMaterial,
                                    const std::vector<Engine::MeshRenderer*>& meshRenderers) {
    for (Engine::MeshRenderer* renderer : meshRenderers) {
        if (renderer == nullptr) continue;
        std::vector<std::shared_ptr<Engine::Material>> materials = renderer->SharedMaterials();
        // The number of slots stays the same: a renderer with three materials gets the shared one
        // three times. The list is a local copy, so the change takes effect only through
        // SetSharedMaterials.
        for (auto& m : materials) m = sharedMaterial;
        renderer->SetSharedMaterials(std::move(materials));
    }
}

// Empties the results without raising ResultsChanged or touching outcome_, which keeps describing
// the last bake. alpha_ is normally empty by now, and releasing it again does nothing.
void BakeSystem::ClearAllBakedTextures() {
    Release(final_);
    Release(alpha_);
    Release(metallic_);
    Release(normal_);
}
