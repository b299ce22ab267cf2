/*
 * Sells the shop's items through a platform store and guards each paid transaction against a
 * second delivery. Initialisation hands the catalogue to the store and waits until the store calls
 * back on this object. A purchase is only started here; its outcome arrives in ProcessPurchase or
 * OnPurchaseFailed, and listeners hear it through the events rather than the returned task.
 * ProcessPurchase answers Complete only for a transaction known to be granted and otherwise
 * Pending, which leaves it with the store. GrantHandler has to be set before anything new can be
 * delivered.
 */
#include "meta/CorvuIAPService.h"

#include <cstdio>
#include <exception>

#include "core/save/SaveSystem.h"
#include "engine/io/Application.h"
#include "engine/io/Files.h"
#include "engine/log/Debug.h"
#include "engine/tasks/TaskCompletionSource.h"
#include "engine/tasks/Waits.h"
#include "meta/monetization/DeliveryJournal.h"
#include "platform/ReceiptSignature.h"
#include "platform/ServicesStartup.h"

namespace {

// These defaults are read when an instance is constructed, so a later change reaches only
// instances made afterwards. Constructor replaces the store and services of one instance and
// leaves its receipt key alone.
Platform::Store* defaultStore = nullptr;
Platform::ServicesStartup* defaultServices = nullptr;
std::string defaultReceiptKey;

const char* ProductTypeName(::ProductType type) {
    switch (type) {
    case ProductType::Consumable: return "Consumable";
    case ProductType::NonConsumable: return "NonConsumable";
    case ProductType::Subscription: return "Subscription";
    }
    return "Consumable";
}

Platform::ProductType ToStore(::ProductType type) {
    switch (type) {
    case ProductType::NonConsumable: return Platform::ProductType::NonConsumable;
    case ProductType::Subscription: return Platform::ProductType::Subscription;
    case ProductType::Consumable: break;
    }
    // Consumable is also the result for a value outside the enum, matching the name
    // ProductTypeName gives it in the log.
    return Platform::ProductType::Consumable;
}

// Only what has a grant is sold by the store: coins, gems and the three kinds of exclusive item.
bool SellableCategory(const ShopItemData& item) {
    if (item.Category == ShopCategory::Coins || item.Category == ShopCategory::Gems) return true;
    if (item.Category != ShopCategory::Exclusive) return false;
    // The range test turns away a number below 0 or past Vinyls, which an enum read from data can
    // hold.
    const int kind = static_cast<int>(item.ExclusiveCategory);
    return kind >= 0 && kind <= static_cast<int>(ExclusiveCategory::Vinyls);
}

const char* Bool(bool b) { return b ? "True" : "False"; }

} // namespace

CorvuIAPService::CorvuIAPService()
    : _receiptPublicKey(defaultReceiptKey), _store(defaultStore), _services(defaultServices) {}

// A copy takes the catalogue, the key, the restore flag and the platform pointers. Initialisation
// state, journal and handlers are not carried over, so the copy needs its own InitializeAsync and
// GrantHandler.
CorvuIAPService::CorvuIAPService(const CorvuIAPService& other)
    : Engine::Component(other), _purchaseData(other._purchaseData), _receiptPublicKey(other._receiptPublicKey),
      _restoreSupported(other._restoreSupported), _store(other._store), _services(other._services) {}

CorvuIAPService::~CorvuIAPService() = default;

void CorvuIAPService::SetDefaultPlatform(Platform::Store* store, Platform::ServicesStartup* services) {
    defaultStore = store;
    defaultServices = services;
}

void CorvuIAPService::SetDefaultReceiptKey(std::string publicKeyPem) { defaultReceiptKey = std::move(publicKeyPem); }

void CorvuIAPService::Constructor(Platform::Store* store, Platform::ServicesStartup* services) {
    _store = store;
    _services = services;
}

// Opened on first use, so the data path is asked for only when a purchase needs the journal; later
// calls return the same object.
DeliveryJournal& CorvuIAPService::Journal() {
    if (!_journal)
        _journal = std::make_unique<DeliveryJournal>(
            Engine::Files::Combine(Engine::Application::PersistentDataPath(), CacheFolderName));
    return *_journal;
}

