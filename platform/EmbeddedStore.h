#pragma once
// The embedded store: a catalogue set by code, and purchases whose outcomes are scripted per
// product (success by default). Callbacks are posted to the current scheduler (inline without
// one), as a real store answers later.
#include <deque>
#include <map>
#include <memory>
#include <set>

#include "platform/Store.h"

namespace Platform {

enum class PurchaseOutcome {
    Success,
    Cancelled, // UserCancelled
    Failed,    // PaymentDeclined
    Deferred,  // waits for ResolveDeferred (a parent's approval, a slow payment)
};

enum class StoreInitOutcome { Succeed, Fail, NeverAnswer };

class EmbeddedStore final : public Store {
public:
    EmbeddedStore();
    ~EmbeddedStore() override;

    // What the store offers; the price text defaults to the price and the currency code.
    void AddCatalogueProduct(const std::string& id, Engine::Decimal price, std::string currencyCode,
                             std::string priceText = {}, bool available = true);
    void SetInitOutcome(StoreInitOutcome outcome,
                        InitializationFailureReason reason = InitializationFailureReason::PurchasingUnavailable);
    void ScriptPurchase(const std::string& productId, PurchaseOutcome outcome);
    void ResolveDeferred(const std::string& productId, bool paid);
    void SetRestoreSupported(bool supported) { restoreSupported_ = supported; }

    // Completed purchases (transaction ids in order), and the pending and owned product ids.
    const std::vector<std::string>& Transactions() const { return transactions_; }
    bool IsPendingConfirmation(const std::string& productId) const { return pending_.count(productId) > 0; }
    bool Owns(const std::string& productId) const { return owned_.count(productId) > 0; }

    void Initialize(StoreListener& listener, std::vector<ProductDefinition> products) override;
    bool IsInitialized() const override { return initialized_; }
    std::vector<StoreProduct> Products() const override;
    std::optional<StoreProduct> FindProduct(const std::string& productId) const override;
    void InitiatePurchase(const std::string& productId) override;
    void ConfirmPendingPurchase(const std::string& productId) override;
    void RestoreTransactions(std::function<void(bool success)> callback) override;

private:
    void Later(std::function<void()> action);
    void Deliver(const std::string& productId);
    void Fail(const std::string& productId, PurchaseFailureReason reason);

    std::map<std::string, StoreProduct> catalogue_;
    std::vector<ProductDefinition> defined_;
    StoreListener* listener_ = nullptr; // not owned
    bool initialized_ = false;
    StoreInitOutcome initOutcome_ = StoreInitOutcome::Succeed;
    InitializationFailureReason initReason_ = InitializationFailureReason::PurchasingUnavailable;
    std::map<std::string, std::deque<PurchaseOutcome>> scripts_;
    std::set<std::string> inProgress_, pending_, owned_, deferred_;
    std::vector<std::string> transactions_;
    bool restoreSupported_ = true;
    std::shared_ptr<int> alive_;
};

} // namespace Platform
