/*
 * Runs a local store: a catalogue, scripted purchase outcomes and a transaction record that can be
 * kept in a folder. Initialize comes first, as it sets the listener and the defined products. A
 * purchase then goes from InitiatePurchase, through Later, to Deliver or Fail; Deliver records the
 * payment and Report hands the listener a receipt. The transaction stays in unconfirmed_ until the
 * listener answers Complete or ConfirmPendingPurchase is called, and meanwhile pending_ blocks
 * another purchase of that product.
 */
#include "platform/EmbeddedStore.h"

#include <nlohmann/json.hpp>

#include "engine/format/Crypto.h"
#include "engine/io/Files.h"
#include "engine/log/Debug.h"
#include "platform/ReceiptSignature.h"
#include "engine/tasks/Scheduler.h"

namespace Platform {

// There is no default case, so a compiler can warn about an enumerator left out; the last return
// covers values outside the enum.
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

// Lists the whole catalogue, unavailable products included, while Products() gives only those the
// game has defined.
std::vector<std::string> EmbeddedStore::ProductIds() const {
    std::vector<std::string> ids;
    for (const auto& [id, product] : catalogue_) ids.push_back(id);
    return ids;
}

std::string EmbeddedStore::PublicKeyPem() const { return ReceiptSignature::PublicKeyPem(key_); }

std::string EmbeddedStore::MakeReceipt(const std::string& transactionId, const std::string& productId) const {
    return ReceiptSignature::SignedReceipt(key_, {"EmbeddedStore", transactionId, productId});
}

// Loading adds to what is already in memory without clearing it, so choose the folder once, before
// the first purchase. Without a folder the transactions live in memory only.
void EmbeddedStore::UseFolder(const std::string& folder) {
    folder_ = folder;
    LoadTransactions();
}

void EmbeddedStore::LoadTransactions() {
    if (folder_.empty()) return;
    const std::string path = Engine::Files::Combine(folder_, "transactions.json");
    auto text = Engine::Files::ReadAllText(path);
    if (!text) {
        // Nothing recorded yet (or the record is gone): ids start a new series.
        series_ = NewSeries();
        return;
    }
    // With exceptions switched off, unreadable text gives a discarded value. That is not an
    // object, so it is handled as damage below.
    nlohmann::json doc = nlohmann::json::parse(*text, nullptr, false);
    // What could not be read; kept aside rather than written over.
    std::vector<std::string> damage;
    if (!doc.is_object()) {
        damage.push_back("not a JSON object");
        doc = nlohmann::json::object();
    }
    // A missing member gives null and is no damage; one of the wrong type gives null and is noted.
    // Each section is read on its own, so a bad one does not cost the others.
    const auto member = [&](const char* name, bool object) -> const nlohmann::json* {
        auto it = doc.find(name);
        if (it == doc.end()) return nullptr;
        if (object ? it->is_object() : it->is_array()) return &*it;
        damage.push_back(std::string("\"") + name + "\" is not a JSON " + (object ? "object" : "array"));
        return nullptr;
    };
    if (const auto* unconfirmed = member("Unconfirmed", true)) {
        for (auto& [tx, product] : unconfirmed->items()) {
            if (product.is_string()) unconfirmed_[tx] = product.get<std::string>();
            else damage.push_back("the unconfirmed transaction " + tx + " names no product");
        }
    }
    if (const auto* completed = member("Completed", false)) {
        for (auto& tx : *completed) {
            if (tx.is_string()) transactions_.push_back(tx.get<std::string>());
            else damage.push_back("a completed transaction is not a text");
        }
    }
    if (const auto* owned = member("Owned", false)) {
        for (auto& id : *owned) {
            if (id.is_string()) owned_.insert(id.get<std::string>());
            else damage.push_back("an owned product is not a text");
        }
    }
    // pending_ is not in the file. Rebuilding it here keeps a product that was paid for but not
    // confirmed from being bought again after a restart.
    for (auto& [tx, product] : unconfirmed_) pending_.insert(product);
    // Ids go on in the series of the last one issued; a record without one starts a new series.
    if (!transactions_.empty()) series_ = SeriesOf(transactions_.back());
    if (series_.empty() || !damage.empty()) series_ = NewSeries();
    if (damage.empty()) return;

    // The record is not whole: the ids it issued may not all be known, so new ones take a new
    // series, and the file is kept as it was for whoever needs to look.
    const std::string aside = path + ".damaged";
    // Has to come before SaveTransactions, which writes to the same path and would replace the
    // damaged text.
    const Engine::IoStatus moved = Engine::Files::Move(path, aside, true);
    Engine::Debug::LogError("[EmbeddedStore] The transactions file is damaged (" + damage.front() + "); " +
                            (moved ? "kept as " + aside : "could not be kept aside: " + moved.Error) +
                            ", its readable transactions are kept");
    // Writes the readable part back at once, so the next load finds a well-formed record.
    SaveTransactions();
}

// Rewrites the whole file from memory. Deliver puts an id in both Completed and Unconfirmed, and
// confirming removes it only from the latter. The order of Completed matters, because
// LoadTransactions takes the series from its last id.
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

// "EMB-<series>-<n>": the series is drawn at random whenever the store starts a record, so an id
// never repeats one issued before a lost or damaged record, whatever the game remembers of it.
std::string EmbeddedStore::NewSeries() { return Engine::Crypto::ToHex(Engine::Crypto::RandomBytes(6)); }

// For "EMB-a1b2c3d4e5f6-7" the prefix takes 4 characters and the next dash is at 16, so the 12
// characters between them are returned. "EMB-7" has no second dash and gives an empty string, as
// does "EMB--7", whose series is empty.
std::string EmbeddedStore::SeriesOf(const std::string& transactionId) {
    // Only ids of the series form count; the plain "EMB-<n>" of older records has none.
    static constexpr std::string_view prefix = "EMB-";
    if (transactionId.rfind(prefix, 0) != 0) return {};
    const auto dash = transactionId.find('-', prefix.size());
    if (dash == std::string::npos || dash == prefix.size()) return {};
    return transactionId.substr(prefix.size(), dash - prefix.size());
}

std::string EmbeddedStore::NextTransactionId() {
    if (series_.empty()) series_ = NewSeries();
    // The number is the count of recorded transactions plus one: after two, the next id ends in
    // "-3". Numbers do not repeat within a series because transactions_ never shrinks and Deliver
    // records each id before another is drawn.
    return "EMB-" + series_ + "-" + std::to_string(transactions_.size() + 1);
}

bool EmbeddedStore::IsPendingConfirmation(const std::string& productId) const {
    // The map is keyed by transaction, so the product has to be looked for among the values.
    for (auto& [tx, product] : unconfirmed_)
        if (product == productId) return true;
    return false;
}

void EmbeddedStore::Report(const std::string& transactionId, const std::string& productId) {
    auto product = FindProduct(productId);
    // Leaves the transaction unconfirmed, so a later Initialize that defines the product reports
    // it again.
    if (!product || !listener_) return;
    product->TransactionId = transactionId;
    product->Receipt = MakeReceipt(transactionId, productId);
    // The payload is replaced after signing, so the listener gets a receipt whose signature was
    // made for other content.
    if (tamperReceipts_) {
        nlohmann::json receipt = nlohmann::json::parse(product->Receipt);
        receipt["Payload"] = productId + ".forged";
        product->Receipt = receipt.dump();
    }
    // Any other answer leaves the transaction open for ConfirmPendingPurchase or the next
    // Initialize. If the listener already confirmed from inside ProcessPurchase, the erasures find
    // nothing.
    if (listener_->ProcessPurchase(*product) == PurchaseProcessingResult::Complete) {
        unconfirmed_.erase(transactionId);
        pending_.erase(productId);
        SaveTransactions();
    }
}
EmbeddedStore::~EmbeddedStore() = default;

// Adding an id again replaces the earlier product. The type is not set here; Products() takes it
// from the game's definition.
void EmbeddedStore::AddCatalogueProduct(const std::string& id, Engine::Decimal price, std::string currencyCode,
                                        std::string priceText, bool available) {
    StoreProduct p;
    p.Definition.Id = id;
    p.Metadata.LocalizedPrice = price;
    p.Metadata.IsoCurrencyCode = currencyCode;
    // Without a text the price is built from amount and currency, such as "4.99 USD". That is why
    // the code was copied, not moved, on the line before.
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
    // The token dies with the store, so actions still queued then, which hold a raw `this`, are
    // dropped. With no scheduler the action runs inside this call, so whatever it reads or clears
    // must be set up beforehand.
    std::weak_ptr<int> alive = alive_;
    scheduler->Post([alive, action = std::move(action)] {
        if (alive.lock()) action();
    });
}

void EmbeddedStore::Initialize(StoreListener& listener, std::vector<ProductDefinition> products) {
    // Only a pointer is kept: the listener must stay alive as long as the store may call it,
    // posted actions included.
    listener_ = &listener;
    defined_ = std::move(products);
    // Purchases are refused again until the new answer arrives, even if the store was ready
    // before.
    initialized_ = false;
    // This outcome is tested now, but failure is tested when the posted action runs, so
    // SetInitOutcome can still change the answer in between.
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
        // Set before OnInitialized, so the listener can start a purchase or a restore from inside
        // that callback.
        initialized_ = true;
        listener_->OnInitialized(*this);
        // What was paid and never confirmed is reported again, as a real store does at each start.
        const auto unconfirmed = unconfirmed_;
        // Walks a copy, because Report and a listener that confirms erase from unconfirmed_ during
        // the loop. The count test skips what was settled meanwhile: confirming a product with two
        // open transactions removes both, and the second is not reported.
        for (const auto& [tx, product] : unconfirmed) {
            if (!unconfirmed_.count(tx)) continue;
            Report(tx, product);
        }
    });
}