Engine::Task<bool> CorvuIAPService::InitializeAsync() {
    if (_isInitialized) {
        Engine::Debug::Log("[CorvuIAPService] Already initialized");
        co_return true;
    }
    try {
        Engine::Debug::Log("[CorvuIAPService] Starting initialization...");
        // With no services object this step is skipped and set-up goes straight on to the
        // catalogue. Otherwise the store is not touched until the services have started.
        if (_services && _services->State() != Platform::ServicesState::Initialized) {
            Engine::Debug::Log("[CorvuIAPService] Initializing Corvu Services...");
            // Named first: GCC 12 mishandles temporaries inside a co_await expression.
            const Platform::StartupOptions options;
            Engine::Task<void> start = _services->InitializeAsync(options);
            // The token is taken before suspending. OnDestroy drops it, so a failed lock after the
            // wait means the members must not be used any more.
            std::weak_ptr<int> alive = _alive;
            co_await start;
            if (!alive.lock()) co_return false;
            Engine::Debug::Log("[CorvuIAPService] Corvu Services initialized successfully");
        } else {
            Engine::Debug::Log("[CorvuIAPService] Corvu Services already initialized");
        }
        _productIdToItemMap = CreateProductIdMapping();
        Engine::Debug::Log("[CorvuIAPService] Created product mapping with " + std::to_string(_productIdToItemMap.size()) +
                           " products");
        const std::vector<ShopItemData> items = GetAllPurchaseItems();
        Engine::Debug::Log("[CorvuIAPService] Found " + std::to_string(items.size()) + " purchase items");
        std::vector<Platform::ProductDefinition> products;
        for (const ShopItemData& item : items) {
            // An item without an id cannot be named to the store, so it is left out with a warning
            // while the rest of the catalogue is still registered.
            if (item.ProductId.empty()) {
                Engine::Debug::LogWarning("[CorvuIAPService] Skipping item with empty ProductId: " + item.Title);
                continue;
            }
            products.push_back({item.ProductId, ToStore(item.ProductType)});
            Engine::Debug::Log("[CorvuIAPService] Added product: " + item.ProductId + " (" + ProductTypeName(item.ProductType) + ")");
        }
        // The throw is caught below, so a device without a store gives the caller false, not an
        // exception.
        if (!_store) throw std::runtime_error("no store on this device");
        // Cleared before Initialize, because the store may answer from inside that call. Clearing
        // it afterwards would lose a failure reported at once and keep the loop below waiting for
        // the timeout.
        _initializationFailed = false;
        Engine::Debug::Log("[CorvuIAPService] Initializing CorvuPurchasing...");
        _store->Initialize(*this, std::move(products));
        Engine::Debug::Log("[CorvuIAPService] CorvuPurchasing.Initialize called successfully");

        Engine::Debug::Log("[CorvuIAPService] Waiting for initialization (timeout: 30s)...");
        // Counted in the waits' own game time, so an injected clock gives the same run every time.
        double elapsed = 0.0;
        std::weak_ptr<int> alive = _alive;
        // The loop polls the two flags that OnInitialized and OnInitializeFailed set, so an answer
        // is noticed within one 50 ms step.
        while (!_isInitialized && !_initializationFailed && elapsed < InitializationTimeoutSeconds) {
            co_await Engine::Delay(50);
            if (!alive.lock()) co_return false;
            elapsed += 0.05;
            // The phase is the time since the last multiple of 5 seconds: 12.3 gives 12.3 - 10 =
            // 2.3 and stays quiet, while about 10.05 gives 0.05 and logs. The test for more than 1
            // second keeps the very first steps, whose phase is also small, out of the log.
            const double phase = elapsed - 5.0 * static_cast<int>(elapsed / 5.0);
            if (phase < 0.1 && elapsed > 1.0) {
                char text[32];
                std::snprintf(text, sizeof text, "%.1f", elapsed);
                Engine::Debug::Log(std::string("[CorvuIAPService] Still waiting for initialization... (") + text +
                                   "s elapsed)");
            }
        }
        if (_isInitialized) {
            Engine::Debug::Log("[CorvuIAPService] Initialized successfully");
            co_return true;
        }
        if (_initializationFailed) {
            // The store has answered: waiting out the timeout would change nothing.
            Engine::Debug::LogError("[CorvuIAPService] Initialization ended: the store reported a failure");
            co_return false;
        }
        // A timeout does not cancel the store's start. If the store answers later, OnInitialized
        // still sets the flag and purchases open, although this call has already returned false.
        Engine::Debug::LogError("[CorvuIAPService] Initialization timeout after 30 seconds");
        co_return false;
    } catch (const std::exception& e) {
        Engine::Debug::LogError(std::string("[CorvuIAPService] Initialization failed with exception: ") + e.what());
        Engine::Debug::LogError("[CorvuIAPService] Stack trace: (not available)");
    }
    co_return false;
}

