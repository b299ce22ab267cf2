#pragma once
// The in-app store as the game's store service sees it: initialise with product definitions and a
// listener; the listener then hears that the store is ready (or failed), and later each purchase's
// completion or failure. Callbacks run on the main thread.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/format/Decimal.h"

namespace Platform {

enum class ProductType { Consumable, NonConsumable, Subscription };
enum class InitializationFailureReason { PurchasingUnavailable, NoProductsAvailable, AppNotKnown };
enum class PurchaseFailureReason {
    PurchasingUnavailable,
    ExistingPurchasePending,
    ProductUnavailable,
    SignatureInvalid,
    UserCancelled,
    PaymentDeclined,
    DuplicateTransaction,
    Unknown,
};
enum class PurchaseProcessingResult { Complete, Pending };

const char* ToString(InitializationFailureReason reason);
const char* ToString(PurchaseFailureReason reason);

struct ProductDefinition {
    std::string Id;
    ProductType Type = ProductType::Consumable;
};

struct ProductMetadata {
    std::string LocalizedPriceString; // "0,99 €"
    Engine::Decimal LocalizedPrice;
    std::string IsoCurrencyCode;      // "EUR"
    std::string LocalizedTitle;
    std::string LocalizedDescription;
};

struct StoreProduct {
    ProductDefinition Definition;
    ProductMetadata Metadata;
    bool AvailableToPurchase = true;
    std::string TransactionId; // of the purchase being reported, else empty
    std::string Receipt;       // JSON text of the purchase being reported, else empty
    bool HasReceipt() const { return !Receipt.empty(); }
};

class Store;

class StoreListener {
public:
    virtual ~StoreListener() = default;
    virtual void OnInitialized(Store& store) = 0;
    virtual void OnInitializeFailed(InitializationFailureReason reason, const std::string& message) = 0;
    // Pending keeps the purchase open until Store::ConfirmPendingPurchase.
    virtual PurchaseProcessingResult ProcessPurchase(const StoreProduct& product) = 0;
    virtual void OnPurchaseFailed(const StoreProduct& product, PurchaseFailureReason reason) = 0;
};

class Store {
public:
    virtual ~Store() = default;
    // `listener` is not owned: it must outlive the store's callbacks (or a later Initialize
    // replaces it).
    virtual void Initialize(StoreListener& listener, std::vector<ProductDefinition> products) = 0;
    virtual bool IsInitialized() const = 0;
    // The defined products the store knows, in definition order.
    virtual std::vector<StoreProduct> Products() const = 0;
    virtual std::optional<StoreProduct> FindProduct(const std::string& productId) const = 0;
    virtual void InitiatePurchase(const std::string& productId) = 0;
    virtual void ConfirmPendingPurchase(const std::string& productId) = 0;
    // Reports every owned non-consumable again through ProcessPurchase, then the callback once.
    virtual void RestoreTransactions(std::function<void(bool success)> callback) = 0;
};

} // namespace Platform
