/*
 * Turns requests for a key or label into operations: a public call makes one, hands Start a
 * closure with the real work and returns a handle. Start records the operation in running_, and
 * Drive waits out the scripted delay, then runs the closure, which reads the registry and ends the
 * operation with a value or an error. Handle loads are cached in assets_ while their counts sit
 * apart in refCounts_; giving a reference back only lowers the count, and UnloadUnusedAssets does
 * the dropping. Resources use the same builders with an uncounted cache of their own. Coroutines
 * that resume late check alive_ before they touch any member.
 */
#include "engine/content/ContentSystem.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "engine/core/Ref.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/io/Files.h"
#include "engine/log/Debug.h"
#include "engine/tasks/Waits.h"

namespace Engine {

namespace {
// Not owned. The constructor fills it only when it is null, and the destructor clears it only when
// it points at the system going away.
ContentSystem* currentSystem = nullptr;

std::string InvalidKey(const std::string& key) { return "Invalid key: no content is registered as '" + key + "'"; }

// For error texts only: type.name() is implementation-defined and may come out mangled, so nothing
// should compare or parse it.
std::string TypeText(std::type_index type) { return type == typeid(SceneObject) ? "SceneObject" : type.name(); }
} // namespace

const char* ToString(OperationStatus status) {
    switch (status) {
    case OperationStatus::None: return "None";
    case OperationStatus::Succeeded: return "Succeeded";
    case OperationStatus::Failed: return "Failed";
    }
    // Reached only by a value outside the enumerators, which reads as "None".
    return "None";
}

ContentSystem::ContentSystem(World& world) : world_(&world) {
    if (!currentSystem) currentSystem = this;
}

ContentSystem::~ContentSystem() {
    // Running operations can no longer finish: the frames awaiting them go now, while everything
    // their locals may give back on the way out still exists. Oldest first; an operation started
    // by a frame going away goes in the next round.
    while (!running_.empty()) {
        // The operations move into a local list and running_ is emptied before anything is
        // abandoned, because abandoning one can start another, and inserting into the map while
        // walking it would break the iteration. The outer loop picks up such newcomers.
        std::vector<std::shared_ptr<Detail::OperationStateBase>> pending;
        for (auto& [id, op] : running_) pending.push_back(std::move(op));
        running_.clear();
        // An unordered_map has no useful order. Ids are handed out in rising order, so sorting by
        // id gives the order of starting.
        std::sort(pending.begin(), pending.end(), [](const auto& a, const auto& b) { return a->Id < b->Id; });
        for (const auto& op : pending) op->Abandon("The content system was destroyed before '" + op->Key + "' finished");
    }
    // From here on the weak pointers held by coroutines read as expired. It comes after the loop
    // above, so code run by the abandoned operations still sees a live system.
    alive_.reset();
    // Templates live in the world, so dropping the two maps would leave them there; data assets
    // need no such step, as their shared_ptr frees them with the maps.
    for (auto* store : {&assets_, &resources_})
        for (auto& [key, asset] : *store)
            if (asset.Template && !asset.Template->IsDestroyed()) world_->DestroyImmediate(asset.Template);
    if (currentSystem == this) currentSystem = nullptr;
}

ContentSystem* ContentSystem::Current() { return currentSystem; }

void ContentSystem::SetCurrent(ContentSystem* system) { currentSystem = system; }

// --- faults ------------------------------------------------------------------------------------------

void ContentSystem::SetFault(const std::string& keyOrLabel, ContentFault fault) { faults_[keyOrLabel] = fault; }

void ContentSystem::ClearFault(const std::string& keyOrLabel) { faults_.erase(keyOrLabel); }

void ContentSystem::ClearFaults() { faults_.clear(); }

// Looks up the name itself first, then its labels, then the keys it stands for as a label; the
// first match wins. A fault that does not cover `kind` does not stop the search: with a Download
// fault on a key and an Instantiate fault on its label, instantiating the key gets the label's
// fault. The pointer goes into faults_, so it dangles once that entry is cleared.
const ContentFault* ContentSystem::FaultFor(const std::string& key, ContentOperation kind) const {
    auto match = [&](const std::string& name) -> const ContentFault* {
        auto it = faults_.find(name);
        return it != faults_.end() && HasOperation(it->second.Operations, kind) ? &it->second : nullptr;
    };
    if (const ContentFault* f = match(key)) return f;
    for (const std::string& label : registry_.LabelsOf(key))
        if (const ContentFault* f = match(label)) return f;
    // An operation on a label obeys the faults of the keys behind it.
    for (const std::string& member : registry_.KeysWithLabel(key))
        if (const ContentFault* f = match(member)) return f;
    return nullptr;
}

// --- driving operations -------------------------------------------------------------------------------

Task<bool> ContentSystem::SimulateDelay(std::shared_ptr<Detail::OperationStateBase> op, ContentOperation kind,
                                        float progressScale, int minimumFrames) {
    // Copied out: the content system may be gone when this resumes.
    const ContentFault* found = FaultFor(op->Key, kind);
    const ContentFault fault = found ? *found : ContentFault{};
    // A DelayFrames of 0 or more replaces the default, a negative one keeps it, and minimumFrames
    // is the floor for both. With a default of 1, a fault of 3 and a minimum of 0, the wait is 3
    // frames.
    const int frames = std::max(minimumFrames, fault.DelayFrames >= 0 ? fault.DelayFrames : defaultFrames_);
    // Taken before the first wait, since never_ is a member and may be gone by the time the
    // coroutine resumes.
    Task<void> never = never_.Task();
    std::weak_ptr<bool> alive = alive_;

    // A delay in seconds takes precedence over the frame count, though minimumFrames still holds.
    // With 0.5 seconds and frames of 0.2 seconds, elapsed runs 0, 0.2, 0.4, 0.6, so three frames
    // pass and Percent reads 0, 0.4, 0.8 times the scale.
    if (fault.DelaySeconds > 0.0) {
        double elapsed = 0.0;
        int waited = 0;
        while (elapsed < fault.DelaySeconds || waited < minimumFrames) {
            // Clamped because the loop can go on for minimumFrames after the seconds have run out.
            op->Percent = progressScale * static_cast<float>(std::min(1.0, elapsed / fault.DelaySeconds));
            co_await Wait::NextFrame();
            elapsed += Time::unscaledDeltaTime();
            ++waited;
        }
    } else {
        for (int i = 0; i < frames; ++i) {
            // Stops short of progressScale: 3 frames at a scale of 0.9 give 0, 0.3 and 0.6. With 0
            // frames the loop is skipped, so the division never sees a zero.
            op->Percent = progressScale * static_cast<float>(i) / static_cast<float>(frames);
            co_await Wait::NextFrame();
        }
    }
    if (fault.NeverFinishes) {
        // Once the content system is gone nothing would ever destroy a frame that begins waiting.
        if (alive.expired()) co_return false;
        co_await never; // destroyed with the content system, never resumed
        co_return false;
    }
    // The expiry test guards callers that go on to use the system; a false result therefore means
    // either a failing fault or a system that is gone.
    co_return !alive.expired() && !fault.Fails;
}

void ContentSystem::Start(std::shared_ptr<Detail::OperationStateBase> op, ContentOperation kind,
                          std::function<void()> work) {
    // Must come before Drive: with a delay of 0 frames the operation runs to its end inside this
    // call, and Drive's erase would otherwise come first and leave a finished operation listed as
    // running.
    running_[op->Id] = op;
    Drive(std::move(op), kind, std::move(work)).Forget();
}

Task<void> ContentSystem::Drive(std::shared_ptr<Detail::OperationStateBase> op, ContentOperation kind,
                                std::function<void()> work) {
    std::weak_ptr<bool> alive = alive_;
    // Lives in the coroutine frame, so its destructor runs when the function returns and also when
    // the frame is destroyed in the middle of a wait.
    const Detail::AbandonUnlessDone abandonUnlessDone(op);
    const bool goOn = co_await SimulateDelay(op, kind);
    // Nothing of `this` may be touched past this point if the system is gone. `op` stays usable,
    // because the frame holds its own shared_ptr.
    if (alive.expired()) co_return;
    // Taken off the list before the work runs, so code called by the work no longer counts this
    // operation as running.
    running_.erase(op->Id);
    if (!goOn) {
        FailOperation(*op, "Injected failure for '" + op->Key + "'");
        co_return;
    }
    try {
        work();
    } catch (const std::exception& e) {
        // Exceptions thrown by builders or callbacks end here as a failed operation instead of
        // escaping into a task nobody awaits.
        FailOperation(*op, e.what());
    }
}

void ContentSystem::FailOperation(Detail::OperationStateBase& op, const std::string& error) {
    // The first result stands: work that throws after it has already succeeded does not turn the
    // operation into a failure.
    if (op.Done) return;
    Debug::LogWarning("[Content] " + error);
    op.FailWith(error);
}

void ContentSystem::ReleaseOperation(Detail::OperationStateBase* op) {
    if (!op || op->Released) return;
    op->Released = true;
    // The callback is moved out before it is called. For an instance it leads to ReleaseInstance,
    // which sets OnRelease to null, and that would destroy the callable while it is still running.
    if (op->OnRelease) std::exchange(op->OnRelease, nullptr)();
}

void ContentSystem::ReleaseKey(const std::string& key) {
    auto it = refCounts_.find(key);
    if (it == refCounts_.end()) return;
    // An entry is erased at zero, so being present in refCounts_ means at least one reference;
    // UnloadUnusedAssets and LoadedKeys rely on that. The asset itself stays cached.
    if (--it->second <= 0) refCounts_.erase(it);
}

// --- catalogues ---------------------------------------------------------------------------------------

ContentHandle<void> ContentSystem::InitializeAsync() {
    auto op = NewOperation<void>("");
    // The closures here and below capture the bare pointer. It stays valid because Drive's frame
    // owns a shared_ptr to the operation for as long as the work runs.
    auto* raw = op.get();
    Start(op, ContentOperation{}, [this, raw] {
        if (catalogs_.InitializeFails) raw->Fail("The content system could not be initialised");
        else raw->Succeed();
    });
    return ContentHandle<void>(std::move(op));
}

ContentHandle<std::vector<std::string>> ContentSystem::CheckForCatalogUpdates() {
    auto op = NewOperation<std::vector<std::string>>("");
    auto* raw = op.get();
    Start(op, ContentOperation{}, [this, raw] {
        // Counted before the failure test, so failed checks are included.
        ++catalogs_.Checks;
        if (catalogs_.CheckFails) raw->Fail("The catalogue check failed");
        else raw->Succeed(catalogs_.AvailableUpdates);
    });
    return ContentHandle<std::vector<std::string>>(std::move(op));
}

ContentHandle<std::vector<std::string>> ContentSystem::UpdateCatalogs(std::vector<std::string> catalogIds) {
    auto op = NewOperation<std::vector<std::string>>("");
    auto* raw = op.get();
    Start(op, ContentOperation{}, [this, raw, ids = std::move(catalogIds)] {
        ++catalogs_.Updates;
        if (catalogs_.UpdateFails) {
            raw->Fail("The catalogue update failed");
            return;
        }
        auto& pending = catalogs_.AvailableUpdates;
        // Ids are not compared with the available ones. With {a, b} available and {b, c}
        // requested, {a} remains, while both b and c are recorded as updated.
        for (const std::string& id : ids) {
            pending.erase(std::remove(pending.begin(), pending.end(), id), pending.end());
            catalogs_.UpdatedCatalogs.push_back(id);
        }
        // Called once for the whole batch and before Succeed, so whoever waits on the operation
        // finds the registry already changed.
        if (catalogs_.OnUpdated && !ids.empty()) catalogs_.OnUpdated(registry_, ids);
        raw->Succeed(ids);
    });
    return ContentHandle<std::vector<std::string>>(std::move(op));
}

// --- locations and downloads --------------------------------------------------------------------------

std::vector<std::string> ContentSystem::ResolveKeys(const std::string& keyOrLabel) const {
    // A key hides a label of the same name: the result is then that key alone, not the label's
    // members.
    if (registry_.HasKey(keyOrLabel)) return {keyOrLabel};
    return registry_.KeysWithLabel(keyOrLabel);
}

ContentHandle<std::vector<std::string>> ContentSystem::LoadResourceLocationsAsync(const std::string& keyOrLabel) {
    auto op = NewOperation<std::vector<std::string>>(keyOrLabel);
    auto* raw = op.get();
    // The name is resolved when the work runs, not when the call is made, so registry changes
    // during the delay count.
    Start(op, ContentOperation::Locate, [this, raw] { raw->Succeed(ResolveKeys(raw->Key)); });
    return ContentHandle<std::vector<std::string>>(std::move(op));
}

ContentHandle<std::int64_t> ContentSystem::GetDownloadSizeAsync(const std::string& keyOrLabel) {
    auto op = NewOperation<std::int64_t>(keyOrLabel);
    auto* raw = op.get();
    Start(op, ContentOperation::DownloadSize, [this, raw] {
        const auto keys = ResolveKeys(raw->Key);
        // A known label with no keys behind it is not an error; it goes on and succeeds with a
        // size of 0.
        if (keys.empty() && !registry_.IsLabel(raw->Key)) {
            FailOperation(*raw, InvalidKey(raw->Key));
            return;
        }
        // Only keys not yet downloaded add up: for sizes 100, 50 and 25 with the first one
        // downloaded, the result is 75.
        std::int64_t total = 0;
        for (const std::string& key : keys)
            if (!IsDownloaded(key)) total += registry_.DownloadSize(key);
        raw->Succeed(total);
    });
    return ContentHandle<std::int64_t>(std::move(op));
}

ContentHandle<void> ContentSystem::DownloadDependenciesAsync(const std::string& keyOrLabel) {
    auto op = NewOperation<void>(keyOrLabel);
    auto* raw = op.get();
    Start(op, ContentOperation::Download, [this, raw] {
        const auto keys = ResolveKeys(raw->Key);
        if (keys.empty() && !registry_.IsLabel(raw->Key)) {
            FailOperation(*raw, InvalidKey(raw->Key));
            return;
        }
        // Downloading only marks the names, which brings their later size to 0. Loading does not
        // consult this set, so an asset can be loaded without it.
        for (const std::string& key : keys) downloaded_.insert(key);
        raw->Succeed();
    });
    return ContentHandle<void>(std::move(op));
}

// --- assets -------------------------------------------------------------------------------------------

SceneObject* ContentSystem::BuildTemplate(const std::string& key, std::string& error) {
    const auto* builder = registry_.FindTemplate(key);
    if (!builder) {
        // Tells a key registered as something else apart from a name that is not registered at
        // all.
        error = registry_.HasKey(key) ? "'" + key + "' is not an object template" : InvalidKey(key);
        return nullptr;
    }
    SceneObject& root = world_->CreateSceneObject(key, &world_->TemplateScene());
    try {
        (*builder)(root);
    } catch (const std::exception& e) {
        // Removes the half-built object from the template scene. The callers cache only a non-null
        // result, so the next request builds from scratch.
        world_->DestroyImmediate(&root);
        error = "Building the template '" + key + "' failed: " + e.what();
        return nullptr;
    }
    return &root;
}

std::shared_ptr<void> ContentSystem::MakeData(const std::string& key, std::type_index type, std::string& error) {
    const auto* source = registry_.FindDataAsset(key);
    if (!source) {
        error = registry_.HasKey(key) ? "'" + key + "' is not a data asset" : InvalidKey(key);
        return nullptr;
    }
    // The types must be identical; a base class does not match. The result travels as void* and is
    // cast straight back to the requested type, which is only valid for the exact type.
    if (source->Type != type) {
        error = "'" + key + "' is not a " + TypeText(type);
        return nullptr;
    }
    try {
        // An asset without a file is made from code alone, and Make gets null in place of the
        // JSON.
        if (source->RelativePath.empty()) return source->Make(nullptr);
        const std::string path = Files::Combine(contentRoot_, source->RelativePath);
        auto text = Files::ReadAllText(path);
        if (!text) {
            error = "Data asset '" + key + "' could not be read: " + text.Error;
            return nullptr;
        }
        // Malformed JSON throws, and the handler below turns that into an error naming the key.
        const nlohmann::json json = nlohmann::json::parse(*text);
        return source->Make(&json);
    } catch (const std::exception& e) {
        error = "Data asset '" + key + "' is not valid: " + e.what();
        return nullptr;
    }
}

// Finds or loads the asset but takes no reference; a caller that keeps the pointer must Retain the
// key, or the next UnloadUnusedAssets may drop it.
void* ContentSystem::LoadAssetObject(const std::string& key, std::type_index type, std::string& error) {
    auto it = assets_.find(key);
    if (it != assets_.end()) {
        Asset& a = it->second;
        // One entry can hold a template and a data asset for the same key. If only the other kind
        // is present, control falls through and the missing one is loaded.
        if (type == typeid(SceneObject)) {
            if (a.Template) return a.Template;
        } else if (a.Data) {
            if (a.DataType == type) return a.Data.get();
            error = "'" + key + "' is not a " + TypeText(type);
            return nullptr;
        }
    }
    if (type == typeid(SceneObject)) {
        SceneObject* t = BuildTemplate(key, error);
        // The entry is created only after a successful build, so a failed load never makes the key
        // look resident.
        if (t) assets_[key].Template = t;
        return t;
    }
    std::shared_ptr<void> data = MakeData(key, type, error);
    if (!data) return nullptr;
    Asset& a = assets_[key];
    a.Data = std::move(data);
    a.DataType = type;
    return a.Data.get();
}

void* ContentSystem::AcquireAsset(const std::string& key, std::type_index type, Detail::OperationStateBase& op,
                                  std::string& error) {
    void* asset = LoadAssetObject(key, type, error);
    if (!asset) return nullptr;
    // Retained only once the load has succeeded, and paired with the one ReleaseKey in OnRelease;
    // a failed operation has nothing to give back.
    Retain(key);
    op.OnRelease = [this, key] { ReleaseKey(key); };
    return asset;
}

std::vector<void*> ContentSystem::AcquireLabel(const std::string& label, std::type_index type,
                                               Detail::OperationStateBase& op, std::string& error) {
    const auto keys = ResolveKeys(label);
    if (keys.empty() && !registry_.IsLabel(label)) {
        error = InvalidKey(label);
        return {};
    }
    // An empty list can be a success, when no key under the label has the wanted type. The caller
    // tells failure by `error`, not by emptiness.
    std::vector<void*> assets;
    std::vector<std::string> held;
    for (const std::string& key : keys) {
        // Keys of another kind under the label are skipped, as a typed label load does.
        const bool matches = type == typeid(SceneObject)
                                 ? registry_.FindTemplate(key) != nullptr
                                 : registry_.FindDataAsset(key) && registry_.FindDataAsset(key)->Type == type;
        if (!matches) continue;
        void* asset = LoadAssetObject(key, type, error);
        if (!asset) {
            // All or nothing: if the third of three keys fails, the references on the first two
            // are given back. Their assets stay cached until the next unload.
            for (const std::string& k : held) ReleaseKey(k);
            return {};
        }
        Retain(key);
        held.push_back(key);
        assets.push_back(asset);
    }
    // The closure owns a copy of the retained keys, so later changes to the label do not alter
    // what is given back.
    op.OnRelease = [this, held] {
        for (const std::string& k : held) ReleaseKey(k);
    };
    return assets;
}

SceneObject* ContentSystem::InstantiateNow(Detail::OperationState<SceneObject*>& op, Transform* parent,
                                          const Vector3* position, const Quaternion* rotation, std::string& error) {
    auto* tpl = static_cast<SceneObject*>(LoadAssetObject(op.Key, typeid(SceneObject), error));
    if (!tpl) return nullptr;
    // `position` and `rotation` come as a pair: `rotation` is dereferenced whenever `position` is
    // set.
    SceneObject& copy = position ? world_->Instantiate(*tpl, *position, *rotation, parent)
                                : world_->Instantiate(*tpl, parent);
    Retain(op.Key);
    const ObjectId id = copy.InstanceId();
    // The operation is held weakly, so tracking an instance does not keep its operation alive
    // after the handles are gone.
    instances_[id] = Instance{op.Key, op.weak_from_this()};
    // Captures the id, not the pointer, since other code may destroy the instance first. The
    // lookup then gives null, ReleaseInstance does nothing, and the reference is recovered by
    // UnloadUnusedAssets.
    op.OnRelease = [this, id] { ReleaseInstance(static_cast<SceneObject*>(Object::FindById(id))); };
    return &copy;
}

ContentHandle<SceneObject*> ContentSystem::InstantiateAsync(const std::string& key, Transform* parent) {
    auto op = NewOperation<SceneObject*>(key);
    auto* raw = op.get();
    Ref<Transform> parentRef(parent);
    // Tells "no parent was asked for" from "the parent has since been destroyed"; both leave the
    // Ref empty when the work runs, and the second must not quietly produce a root object.
    const bool hadParent = parent != nullptr;
    Start(op, ContentOperation::Instantiate, [this, raw, parentRef, hadParent] {
        if (hadParent && !parentRef) {
            raw->Fail("The parent of '" + raw->Key + "' was destroyed before the instance was made");
            return;
        }
        std::string error;
        SceneObject* go = InstantiateNow(*raw, parentRef.Get(), nullptr, nullptr, error);
        if (go) raw->Succeed(go);
        else FailOperation(*raw, error);
    });
    return ContentHandle<SceneObject*>(std::move(op));
}

ContentHandle<SceneObject*> ContentSystem::InstantiateAsync(const std::string& key, const Vector3& position,
                                                           const Quaternion& rotation, Transform* parent) {
    auto op = NewOperation<SceneObject*>(key);
    auto* raw = op.get();
    Ref<Transform> parentRef(parent);
    const bool hadParent = parent != nullptr;
    // Position and rotation are captured by value, because the caller's references may be dead by
    // the time the work runs.
    Start(op, ContentOperation::Instantiate, [this, raw, parentRef, hadParent, position, rotation] {
        if (hadParent && !parentRef) {
            raw->Fail("The parent of '" + raw->Key + "' was destroyed before the instance was made");
            return;
        }
        std::string error;
        SceneObject* go = InstantiateNow(*raw, parentRef.Get(), &position, &rotation, error);
        if (go) raw->Succeed(go);
        else FailOperation(*raw, error);
    });
    return ContentHandle<SceneObject*>(std::move(op));
}

bool ContentSystem::ReleaseInstance(SceneObject* instance) {
    if (!instance) return false;
    auto it = instances_.find(instance->InstanceId());
    if (it == instances_.end()) return false;
    // Copied, because erasing the entry below destroys the string it comes from.
    const std::string key = it->second.Key;
    // Marks the operation as released too, so releasing its handle afterwards does not give the
    // reference back twice.
    if (auto op = it->second.Operation.lock()) {
        op->Released = true;
        op->OnRelease = nullptr;
    }
    // Once the entry is gone, a second call for the same object returns false and leaves the count
    // alone.
    instances_.erase(it);
    ReleaseKey(key);
    world_->Destroy(instance);
    return true;
}

void ContentSystem::UnloadUnusedAssets() {
    // This pass must come first: it gives back the references of instances destroyed elsewhere. If
    // such an instance held the last reference to its key, the second pass can drop the template
    // in the same call.
    for (auto it = instances_.begin(); it != instances_.end();) {
        if (Object::FindById(it->first)) {
            ++it;
            continue;
        }
        ReleaseKey(it->second.Key);
        it = instances_.erase(it);
    }
    for (auto it = assets_.begin(); it != assets_.end();) {
        // Counts are per key, not per kind, so one reference keeps both the template and the data
        // asset of that key.
        if (refCounts_.count(it->first)) {
            ++it;
            continue;
        }
        if (it->second.Template && !it->second.Template->IsDestroyed()) world_->DestroyImmediate(it->second.Template);
        it = assets_.erase(it);
    }
}

// --- resources ----------------------------------------------------------------------------------------

const SceneObject* ContentSystem::LoadTemplate(const std::string& key) {
    return static_cast<const SceneObject*>(LoadResourceErased(key, typeid(SceneObject)));
}

// Shares BuildTemplate and MakeData with the handle loads but caches in resources_, which
// UnloadUnusedAssets never visits. A key loaded both ways therefore exists twice, and neither copy
// affects the other.
void* ContentSystem::LoadResourceErased(const std::string& name, std::type_index type) {
    auto it = resources_.find(name);
    std::string error;
    if (it != resources_.end()) {
        Asset& a = it->second;
        if (type == typeid(SceneObject) && a.Template) return a.Template;
        if (type != typeid(SceneObject) && a.Data) {
            if (a.DataType == type) return a.Data.get();
            Debug::LogError("[Resources] '" + name + "' is not a " + TypeText(type));
            return nullptr;
        }
    }
    void* found = nullptr;
    if (type == typeid(SceneObject)) {
        if (SceneObject* t = BuildTemplate(name, error)) found = resources_[name].Template = t;
    } else if (std::shared_ptr<void> data = MakeData(name, type, error)) {
        Asset& a = resources_[name];
        a.Data = std::move(data);
        a.DataType = type;
        found = a.Data.get();
    }
    // Failures are not cached, so each further call tries again and logs again.
    if (!found) Debug::LogError("[Resources] " + error);
    return found;
}

// --- state --------------------------------------------------------------------------------------------

int ContentSystem::ReferenceCount(const std::string& key) const {
    auto it = refCounts_.find(key);
    // A missing entry is the normal form of zero.
    return it == refCounts_.end() ? 0 : it->second;
}

// Can stay true at a reference count of 0, until UnloadUnusedAssets runs. Resources do not count
// here.
bool ContentSystem::IsResident(const std::string& key) const { return assets_.count(key) != 0; }

std::vector<std::string> ContentSystem::LoadedKeys() const {
    std::vector<std::string> keys;
    // No test of the count is needed, as entries vanish at zero; the sorted order comes from
    // std::map.
    for (const auto& [key, count] : refCounts_) keys.push_back(key);
    return keys;
}

} // namespace Engine