// The store's success answer, which ends the wait in InitializeAsync. The address of the store is
// kept for later calls, so the store must live as long as this component uses it.
void CorvuIAPService::OnInitialized(Platform::Store& store) {
    Engine::Debug::Log("[CorvuIAPService] OnInitialized called");
    _storeController = &store;
    _isInitialized = true;
    const auto products = store.Products();
    Engine::Debug::Log("[CorvuIAPService] Initialized successfully with " + std::to_string(products.size()) + " products");
    for (const auto& p : products)
        Engine::Debug::Log("[CorvuIAPService] Product: " + p.Definition.Id + " - Available: " + Bool(p.AvailableToPurchase) +
                           " - Price: " + p.Metadata.LocalizedPriceString);
}

void CorvuIAPService::OnInitializeFailed(Platform::InitializationFailureReason reason, const std::string& message) {
    if (message.empty())
        Engine::Debug::LogError(std::string("[CorvuIAPService] Initialization failed with reason: ") + Platform::ToString(reason));
    else
        Engine::Debug::LogError(std::string("[CorvuIAPService] Initialization failed with reason: ") +
                                Platform::ToString(reason) + " - Message: " + message);
    _isInitialized = false;
    // Set apart from _isInitialized so the wait can tell a refusal from no answer yet and stop
    // early.
    _initializationFailed = true;
}

// True means the purchase was handed to the store, not that it was paid or delivered. The refusals
// before the try block only log and return false; a missing or unavailable product, or an
// exception, also raises PurchaseFailed.
Engine::Task<bool> CorvuIAPService::PurchaseProductAsync(ShopItemData item) {
    if (!_isInitialized) {
        Engine::Debug::LogWarning("[CorvuIAPService] Not initialized - cannot process purchase");
        co_return false;
    }
    if (!_storeController) {
        Engine::Debug::LogError("[CorvuIAPService] Store controller is null");
        co_return false;
    }
    if (!SellableCategory(item)) {
        Engine::Debug::LogWarning("[CorvuIAPService] Not sold by the store: " + item.Title + " (category " +
                                  std::to_string(static_cast<int>(item.Category)) + ")");
        co_return false;
    }
    // An optional veto that runs before the store is asked for anything. An empty string lets the
    // purchase go on; other text is the reason it was refused.
    if (PurchaseCheck) {
        if (std::string reason = PurchaseCheck(item); !reason.empty()) {
            Engine::Debug::LogWarning("[CorvuIAPService] Purchase refused for " + item.ProductId + ": " + reason);
            co_return false;
        }
    }
    try {
        Engine::Debug::Log("[CorvuIAPService] Starting purchase for product: " + item.ProductId);
        auto product = _storeController->FindProduct(item.ProductId);
        if (!product) {
            Engine::Debug::LogError("[CorvuIAPService] Product not found: " + item.ProductId);
            PurchaseFailed.Invoke(PurchaseResult{false, item, "Product not found", {}});
            co_return false;
        }
        if (!product->AvailableToPurchase) {
            Engine::Debug::LogWarning("[CorvuIAPService] Product not available for purchase: " + item.ProductId);
            PurchaseFailed.Invoke(PurchaseResult{false, item, "Product not available", {}});
            co_return false;
        }
        Engine::Debug::Log("[CorvuIAPService] Initiating purchase for: " + item.Title +
                           " (Price: " + product->Metadata.LocalizedPriceString + ")");
        _storeController->InitiatePurchase(item.ProductId);
        co_return true;
    } catch (const std::exception& e) {
        Engine::Debug::LogError(std::string("[CorvuIAPService] Purchase failed: ") + e.what());
        Engine::Debug::LogError("[CorvuIAPService] Stack trace: (not available)");
        PurchaseFailed.Invoke(PurchaseResult{false, item, e.what(), {}});
    }
    co_return false;
}

