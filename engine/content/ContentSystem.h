#pragma once
// Content addressed by key or label, loaded asynchronously through handles: object templates,
// data assets, instances, dependency downloads, download sizes and the catalogue update check.
// What exists comes from the ContentRegistry; what each operation does over time can be scripted
// per key (slow, failing, never finishing) for tests.
//
// Reference counts: a successful LoadAssetAsync or InstantiateAsync holds one reference to its key
// until the handle is released (ReleaseInstance for an instance). UnloadUnusedAssets drops the
// loaded templates and data assets nothing references. Resources (LoadResource, LoadTemplate) are
// the built-in assets: loaded once and kept for the content system's life.
//
// Operations take one frame by default (SetDefaultDelayFrames); their work runs in the routines
// phase of the frame they finish in. Main thread only. One ContentSystem is current at a time
// (the first one made, like the world) for code that reaches it statically.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/content/ContentFault.h"
#include "engine/content/ContentHandle.h"
#include "engine/content/ContentRegistry.h"
#include "engine/core/Object.h"
#include "engine/tasks/Task.h"

namespace Engine {

class SceneObject;
class Transform;
class World;
struct Vector3;
struct Quaternion;

// The scripted content server for the catalogue update check.
struct CatalogScript {
    // What the next check reports; an applied update removes its ids.
    std::vector<std::string> AvailableUpdates;
    bool InitializeFails = false;
    bool CheckFails = false;
    bool UpdateFails = false;
    // Runs for each applied update, to change the content as a new catalogue would.
    std::function<void(ContentRegistry& registry, const std::vector<std::string>& catalogs)> OnUpdated;
    // Counters for tests.
    int Checks = 0;
    int Updates = 0;
    std::vector<std::string> UpdatedCatalogs;
};

class ContentSystem {
public:
    // Does not own the world; the world must outlive the content system.
    explicit ContentSystem(World& world);
    ~ContentSystem();
    ContentSystem(const ContentSystem&) = delete;
    ContentSystem& operator=(const ContentSystem&) = delete;

    static ContentSystem* Current();
    static void SetCurrent(ContentSystem* system);

    ContentRegistry& Registry() { return registry_; }
    const ContentRegistry& Registry() const { return registry_; }
    World& GetWorld() const { return *world_; }

    // The folder data asset files are read from; "content" under the working folder by default.
    void SetContentRoot(std::string path) { contentRoot_ = std::move(path); }
    const std::string& ContentRoot() const { return contentRoot_; }
    // Frames an operation takes without a fault; 0 finishes it inside the call.
    void SetDefaultDelayFrames(int frames) { defaultFrames_ = frames < 0 ? 0 : frames; }
    int DefaultDelayFrames() const { return defaultFrames_; }

    // --- fault injection ---
    // For the operations on `keyOrLabel` (an operation on a key also obeys the faults of its labels).
    void SetFault(const std::string& keyOrLabel, ContentFault fault);
    void ClearFault(const std::string& keyOrLabel);
    void ClearFaults();
    // The fault that applies to an operation of `kind` on `key`, or null.
    const ContentFault* FaultFor(const std::string& key, ContentOperation kind) const;

    // --- catalogues ---
    CatalogScript& Catalogs() { return catalogs_; }
    ContentHandle<void> InitializeAsync();
    // The ids of the catalogues that have newer versions.
    ContentHandle<std::vector<std::string>> CheckForCatalogUpdates();
    // The ids updated.
    ContentHandle<std::vector<std::string>> UpdateCatalogs(std::vector<std::string> catalogIds);

    // --- locations and downloads ---
    // The keys behind a key or label; empty (and succeeded) when nothing matches.
    ContentHandle<std::vector<std::string>> LoadResourceLocationsAsync(const std::string& keyOrLabel);
    // Bytes still to download for the key or every key of the label: 0 once downloaded.
    // Fails for a name that is neither a key nor a label.
    ContentHandle<std::int64_t> GetDownloadSizeAsync(const std::string& keyOrLabel);
    ContentHandle<void> DownloadDependenciesAsync(const std::string& keyOrLabel);
    bool IsDownloaded(const std::string& key) const { return downloaded_.count(key) != 0; }
    // As on a fresh install: everything has to be downloaded again.
    void ClearDownloadCache() { downloaded_.clear(); }

    // --- assets ---
    // T = SceneObject gives the template (instantiate it, never change it); any other T a data asset
    // registered as that type.
    template <typename T>
    ContentHandle<T*> LoadAssetAsync(const std::string& key) {
        auto op = NewOperation<T*>(key);
        Detail::OperationState<T*>* raw = op.get();
        Start(op, ContentOperation::LoadAsset, [this, raw] {
            std::string error;
            void* asset = AcquireAsset(raw->Key, typeid(T), *raw, error);
            if (asset) raw->Succeed(static_cast<T*>(asset));
            else FailOperation(*raw, error);
        });
        return ContentHandle<T*>(std::move(op));
    }
    // Every asset of type T under the label, `perItem` called for each in label order. Fails as a
    // whole (holding nothing) when one of them cannot be loaded.
    template <typename T>
    ContentHandle<std::vector<T*>> LoadAssetsAsync(const std::string& label, std::function<void(T*)> perItem = {}) {
        auto op = NewOperation<std::vector<T*>>(label);
        Detail::OperationState<std::vector<T*>>* raw = op.get();
        Start(op, ContentOperation::LoadAsset, [this, raw, perItem = std::move(perItem)] {
            std::string error;
            std::vector<void*> assets = AcquireLabel(raw->Key, typeid(T), *raw, error);
            if (!error.empty()) {
                FailOperation(*raw, error);
                return;
            }
            std::vector<T*> typed;
            for (void* a : assets) typed.push_back(static_cast<T*>(a));
            if (perItem)
                for (T* item : typed) perItem(item);
            raw->Succeed(std::move(typed));
        });
        return ContentHandle<std::vector<T*>>(std::move(op));
    }
    // A copy of the template, as a root of the active scene or under `parent`. The instance holds a
    // reference to its key until ReleaseInstance (or the release of the handle).
    ContentHandle<SceneObject*> InstantiateAsync(const std::string& key, Transform* parent = nullptr);
    ContentHandle<SceneObject*> InstantiateAsync(const std::string& key, const Vector3& position,
                                                const Quaternion& rotation, Transform* parent = nullptr);