// Gives the defined products that the catalogue also has, in the order of definition. If an id is
// defined twice, the first definition and its type win. With "a", "b", "a" defined and "a", "c" in
// the catalogue, the result is "a" alone.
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

// Searches the defined products, so one that is only in the catalogue is not found. The result is
// a copy, which callers fill with a transaction id and receipt without touching the catalogue.
std::optional<StoreProduct> EmbeddedStore::FindProduct(const std::string& productId) const {
    for (auto& p : Products()) {
        if (p.Definition.Id == productId) return p;
    }
    return std::nullopt;
}

void EmbeddedStore::Fail(const std::string& productId, PurchaseFailureReason reason) {
    // Cleared before the listener is told, so it can try the purchase again from inside
    // OnPurchaseFailed.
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
    // Consumables are left out, so they can be bought again and are not part of a restore.
    if (product->Definition.Type != ProductType::Consumable) owned_.insert(productId);
    // Paid: recorded before the game hears of it, so an interrupted delivery is reported again.
    unconfirmed_[transaction] = productId;
    pending_.insert(productId);
    SaveTransactions();
    // Ends with the payment on record and the listener not told; the next Initialize reports it.
    if (stopBeforeDelivery_) return;
    Report(transaction, productId);
}

// Refusals after the listener check go through Later, like results. A scripted outcome is taken
// only once all checks have passed, so a refused purchase leaves it queued for the next attempt.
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
    // Does not go through Fail, which would clear inProgress_. That mark belongs to the earlier
    // purchase, and without it a third request could start while the first is still open.
    if (inProgress_.count(productId) || pending_.count(productId)) {
        Later([this, productId] {
            StoreProduct p = *FindProduct(productId);
            listener_->OnPurchaseFailed(p, PurchaseFailureReason::ExistingPurchasePending);
        });
        return;
    }
    // Only non-consumables are refused as duplicates; another type in owned_ can be bought again
    // once its last purchase is settled.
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
    // Must come before the switch: Later may run Deliver or Fail at once, and an insertion after
    // they clear the mark would block the product for good.
    inProgress_.insert(productId);
    switch (outcome) {
    case PurchaseOutcome::Success: Later([this, productId] { Deliver(productId); }); break;
    case PurchaseOutcome::Cancelled:
        Later([this, productId] { Fail(productId, PurchaseFailureReason::UserCancelled); });
        break;
    case PurchaseOutcome::Failed:
        Later([this, productId] { Fail(productId, PurchaseFailureReason::PaymentDeclined); });
        break;
    // Nothing is posted, so the product stays in progress and further requests are refused until
    // ResolveDeferred is called.
    case PurchaseOutcome::Deferred: deferred_.insert(productId); break;
    }
}