// Handles a paid purchase reported by the store, which may report the same one again after
// Pending. The receipt is verified first, so an unverified transaction id never reaches the
// journal or the save. Earlier grants are then looked for in the journal and in the save, and only
// a transaction found in neither is granted.
Platform::PurchaseProcessingResult CorvuIAPService::ProcessPurchase(const Platform::StoreProduct& product) {
    using Platform::PurchaseProcessingResult;
    const std::string& id = product.Definition.Id;
    if (id.empty()) {
        Engine::Debug::LogError("[CorvuIAPService] ProcessPurchase called with null product");
        return PurchaseProcessingResult::Pending;
    }
    std::optional<ShopItemData> item = FindShopItemDataById(id);
    if (!item) {
        // Kept with the store: a later catalogue may know it.
        Engine::Debug::LogError("[CorvuIAPService] Unknown product ID: " + id);
        return PurchaseProcessingResult::Pending;
    }
    std::string why;
    auto receipt = Platform::ReceiptSignature::Verify(product.Receipt, _receiptPublicKey, &why);
    // A valid signature is not enough; the receipt must also name this product and this
    // transaction. One signed for product A and transaction 7 passes neither for product B nor for
    // transaction 8.
    if (receipt && (receipt->Payload != id || receipt->TransactionId != product.TransactionId)) {
        why = "the receipt is for another purchase";
        receipt.reset();
    }
    if (!receipt) {
        Engine::Debug::LogError("[CorvuIAPService] Receipt rejected for " + id + ": " + why);
        PurchaseFailed.Invoke(PurchaseResult{false, item, "Receipt not verified", product.TransactionId});
        return PurchaseProcessingResult::Pending;
    }
    const std::string& tx = product.TransactionId;
    DeliveryJournal& journal = Journal();
    // Reached when the store reports a delivered transaction once more. Answering Complete without
    // a grant or an event keeps the player from receiving the item twice.
    if (journal.Find(tx) == DeliveryJournal::State::Granted) {
        Engine::Debug::Log("[CorvuIAPService] Transaction " + tx + " was already delivered: confirmed again");
        return PurchaseProcessingResult::Complete;
    }
    if (SaveSystem::Carries(tx)) {
        // Granted and saved, but the run stopped before the journal heard of it.
        Engine::Debug::Log("[CorvuIAPService] Transaction " + tx + " is already in the save: confirmed");
        // The save lets go of the id only once the journal holds it. If that write fails, the id
        // stays in the save and a repeated report still ends here without a second grant.
        if (journal.MarkGranted(tx)) SaveSystem::Release(tx);
        return PurchaseProcessingResult::Complete;
    }
    // Checked before anything is recorded, so the transaction stays untouched and can be delivered
    // when it is reported again with a handler in place.
    if (!GrantHandler) {
        Engine::Debug::LogWarning("[CorvuIAPService] Nobody grants purchases yet: " + tx + " stays pending");
        return PurchaseProcessingResult::Pending;
    }
    // The receipt of the transaction is journalled before the grant; if that fails, nothing is
    // granted. Take transaction 42: a stop before the grant is saved leaves it received but absent
    // from the save, so the next report grants it. A stop after that save finds it through Carries
    // and only confirms it.
    if (!journal.MarkReceived(tx, id)) return PurchaseProcessingResult::Pending;
    // The grant's save carries the transaction, so a stop before the journal's next line still
    // shows whether it was saved.
    SaveSystem::Carry(tx);
    // Starts false, so a handler that throws ends in the same branch as one that refuses.
    bool granted = false;
    try {
        granted = GrantHandler(*item);
    } catch (const std::exception& e) {
        Engine::Debug::LogError(std::string("[CorvuIAPService] Grant failed: ") + e.what());
    }
    if (!granted) {
        // Without this release a later save would carry the id of an undelivered purchase, and the
        // next report would be confirmed by the Carries check with nothing granted.
        SaveSystem::Release(tx);
        Engine::Debug::LogError("[CorvuIAPService] Purchase of " + id + " not granted: " + tx + " stays pending");
        PurchaseFailed.Invoke(PurchaseResult{false, item, "Not delivered", tx});
        return PurchaseProcessingResult::Pending;
    }
    // Until the journal holds it, the saves go on carrying the transaction.
    if (journal.MarkGranted(tx)) SaveSystem::Release(tx);
    // Raised only for a fresh grant and after the journal write was tried; the two branches for
    // earlier grants confirm silently.
    PurchaseCompleted.Invoke(PurchaseResult{true, item, {}, tx});
    Engine::Debug::Log("[CorvuIAPService] Purchase completed: " + item->Title);
    return PurchaseProcessingResult::Complete;
}

