#include "platform/EmbeddedStore.h"

#include <nlohmann/json.hpp>

#include "engine/log/Debug.h"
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

EmbeddedStore::EmbeddedStore() : alive_(std::make_shared<int>(0)) {}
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
    std::string transaction = "EMB-" + std::to_string(transactions_.size() + 1);
    transactions_.push_back(transaction);
    product->TransactionId = transaction;
    nlohmann::json receipt = {{"Store", "EmbeddedStore"}, {"TransactionID", transaction}, {"Payload", productId}};
    product->Receipt = receipt.dump();
    if (product->Definition.Type != ProductType::Consumable) owned_.insert(productId);
    if (listener_->ProcessPurchase(*product) == PurchaseProcessingResult::Pending) pending_.insert(productId);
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

void EmbeddedStore::ConfirmPendingPurchase(const std::string& productId) { pending_.erase(productId); }

void EmbeddedStore::RestoreTransactions(std::function<void(bool)> callback) {
    Later([this, callback = std::move(callback)] {
        if (!restoreSupported_ || !initialized_) {
            if (callback) callback(false);
            return;
        }
        for (const auto& id : owned_) {
            if (auto product = FindProduct(id)) listener_->ProcessPurchase(*product);
        }
        if (callback) callback(true);
    });
}

} // namespace Platform
