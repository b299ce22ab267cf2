#pragma once
// The embedded store: a catalogue set by code, and purchases whose outcomes are scripted per
// product (success by default). Callbacks are posted to the current scheduler (inline without
// one), as a real store answers later. Each reported purchase carries a receipt with its
// transaction id, signed with the store's own key (Ed25519); the public key is handed to whoever
// checks receipts. Over a folder, paid transactions that were not confirmed are kept in
// "transactions.json" there and reported again when the store next becomes ready. Transaction ids
// are never issued twice, also after the record was lost or damaged (a damaged one is kept aside as
// "transactions.json.damaged").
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
    // Keeps unconfirmed transactions in `<folder>/transactions.json` (read at Initialize).
    void UseFolder(const std::string& folder);
    // The payment is taken and recorded, but the game is not told (a run that stops there).
    void SetStopBeforeDelivery(bool stop) { stopBeforeDelivery_ = stop; }
    // Reports a receipt whose signature does not match (a forged or damaged receipt).
    void SetTamperReceipts(bool tamper) { tamperReceipts_ = tamper; }
    std::vector<std::string> ProductIds() const;
    // PEM text of the key receipts are signed with.
    std::string PublicKeyPem() const;
    // The receipt text the store would report for this transaction (signed).
    std::string MakeReceipt(const std::string& transactionId, const std::string& productId) const;

    // Completed purchases (transaction ids in order), and the pending and owned product ids.
    const std::vector<std::string>& Transactions() const { return transactions_; }
    bool IsPendingConfirmation(const std::string& productId) const;
    int UnconfirmedCount() const { return static_cast<int>(unconfirmed_.size()); }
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
    void Report(const std::string& transactionId, const std::string& productId);
    void LoadTransactions();
    void SaveTransactions() const;
    std::string NextTransactionId();
    static std::string NewSeries();
    static std::string SeriesOf(const std::string& transactionId);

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
    std::shared_ptr<void> key_; // EVP_PKEY
    std::string folder_;
    std::string series_; // of the transaction ids this record issues
    bool stopBeforeDelivery_ = false;
    bool tamperReceipts_ = false;
    // Paid and not yet confirmed: transaction id -> product id.
    std::map<std::string, std::string> unconfirmed_;
};

} // namespace Platform