void EmbeddedStore::ResolveDeferred(const std::string& productId, bool paid) {
    // A product that is not deferred, or was already resolved, is ignored, so one purchase cannot
    // be delivered twice this way.
    if (!deferred_.erase(productId)) return;
    if (paid) {
        Later([this, productId] { Deliver(productId); });
    } else {
        Later([this, productId] { Fail(productId, PurchaseFailureReason::PaymentDeclined); });
    }
}

// Confirms by product, so all its open transactions go together. Erasing invalidates the iterator,
// so the loop goes on from the one erase returns.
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
        // Tested when the action runs, so an initialisation that finishes before then still
        // counts.
        if (!restoreSupported_ || !initialized_) {
            if (callback) callback(false);
            return;
        }
        // Restored products carry an id like "RESTORE-<product>" that is never recorded, so the
        // listener's answer is not used: there is no open transaction to settle. Owned products
        // that the game no longer defines are passed over.
        for (const auto& id : owned_) {
            if (auto product = FindProduct(id)) {
                product->TransactionId = "RESTORE-" + id;
                product->Receipt = MakeReceipt(product->TransactionId, id);
                listener_->ProcessPurchase(*product);
            }
        }
        // Comes after the listener has seen each restored product, and also reports true when
        // nothing was owned.
        if (callback) callback(true);
    });
}

} // namespace Platform
