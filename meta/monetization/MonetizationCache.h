#pragma once
// Monetization data in files of its own under "MonetizationCache" in the persistent data folder: a
// copy of the shop catalogue, the pending purchases and the last synchronisation time. File work
// runs on worker threads and every operation continues on the main thread. Pending-purchase saves
// and clears run one after another (an overlapping save waits for the one before); a file that
// does not read is kept aside as "<name>.bad" before anything replaces it; writes go to a
// temporary file that is renamed over the old one.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/catalog/PurchaseData.h"
#include "engine/format/TimeSpan.h"
#include "engine/tasks/Task.h"
#include "engine/tasks/TaskCompletionSource.h"

namespace Engine {
class WorkerPool;
}

namespace Client::Monetization::Cache {

struct PurchaseItemList {
    std::vector<ShopItemData> Items;
};

class IMonetizationCache {
public:
    virtual ~IMonetizationCache() = default;
    virtual Engine::Task<bool> SavePurchaseDataAsync(PurchaseData data) = 0;
    virtual Engine::Task<std::optional<PurchaseData>> LoadPurchaseDataAsync() = 0;
    virtual Engine::Task<bool> SavePendingPurchaseAsync(ShopItemData item) = 0;
    virtual Engine::Task<std::vector<ShopItemData>> LoadPendingPurchasesAsync() = 0;
    virtual Engine::Task<void> ClearPendingPurchasesAsync() = 0;
    virtual Engine::Task<bool> IsDataStaleAsync(Engine::TimeSpan maxAge) = 0;
    virtual Engine::Task<void> UpdateLastSyncTimeAsync() = 0;
};

class MonetizationCache final : public IMonetizationCache {
public:
    static constexpr const char* PurchaseDataFileName = "purchase_data.json";
    static constexpr const char* PendingPurchasesFileName = "pending_purchases.json";
    static constexpr const char* LastSyncFileName = "last_sync.txt";

    MonetizationCache();
    ~MonetizationCache() override;

    Engine::Task<bool> SavePurchaseDataAsync(PurchaseData data) override;
    Engine::Task<std::optional<PurchaseData>> LoadPurchaseDataAsync() override;
    Engine::Task<bool> SavePendingPurchaseAsync(ShopItemData item) override;
    Engine::Task<std::vector<ShopItemData>> LoadPendingPurchasesAsync() override;
    Engine::Task<void> ClearPendingPurchasesAsync() override;
    Engine::Task<bool> IsDataStaleAsync(Engine::TimeSpan maxAge) override;
    Engine::Task<void> UpdateLastSyncTimeAsync() override;
    Engine::Task<void> ClearAllCacheAsync();

    const std::string& CacheDirectory() const { return _cacheDirectory; }
    std::string PathOf(const char* fileName) const;

    // The JSON forms of the files.
    static std::string ToJson(const PurchaseData& data);
    static std::string ToJson(const PurchaseItemList& list);
    static bool FromJson(const std::string& text, PurchaseData& data, std::string* error);
    static bool FromJson(const std::string& text, PurchaseItemList& list, std::string* error);

private:
    // Waits for the pending-purchase operation before; the returned source ends this one.
    Engine::Task<void> TakePendingTurn(Engine::TaskCompletionSource<void>& mine);
    Engine::Task<std::vector<ShopItemData>> ReadPending();
    void KeepAside(const std::string& path) const;

    std::string _cacheDirectory;
    std::unique_ptr<Engine::WorkerPool> _workers;
    std::optional<Engine::TaskCompletionSource<void>> _pendingTail;
};

} // namespace Client::Monetization::Cache
