#pragma once
// The bake of the car on the garage stand into three square skin textures in the car's UV layout:
// "Final" (colour), "Metallic" (red metallic, alpha smoothness) and "Normal". The decal layers are
// stamped into the car's paintable textures first; readable copies of those textures are the
// layers, merged into one by their alpha-weighted mean (a device program when one is registered,
// else the processor, whole arrays or 512-pixel tiles by memory); the body materials give the base
// colour, metallic and normal maps drawn in UV space; the base colour and the merged layers give
// "Final" by a threshold blend. The results stay in memory and go on the car's saved material.
//
// A bake replaces the results only with a complete set: when "Final" cannot be made, the earlier
// results stay and the outcome says why. One bake runs at a time; a second start is refused.
// Replaced results are handed over (ResultsChanged) and then released.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/tasks/Cancellation.h"
#include "engine/tasks/Task.h"
#include "engine/ui/UiEvent.h"

namespace Engine {
class Material;
class MeshRenderer;
class PixelTexture;
} // namespace Engine
namespace Game::Core::Vinyls {
class VinylLayer;
}
class PaintableMeshTexture;

// What the bake needs of the garage stand and the car on it.
class IBakeStand {
public:
    virtual ~IBakeStand() = default;
    virtual bool HasCurrentCar() const = 0;
    // The name of the car's scene object (its saved material is "SavedMaterial/" + that name).
    virtual std::string CarName() const = 0;
    virtual bool IsExclusiveCar() const = 0;
    // The car's decal layers in placing order; none when the car has no vinyl stand.
    virtual std::optional<std::vector<Game::Core::Vinyls::VinylLayer*>> VinylLayers() const = 0;
    // Whether a paintable texture is the car's: a room's scene holds the other players' cars too,
    // whose bodies are no part of this car's skin. The garage shows one car: every one is.
    virtual bool Carries(const PaintableMeshTexture&) const { return true; }
};

struct BakeOutcome {
    enum class Status { None, Completed, NothingToBake, ExclusiveCar, Refused, Cancelled, Failed };
    Status State = Status::None;
    std::string Error; // why it failed
    bool Final = false, Metallic = false, Normal = false; // which results this bake made
    double Seconds = 0;
};

const char* BakeStatusName(BakeOutcome::Status status);

class BakeSystem : public Engine::Component {
public:
    using Texture = std::shared_ptr<Engine::PixelTexture>;

    static BakeSystem* Instance;

    // Names of the device programs the bake registers (RegisterDevicePrograms) and assigns by default.
    static constexpr const char* CombinerProgramName = "DecalCombiner";
    static constexpr const char* BlitShaderName = "CombineAlbedoDecal";
    static constexpr int MaxBoundLayers = 8; // layer textures one dispatch binds
    static constexpr int TileSize = 512;

    std::vector<Texture> Texture2Ds;
    std::vector<Engine::Ref<Engine::MeshRenderer>> Meshes;
    int textureSize = 2048;
    IBakeStand* CarStand = nullptr; // not owned
    bool IsExclusiveCar = false;
    std::string GraphicBlitShader;   // shader of the final combination; empty for none
    std::string DecalCombinerShader; // compute program of the layer combination; empty for none
    bool forceMobileSafeMode = false;
    int uvPaddingPixels = 2;
    Engine::UiEvent<> BakeCompleted;
    // Raised with the new results right after a bake switched to them, before the replaced ones are
    // released: holders of the old textures switch here.
    Engine::UiEvent<> ResultsChanged;

    // The device programs of the two combinations, as CPU kernels giving the processor paths' pixels.
    static void RegisterDevicePrograms();

    const Texture& FinalBakedTexture() const { return final_; }
    const Texture& MetallicBakedTexture() const { return metallic_; }
    const Texture& NormalBakedTexture() const { return normal_; }
    const BakeOutcome& LastOutcome() const { return outcome_; }
    bool IsBaking() const { return baking_; }

    Engine::Task<void> StartBake();
    Engine::Task<void> StartGPUBake();
    // Cancels the running bake's wait (a bake that already passed it runs to its end).
    void CancelBake();

    std::map<std::string, Texture> GetBakedTexturesForSync() const;
    bool HasBakedTextures() const { return GetBakedTextureCount() > 0; }
    int GetBakedTextureCount() const;
    Texture CreateReadableCopy(const Texture& sourceTexture) const;
    static void UpdateCarRenderers(const std::shared_ptr<Engine::Material>& sharedMaterial,
                                   const std::vector<Engine::MeshRenderer*>& meshRenderers);
    void ClearAllBakedTextures();

    // --- layer and final combination ---
    Texture CreateCombinedTextureInMemory();
    Texture CreateCombinedTextureWithGPU();
    void ExportTexturesToTexture(const std::vector<Texture>& textures, Engine::PixelTexture& resultTex);
    void ExportTexturesFastModeToTexture(const std::vector<Texture>& textures, Engine::PixelTexture& resultTex);
    void ExportTexturesMemoryOptimizedToTexture(const std::vector<Texture>& textures, Engine::PixelTexture& resultTex);
    bool ShouldUseMemoryOptimizedMode() const;
    // Bytes the fast mode holds: a float pixel array per layer and for the result, and the result texture.
    std::int64_t FastModeBytes(std::size_t layers) const;
    Engine::Task<Texture> CombineTexturesWithGPUAsync(Texture baseTexture, Texture decalTexture);
    Engine::Task<Texture> CombineTexturesWithCPUAsync(Texture baseTexture, Texture decalTexture);

    // --- material maps in UV space ---
    Texture CreateAlphaTextureInMemory();
    Texture CreateMetallicSmoothnessTextureInMemory();
    Texture CreateNormalTextureInMemory();
    bool HasNormalMaps() const;

    // Which processor mode the last layer combination used ("fast", "tiled"), or "device".
    const std::string& LastCombination() const { return lastCombination_; }

    void OnCreate() override;
    void OnDestroy() override;

private:
    enum class MapKind { Base, MetallicSmoothness, Normal };
    Texture CreateMap(MapKind kind);
    bool StandReady() const;
    void GetReadableTex();
    Texture Resampled(const Texture& layer, std::size_t index) const;
    Engine::Task<Texture> CombineFinalTextureAsync();
    void ClearIntermediateTextures();
    void ApplyTexturesToMaterial();
    void Compress(const Texture& texture) const;
    static void Release(Texture& texture);
    void LogMemoryUsage(const std::string& stage) const;
    void EnsureMainThread() const;
    Texture NewTexture(bool mipChain) const;

    Texture final_, metallic_, normal_, alpha_;
    std::unique_ptr<Engine::CancellationTokenSource> cancellationTokenSource_;
    BakeOutcome outcome_;
    bool baking_ = false;
    std::string lastCombination_;
};