void CorvuIAPService::OnPurchaseFailed(const Platform::StoreProduct& product, Platform::PurchaseFailureReason reason) {
    // The item in the result is empty when the catalogue does not know the product, so listeners
    // must check it before use.
    PurchaseFailed.Invoke(PurchaseResult{false, FindShopItemDataById(product.Definition.Id), Platform::ToString(reason), {}});
    Engine::Debug::LogError(std::string("[CorvuIAPService] Purchase failed: ") + Platform::ToString(reason));
}

Engine::Task<bool> CorvuIAPService::RestorePurchasesAsync() {
    if (!_isInitialized || !_storeController) {
        Engine::Debug::LogWarning("[CorvuIAPService] Not initialized");
        co_return false;
    }
    if (!_restoreSupported) {
        Engine::Debug::LogWarning("[CorvuIAPService] Restore not supported on this platform");
        co_return false;
    }
    Engine::TaskCompletionSource<bool> done;
    // The callback holds its own copy of the completion source, so it works whether the store
    // answers at once or long after. No member is read after the wait, so no token check is needed
    // here.
    _storeController->RestoreTransactions([done](bool ok) mutable { done.TrySetResult(ok); });
    co_return co_await done.Task();
}

bool CorvuIAPService::IsProductAvailable(const std::string& productId) const {
    if (!_isInitialized || !_storeController) return false;
    auto product = _storeController->FindProduct(productId);
    return product && product->AvailableToPurchase;
}

// An empty string stands for not initialised, unknown and unavailable alike; callers cannot tell
// these apart from the result.
std::string CorvuIAPService::GetLocalizedPrice(const std::string& productId) const {
    if (!_isInitialized || !_storeController) return {};
    auto product = _storeController->FindProduct(productId);
    if (!product || !product->AvailableToPurchase) return {};
    return product->Metadata.LocalizedPriceString;
}

std::vector<ShopItemData> CorvuIAPService::GetAllPurchaseItems() const {
    std::vector<ShopItemData> all;
    // The list order, coins, gems, exclusive, then rewards, decides which item counts when two
    // share an id.
    for (const auto* list : {&_purchaseData.CoinsItem, &_purchaseData.GemsItem, &_purchaseData.ExclusiveItem,
                             &_purchaseData.RewardItem})
        all.insert(all.end(), list->begin(), list->end());
    return all;
}

std::map<std::string, ShopItemData> CorvuIAPService::CreateProductIdMapping() const {
    std::map<std::string, ShopItemData> map;
    for (const ShopItemData& item : GetAllPurchaseItems())
        if (!item.ProductId.empty()) map[item.ProductId] = item;
    return map;
}

// Scans the lists afresh on each call and returns a copy of the first match. An empty id matches
// nothing, even though the catalogue may hold items without one.
std::optional<ShopItemData> CorvuIAPService::FindShopItemDataById(const std::string& productId) const {
    for (const ShopItemData& item : GetAllPurchaseItems())
        if (!productId.empty() && item.ProductId == productId) return item;
    return std::nullopt;
}

void CorvuIAPService::OnDestroy() {
    // With the handler gone, a new purchase reported after this point stays Pending instead of
    // being granted through an owner that may no longer exist. Dropping the token stops the
    // coroutines that are still waiting.
    GrantHandler = nullptr;
    _alive.reset();
}
