#pragma once
// The in-app store service: registers the catalogue's products with the device's store, waits for
// it, starts purchases and turns the store's answers into PurchaseResult events. A delivered
// purchase is checked (receipt signature against the configured store key, the catalogue, the
// delivery journal), granted through GrantHandler, and only confirmed to the store once the grant
// is saved: until then the store keeps it and reports it again. A component of the object
// template "IAPCore".
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/catalog/PurchaseData.h"
#include "engine/core/Component.h"
#include "engine/tasks/Task.h"
#include "engine/ui/UiEvent.h"
#include "meta/monetization/MonetizationRecords.h"
#include "platform/Store.h"

namespace Platform {
class ServicesStartup;
}
class DeliveryJournal;

class CorvuIAPService : public Engine::Component, private Platform::StoreListener {
public:
    static constexpr double InitializationTimeoutSeconds = 30.0;
    static constexpr const char* CacheFolderName = "MonetizationCache";

    CorvuIAPService();
    CorvuIAPService(const CorvuIAPService& other);
    ~CorvuIAPService() override;

    // The store and cloud services the templates made from now on use (neither owned).
    static void SetDefaultPlatform(Platform::Store* store, Platform::ServicesStartup* services);
    // The key receipts are checked against, for the services made from now on.
    static void SetDefaultReceiptKey(std::string publicKeyPem);
    void Constructor(Platform::Store* store, Platform::ServicesStartup* services = nullptr);

    ::PurchaseData _purchaseData;
    // PEM text of the store's public key; a purchase whose receipt it does not verify is not granted.
    std::string _receiptPublicKey;
    // Restore is offered by the store of one platform only.
    bool _restoreSupported = false;

    Engine::UiEvent<PurchaseResult> PurchaseCompleted; // paid, granted and saved
    Engine::UiEvent<PurchaseResult> PurchaseFailed;

    // Grants a delivered item; true once the grant is saved. Without one, deliveries stay pending.
    std::function<bool(const ShopItemData&)> GrantHandler;
    // The reason an item may not be bought now (an exclusive already owned), or empty.
    std::function<std::string(const ShopItemData&)> PurchaseCheck;

    Engine::Task<bool> InitializeAsync();
    bool IsInitialized() const { return _isInitialized; }
    const ::PurchaseData& PurchaseData() const { return _purchaseData; }

    Engine::Task<bool> PurchaseProductAsync(ShopItemData item);
    Engine::Task<bool> RestorePurchasesAsync();
    bool IsProductAvailable(const std::string& productId) const;
    std::string GetLocalizedPrice(const std::string& productId) const;

    std::vector<ShopItemData> GetAllPurchaseItems() const;
    std::map<std::string, ShopItemData> CreateProductIdMapping() const;
    std::optional<ShopItemData> FindShopItemDataById(const std::string& productId) const;

    void OnDestroy() override;

private:
    void OnInitialized(Platform::Store& store) override;
    void OnInitializeFailed(Platform::InitializationFailureReason reason, const std::string& message) override;
    Platform::PurchaseProcessingResult ProcessPurchase(const Platform::StoreProduct& product) override;
    void OnPurchaseFailed(const Platform::StoreProduct& product, Platform::PurchaseFailureReason reason) override;
    DeliveryJournal& Journal();

    Platform::Store* _storeController = nullptr;            // not owned; set once the store is ready
    Platform::Store* _store = nullptr;                      // not owned
    Platform::ServicesStartup* _services = nullptr;         // not owned
    bool _isInitialized = false;
    bool _initializationFailed = false;                     // the store answered with a failure
    std::map<std::string, ShopItemData> _productIdToItemMap;
    std::unique_ptr<DeliveryJournal> _journal;
    std::shared_ptr<int> _alive = std::make_shared<int>(0); // the start-up's waits end with the service
};
