#include "platform/EmbeddedStore.h"

#include <nlohmann/json.hpp>

#include "engine/io/Files.h"
#include "engine/log/Debug.h"
#include "platform/ReceiptSignature.h"
#include "engine/tasks/Scheduler.h"

namespace Platform {

const char* ToString(InitializationFailureReason reason) {
    switch (reason) {
    case InitializationFailureReason::PurchasingUnavailable: return "PurchasingUnavailable";
    case InitializationFailureReason::NoProductsAvailable: return "NoProductsAvailable";
    case InitializationFailureReason::AppNotKnown: return "AppNotKnown";
    }
    return "Unknown";
}

const char* ToString(PurchaseFailureReason reason) {
    switch (reason) {
    case PurchaseFailureReason::PurchasingUnavailable: return "PurchasingUnavailable";
    case PurchaseFailureReason::ExistingPurchasePending: return "ExistingPurchasePending";
    case PurchaseFailureReason::ProductUnavailable: return "ProductUnavailable";
    case PurchaseFailureReason::SignatureInvalid: return "SignatureInvalid";
    case PurchaseFailureReason::UserCancelled: return "UserCancelled";
    case PurchaseFailureReason::PaymentDeclined: return "PaymentDeclined";
    case PurchaseFailureReason::DuplicateTransaction: return "DuplicateTransaction";
    case PurchaseFailureReason::Unknown: break;
    }
    return "Unknown";
}

EmbeddedStore::EmbeddedStore() : alive_(std::make_shared<int>(0)), key_(ReceiptSignature::NewKey()) {}

std::vector<std::string> EmbeddedStore::ProductIds() const {
    std::vector<std::string> ids;
    for (const auto& [id, product] : catalogue_) ids.push_back(id);
    return ids;
}

std::string EmbeddedStore::PublicKeyPem() const { return ReceiptSignature::PublicKeyPem(key_); }

std::string EmbeddedStore::MakeReceipt(const std::string& transactionId, const std::string& productId) const {
    return ReceiptSignature::SignedReceipt(key_, {"EmbeddedStore", transactionId, productId});
}

void EmbeddedStore::UseFolder(const std::string& folder) {
    folder_ = folder;
    LoadTransactions();
}

void EmbeddedStore::LoadTransactions() {
    if (folder_.empty()) return;
    auto text = Engine::Files::ReadAllText(Engine::Files::Combine(folder_, "transactions.json"));
    if (!text) return;
    nlohmann::json doc = nlohmann::json::parse(*text, nullptr, false);
    if (!doc.is_object()) {
        Engine::Debug::LogError("[EmbeddedStore] The transactions file is not readable; it is kept as it is");
        return;
    }
    if (doc.contains("Unconfirmed") && doc["Unconfirmed"].is_object())
        for (auto& [tx, product] : doc["Unconfirmed"].items())
            if (product.is_string()) unconfirmed_[tx] = product.get<std::string>();
    if (doc.contains("Completed") && doc["Completed"].is_array())
        for (auto& tx : doc["Completed"])
            if (tx.is_string()) transactions_.push_back(tx.get<std::string>());
    if (doc.contains("Owned") && doc["Owned"].is_array())
        for (auto& id : doc["Owned"])
            if (id.is_string()) owned_.insert(id.get<std::string>());
    for (auto& [tx, product] : unconfirmed_) pending_.insert(product);
}

void EmbeddedStore::SaveTransactions() const {
    if (folder_.empty()) return;
    nlohmann::ordered_json doc;
    doc["Unconfirmed"] = nlohmann::ordered_json::object();
    for (auto& [tx, product] : unconfirmed_) doc["Unconfirmed"][tx] = product;
    doc["Completed"] = transactions_;
    doc["Owned"] = std::vector<std::string>(owned_.begin(), owned_.end());
    Engine::Files::CreateDirectory(folder_);
    if (!Engine::Files::WriteAllText(Engine::Files::Combine(folder_, "transactions.json"), doc.dump(2)))
        Engine::Debug::LogError("[EmbeddedStore] The transactions file could not be written");
}

std::string EmbeddedStore::NextTransactionId() const {
    return "EMB-" + std::to_string(transactions_.size() + 1);
}

bool EmbeddedStore::IsPendingConfirmation(const std::string& productId) const {
    for (auto& [tx, product] : unconfirmed_)
        if (product == productId) return true;
    return false;
}

void EmbeddedStore::Report(const std::string& transactionId, const std::string& productId) {
    auto product = FindProduct(productId);
    if (!product || !listener_) return;
    product->TransactionId = transactionId;
    product->Receipt = MakeReceipt(transactionId, productId);
    if (tamperReceipts_) {
        nlohmann::json receipt = nlohmann::json::parse(product->Receipt);
        receipt["Payload"] = productId + ".forged";
        product->Receipt = receipt.dump();
    }
    if (listener_->ProcessPurchase(*product) == PurchaseProcessingResult::Complete) {
        unconfirmed_.erase(transactionId);
        pending_.erase(productId);
        SaveTransactions();
    }
}
EmbeddedStore::~EmbeddedStore() = default;

void EmbeddedStore::AddCatalogueProduct(const std::string& id, Engine::Decimal price, std::string currencyCode,
                                        std::string priceText, bool available) {
    StoreProduct p;
    p.Definition.Id = id;
    p.Metadata.LocalizedPrice = price;
    p.Metadata.IsoCurrencyCode = currencyCode;
    p.Metadata.LocalizedPriceString = priceText.empty() ? price.ToString() + " " + currencyCode : std::move(priceText);
    p.Metadata.LocalizedTitle = id;
    p.AvailableToPurchase = available;
    if (!available) p.Metadata.LocalizedPriceString.clear(); // the store lists no price for what it will not sell
    catalogue_[id] = std::move(p);
}

void EmbeddedStore::SetInitOutcome(StoreInitOutcome outcome, InitializationFailureReason reason) {
    initOutcome_ = outcome;
    initReason_ = reason;
}

void EmbeddedStore::ScriptPurchase(const std::string& productId, PurchaseOutcome outcome) {
    scripts_[productId].push_back(outcome);
}

void EmbeddedStore::Later(std::function<void()> action) {
    Engine::Scheduler* scheduler = Engine::Scheduler::Current();
    if (!scheduler) {
        action();
        return;
    }
    std::weak_ptr<int> alive = alive_;
    scheduler->Post([alive, action = std::move(action)] {
        if (alive.lock()) action();
    });
}

void EmbeddedStore::Initialize(StoreListener& listener, std::vector<ProductDefinition> products) {
    listener_ = &listener;
    defined_ = std::move(products);
    initialized_ = false;
    if (initOutcome_ == StoreInitOutcome::NeverAnswer) return;
    Later([this] {
        if (initOutcome_ == StoreInitOutcome::Fail) {
            listener_->OnInitializeFailed(initReason_, "The store is not available.");
            return;
        }
        if (Products().empty()) {
            listener_->OnInitializeFailed(InitializationFailureReason::NoProductsAvailable, "No product is known.");
            return;
        }
        initialized_ = true;
        listener_->OnInitialized(*this);
        // What was paid and never confirmed is reported again, as a real store does at each start.
        const auto unconfirmed = unconfirmed_;
        for (const auto& [tx, product] : unconfirmed) {
            if (!unconfirmed_.count(tx)) continue;
            Report(tx, product);
        }
    });
}

std::vector<StoreProduct> EmbeddedStore::Products() const {
    std::vector<StoreProduct> out;
    std::set<std::string> seen;
    for (const auto& d : defined_) {
        auto it = catalogue_.find(d.Id);
        if (it == catalogue_.end() || !seen.insert(d.Id).second) continue;
        StoreProduct p = it->second;
        p.Definition.Type = d.Type;
        out.push_back(std::move(p));
    }
    return out;
}

std::optional<StoreProduct> EmbeddedStore::FindProduct(const std::string& productId) const {
    for (auto& p : Products()) {
        if (p.Definition.Id == productId) return p;
    }
    return std::nullopt;
}

void EmbeddedStore::Fail(const std::string& productId, PurchaseFailureReason reason) {
    inProgress_.erase(productId);
    StoreProduct product;
    if (auto p = FindProduct(productId)) product = *p;
    else product.Definition.Id = productId;
    listener_->OnPurchaseFailed(product, reason);
}

void EmbeddedStore::Deliver(const std::string& productId) {
    inProgress_.erase(productId);
    auto product = FindProduct(productId);
    if (!product) return;
    const std::string transaction = NextTransactionId();
    transactions_.push_back(transaction);
    if (product->Definition.Type != ProductType::Consumable) owned_.insert(productId);
    // Paid: recorded before the game hears of it, so an interrupted delivery is reported again.
    unconfirmed_[transaction] = productId;
    pending_.insert(productId);
    SaveTransactions();
    if (stopBeforeDelivery_) return;
    Report(transaction, productId);
}

void EmbeddedStore::InitiatePurchase(const std::string& productId) {
    if (!listener_) {
        Engine::Debug::LogError("[EmbeddedStore] Purchase before Initialize: " + productId);
        return;
    }
    if (!initialized_) {
        Later([this, productId] { Fail(productId, PurchaseFailureReason::PurchasingUnavailable); });
        return;
    }
    auto product = FindProduct(productId);
    if (!product || !product->AvailableToPurchase) {
        Later([this, productId] { Fail(productId, PurchaseFailureReason::ProductUnavailable); });
        return;
    }
    if (inProgress_.count(productId) || pending_.count(productId)) {
        Later([this, productId] {
            StoreProduct p = *FindProduct(productId);
            listener_->OnPurchaseFailed(p, PurchaseFailureReason::ExistingPurchasePending);
        });
        return;
    }
    if (product->Definition.Type == ProductType::NonConsumable && owned_.count(productId)) {
        Later([this, productId] { Fail(productId, PurchaseFailureReason::DuplicateTransaction); });
        return;
    }
    PurchaseOutcome outcome = PurchaseOutcome::Success;
    auto& script = scripts_[productId];
    if (!script.empty()) {
        outcome = script.front();
        script.pop_front();
    }
    inProgress_.insert(productId);
    switch (outcome) {
    case PurchaseOutcome::Success: Later([this, productId] { Deliver(productId); }); break;
    case PurchaseOutcome::Cancelled:
        Later([this, productId] { Fail(productId, PurchaseFailureReason::UserCancelled); });
        break;
    case PurchaseOutcome::Failed:
        Later([this, productId] { Fail(productId, PurchaseFailureReason::PaymentDeclined); });
        break;
    case PurchaseOutcome::Deferred: deferred_.insert(productId); break;
    }
}

void EmbeddedStore::ResolveDeferred(const std::string& productId, bool paid) {
    if (!deferred_.erase(productId)) return;
    if (paid) {
        Later([this, productId] { Deliver(productId); });
    } else {
        Later([this, productId] { Fail(productId, PurchaseFailureReason::PaymentDeclined); });
    }
}

void EmbeddedStore::ConfirmPendingPurchase(const std::string& productId) {
    pending_.erase(productId);
    for (auto it = unconfirmed_.begin(); it != unconfirmed_.end();) {
        if (it->second == productId) it = unconfirmed_.erase(it);
        else ++it;
    }
    SaveTransactions();
}

void EmbeddedStore::RestoreTransactions(std::function<void(bool)> callback) {
    Later([this, callback = std::move(callback)] {
        if (!restoreSupported_ || !initialized_) {
            if (callback) callback(false);
            return;
        }
        for (const auto& id : owned_) {
            if (auto product = FindProduct(id)) {
                product->TransactionId = "RESTORE-" + id;
                product->Receipt = MakeReceipt(product->TransactionId, id);
                listener_->ProcessPurchase(*product);
            }
        }
        if (callback) callback(true);
    });
}

} // namespace Platform