    // Gives back what the operation holds (its reference, its instance); the handle turns invalid.
    // Releasing twice or releasing a running operation's handle does nothing more.
    template <typename T>
    void Release(const ContentHandle<T>& handle) {
        ReleaseOperation(handle.State());
    }
    // Destroys an instance made by InstantiateAsync and gives back its reference. False (and no
    // change) for an object the content system did not make.
    bool ReleaseInstance(SceneObject* instance);
    // Drops the loaded templates and data assets whose keys nothing references; instances that
    // were destroyed without a release give their reference back first.
    void UnloadUnusedAssets();

    // --- built-in resources (synchronous, kept loaded) ---
    // The template of `key`, built on first use; null with an error line when there is none.
    const SceneObject* LoadTemplate(const std::string& key);
    // The data asset of `name`; null with an error line when it is missing, unreadable or not a T.
    template <typename T>
    T* LoadResource(const std::string& name) {
        return static_cast<T*>(LoadResourceErased(name, typeid(T)));
    }
    void* LoadResourceErased(const std::string& name, std::type_index type);

    // --- what is loaded, for tests and diagnostics ---
    int ReferenceCount(const std::string& key) const;
    // A template or data asset of this key is in memory (loaded through a handle).
    bool IsResident(const std::string& key) const;
    // Keys with at least one reference, sorted.
    std::vector<std::string> LoadedKeys() const;
    std::size_t TrackedInstanceCount() const { return instances_.size(); }
    // Operations started and not done yet (never-finishing ones included).
    std::size_t RunningOperationCount() const { return running_.size(); }

    // --- for the scene manager ---
    void Retain(const std::string& key) { ++refCounts_[key]; }
    void ReleaseKey(const std::string& key);
    // Waits as the faults of `key` say for an operation of `kind`, moving the progress up to
    // `progressScale`; true to go on, false when the fault fails it; never resumes for a
    // never-finishing fault. At least `minimumFrames` frames pass.
    Task<bool> SimulateDelay(std::shared_ptr<Detail::OperationStateBase> op, ContentOperation kind,
                             float progressScale = 1.0f, int minimumFrames = 0);

private:
    struct Asset {
        SceneObject* Template = nullptr; // owned by the world's template store
        std::shared_ptr<void> Data;     // shared only to erase its type
        std::type_index DataType = typeid(void);
    };
    struct Instance {
        std::string Key;
        std::weak_ptr<Detail::OperationStateBase> Operation;
    };

    template <typename T>
    std::shared_ptr<Detail::OperationState<T>> NewOperation(const std::string& key) {
        auto op = std::make_shared<Detail::OperationState<T>>();
        op->Id = nextOperationId_++;
        op->Key = key;
        return op;
    }
    // Runs `work` once the faults of the operation's key let it; fails the operation otherwise.
    void Start(std::shared_ptr<Detail::OperationStateBase> op, ContentOperation kind, std::function<void()> work);
    Task<void> Drive(std::shared_ptr<Detail::OperationStateBase> op, ContentOperation kind,
                     std::function<void()> work);
    void FailOperation(Detail::OperationStateBase& op, const std::string& error);
    void ReleaseOperation(Detail::OperationStateBase* op);

    // Loads (or finds) the asset and takes one reference for `op`; null with `error` otherwise.
    void* AcquireAsset(const std::string& key, std::type_index type, Detail::OperationStateBase& op,
                       std::string& error);
    std::vector<void*> AcquireLabel(const std::string& label, std::type_index type, Detail::OperationStateBase& op,
                                    std::string& error);
    void* LoadAssetObject(const std::string& key, std::type_index type, std::string& error);
    SceneObject* BuildTemplate(const std::string& key, std::string& error);
    std::shared_ptr<void> MakeData(const std::string& key, std::type_index type, std::string& error);
    SceneObject* InstantiateNow(Detail::OperationState<SceneObject*>& op, Transform* parent, const Vector3* position,
                               const Quaternion* rotation, std::string& error);
    // The keys behind a key or label; empty for an unknown name.
    std::vector<std::string> ResolveKeys(const std::string& keyOrLabel) const;

    World* world_; // does not own
    ContentRegistry registry_;
    std::string contentRoot_ = "content";
    int defaultFrames_ = 1;
    std::map<std::string, ContentFault> faults_;
    CatalogScript catalogs_;
    std::set<std::string> downloaded_;
    std::map<std::string, int> refCounts_;
    std::map<std::string, Asset> assets_;    // loaded through handles, counted
    std::map<std::string, Asset> resources_; // built-in, kept
    std::unordered_map<ObjectId, Instance> instances_;
    std::unordered_map<std::uint64_t, std::shared_ptr<Detail::OperationStateBase>> running_;
    std::uint64_t nextOperationId_ = 1;
    // Never completed: the frames of never-finishing operations wait on it until the system goes.
    TaskCompletionSource<void> never_;
    // Expires with the content system, so a driver resuming late knows not to touch it.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

} // namespace Engine
