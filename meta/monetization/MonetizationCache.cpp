/*
 * Keeps the shop catalogue, pending purchases and last sync time as text files in one folder,
 * turning items to and from JSON with the helpers at the top. Each save builds its text first,
 * then hands a worker job copies of the path, folder and text, so no job touches the object's
 * members. Loads report a missing or malformed file as "nothing cached" rather than throwing.
 * Saving and clearing pending purchases go through TakePendingTurn, which chains them through the
 * shared _pendingTail; the other operations take no turn.
 */
#include "meta/monetization/MonetizationCache.h"

#include <exception>
#include <nlohmann/json.hpp>

#include "engine/format/CultureInfo.h"
#include "engine/format/DateTime.h"
#include "engine/io/Application.h"
#include "engine/io/Clock.h"
#include "engine/io/Files.h"
#include "engine/log/Debug.h"
#include "engine/tasks/WorkerPool.h"

namespace Client::Monetization::Cache {

namespace {

using Json = nlohmann::ordered_json;

// Braced pairs whose first element is a string become a JSON object, and ordered_json keeps the
// keys in the order written here.
Json ColorJson(const Engine::Color& c) { return {{"r", c.r}, {"g", c.g}, {"b", c.b}, {"a", c.a}}; }

// Falls back channel by channel: {"r": 0.5} gives r 0.5 and takes g, b and a from the fallback.
// Anything but an object gives the whole fallback, while a channel of the wrong type throws.
Engine::Color ColorFrom(const Json& j, Engine::Color fallback) {
    if (!j.is_object()) return fallback;
    return {j.value("r", fallback.r), j.value("g", fallback.g), j.value("b", fallback.b), j.value("a", fallback.a)};
}

// The icon is written as its asset key: an object reference means nothing in another run.
Json ItemJson(const ShopItemData& i) {
    // Keys must match those in ItemFrom, since a key it does not find silently becomes a default.
    // Enums are stored as their numbers, so renumbering an enumerator changes the meaning of files
    // already on disk.
    return {{"Icon", i.Icon},
            {"Title", i.Title},
            {"Description", i.Description},
            {"Category", static_cast<int>(i.Category)},
            {"Amount", i.Amount},
            {"Price", i.Price},
            {"ProductType", static_cast<int>(i.ProductType)},
            {"IsAds", i.IsAds},
            {"AdsItem", {{"Id", i.AdsItem.Id}}},
            {"IsExclusive", i.IsExclusive},
            {"ExclusiveID", i.ExclusiveID},
            {"SwitchTo1x1Icon", i.SwitchTo1x1Icon},
            {"ExclusiveCategory", static_cast<int>(i.ExclusiveCategory)},
            {"DiscountPercent", i.DiscountPercent},
            {"HasTimer", i.HasTimer},
            {"ProductId", i.ProductId},
            {"CoinColor", ColorJson(i.CoinColor)},
            {"GemColor", ColorJson(i.GemColor)}};
}

// Absent keys take defaults, so a file lacking some fields still loads. An entry that is not an
// object, or a value of the wrong type, throws; FromJson turns that into a failure of the whole
// file.
ShopItemData ItemFrom(const Json& j) {
    if (!j.is_object()) throw std::runtime_error("a shop item is not an object");
    ShopItemData i;
    i.Icon = j.value("Icon", std::string());
    i.Title = j.value("Title", std::string());
    i.Description = j.value("Description", std::string());
    i.Category = static_cast<ShopCategory>(j.value("Category", 0));
    i.Amount = j.value("Amount", 0);
    i.Price = j.value("Price", 0);
    i.ProductType = static_cast<ProductType>(j.value("ProductType", 0));
    i.IsAds = j.value("IsAds", false);
    // The contains test has to come first: operator[] on a const JSON object must not be given a
    // missing key.
    if (j.contains("AdsItem") && j["AdsItem"].is_object()) i.AdsItem.Id = j["AdsItem"].value("Id", 0);
    i.IsExclusive = j.value("IsExclusive", false);
    i.ExclusiveID = j.value("ExclusiveID", 0);
    i.SwitchTo1x1Icon = j.value("SwitchTo1x1Icon", false);
    i.ExclusiveCategory = static_cast<ExclusiveCategory>(j.value("ExclusiveCategory", 0));
    i.DiscountPercent = j.value("DiscountPercent", 0);
    i.HasTimer = j.value("HasTimer", false);
    i.ProductId = j.value("ProductId", std::string());
    // An absent colour becomes a null Json here, which ColorFrom answers with the shop's own
    // colour.
    i.CoinColor = ColorFrom(j.value("CoinColor", Json()), kShopCoinColor);
    i.GemColor = ColorFrom(j.value("GemColor", Json()), kShopGemColor);
    return i;
}

// Starting from Json::array() makes an empty list come out as [] and not null, which ListFrom
// would reject.
Json ListJson(const std::vector<ShopItemData>& items) {
    Json a = Json::array();
    for (const auto& i : items) a.push_back(ItemJson(i));
    return a;
}

// A missing key means an empty list, but a key holding anything other than an array, null
// included, throws. One bad item throws too, so a list is read whole or not at all.
std::vector<ShopItemData> ListFrom(const Json& j, const char* key) {
    std::vector<ShopItemData> out;
    if (!j.contains(key)) return out;
    if (!j[key].is_array()) throw std::runtime_error(std::string(key) + " is not a list");
    for (const auto& i : j[key]) out.push_back(ItemFrom(i));
    return out;
}

} // namespace

MonetizationCache::MonetizationCache()
    : _cacheDirectory(Engine::Files::Combine(Engine::Application::PersistentDataPath(), "MonetizationCache")),
      _workers(std::make_unique<Engine::WorkerPool>(1)) {
    // Save jobs create the folder again before writing, so they do not depend on this call alone.
    Engine::Files::CreateDirectory(_cacheDirectory);
}

// Defined here because the header only forward-declares WorkerPool, and unique_ptr needs the
// complete type to destroy it.
MonetizationCache::~MonetizationCache() = default;

std::string MonetizationCache::PathOf(const char* fileName) const { return Engine::Files::Combine(_cacheDirectory, fileName); }

std::string MonetizationCache::ToJson(const PurchaseData& data) {
    Json j = {{"CoinsItem", ListJson(data.CoinsItem)},
              {"GemsItem", ListJson(data.GemsItem)},
              {"ExclusiveItem", ListJson(data.ExclusiveItem)},
              {"RewardItem", ListJson(data.RewardItem)}};
    return j.dump(4);
}

// The list is wrapped in an object with one "Items" key, which the matching FromJson demands.
std::string MonetizationCache::ToJson(const PurchaseItemList& list) { return Json{{"Items", ListJson(list.Items)}}.dump(4); }

// Parse errors, wrong types and the throws in ItemFrom and ListFrom all end in the catch and come
// back as false plus a message. The lists are assigned one at a time, so a failure in GemsItem
// leaves CoinsItem already replaced; use data only when this returns true. An empty object is
// valid and gives four empty lists.
bool MonetizationCache::FromJson(const std::string& text, PurchaseData& data, std::string* error) {
    try {
        Json j = Json::parse(text);
        if (!j.is_object()) throw std::runtime_error("not an object");
        data.CoinsItem = ListFrom(j, "CoinsItem");
        data.GemsItem = ListFrom(j, "GemsItem");
        data.ExclusiveItem = ListFrom(j, "ExclusiveItem");
        data.RewardItem = ListFrom(j, "RewardItem");
        return true;
    } catch (const std::exception& e) {
        if (error) *error = e.what();
        return false;
    }
}

// Stricter than the catalogue form: an object without "Items" is an error, not an empty list. On
// failure list.Items keeps its old content, because ListFrom throws before the assignment.
bool MonetizationCache::FromJson(const std::string& text, PurchaseItemList& list, std::string* error) {
    try {
        Json j = Json::parse(text);
        if (!j.is_object() || !j.contains("Items")) throw std::runtime_error("no item list");
        list.Items = ListFrom(j, "Items");
        return true;
    } catch (const std::exception& e) {
        if (error) *error = e.what();
        return false;
    }
}

// A file that does not read is evidence: it is moved aside, never overwritten.
void MonetizationCache::KeepAside(const std::string& path) const {
    if (Engine::Files::Move(path, path + ".bad", true))
        Engine::Debug::LogWarning("[MonetizationCache] Unreadable file kept as " + path + ".bad");
}

// Takes the data by value so that the coroutine owns its copy, whatever the caller does with the
// original while the write is running.
Engine::Task<bool> MonetizationCache::SavePurchaseDataAsync(PurchaseData data) {
    const std::string text = ToJson(data);
    const std::string path = PathOf(PurchaseDataFileName);
    const std::string folder = _cacheDirectory;
    Engine::Task<Engine::IoStatus> write = _workers->Run([path, folder, text] {
        Engine::Files::CreateDirectory(folder);
        return Engine::Files::WriteAllText(path, text);
    });
    const Engine::IoStatus status = co_await write;
    if (!status) {
        Engine::Debug::LogError("[MonetizationCache] Failed to save purchase data: " + status.Error);
        co_return false;
    }
    Engine::Debug::Log("[MonetizationCache] Purchase data saved successfully");
    co_return true;
}

// Gives nullopt for a missing, unreadable or malformed file alike; only the log tells them apart.
Engine::Task<std::optional<PurchaseData>> MonetizationCache::LoadPurchaseDataAsync() {
    const std::string path = PathOf(PurchaseDataFileName);
    if (!Engine::Files::Exists(path)) {
        Engine::Debug::Log("[MonetizationCache] No cached purchase data found");
        co_return std::nullopt;
    }
    Engine::Task<Engine::IoResult<std::string>> read = _workers->Run([path] { return Engine::Files::ReadAllText(path); });
    Engine::IoResult<std::string> text = co_await read;
    // Holds the read error, if there was one; otherwise FromJson fills it when parsing fails.
    std::string error = text ? std::string() : text.Error;
    PurchaseData data;
    if (text && FromJson(*text, data, &error)) {
        Engine::Debug::Log("[MonetizationCache] Purchase data loaded successfully");
        co_return data;
    }
    // Only text that was read but did not parse is moved aside. When the read itself failed, the
    // file stays where it is.
    if (text) KeepAside(path);
    Engine::Debug::LogError("[MonetizationCache] Failed to load purchase data: " + error);
    co_return std::nullopt;
}

// Works as a queue of tickets: the caller's source becomes the new tail, and the caller waits for
// the tail it replaced. With A running, B waits for A and C waits for B. The next in line goes on
// only once TrySetResult is called on mine, which relies on the copy in _pendingTail sharing its
// completion.
Engine::Task<void> MonetizationCache::TakePendingTurn(Engine::TaskCompletionSource<void>& mine) {
    std::optional<Engine::TaskCompletionSource<void>> before = _pendingTail;
    // Replaced before the first suspension; otherwise two callers arriving during the wait would
    // both queue behind the same operation.
    _pendingTail = mine;
    if (before) {
        Engine::Task<void> wait = before->Task();
        co_await wait;
    }
}

// Takes no turn itself, because SavePendingPurchaseAsync calls it while holding one and would end
// up waiting for itself. A missing or failed file gives an empty list.
Engine::Task<std::vector<ShopItemData>> MonetizationCache::ReadPending() {
    // One result object: GCC 12 mishandles temporaries in a co_return.
    std::vector<ShopItemData> result;
    const std::string path = PathOf(PendingPurchasesFileName);
    if (Engine::Files::Exists(path)) {
        Engine::Task<Engine::IoResult<std::string>> read = _workers->Run([path] { return Engine::Files::ReadAllText(path); });
        Engine::IoResult<std::string> text = co_await read;
        std::string error = text ? std::string() : text.Error;
        PurchaseItemList list;
        if (text && FromJson(*text, list, &error)) {
            Engine::Debug::Log("[MonetizationCache] Loaded " + std::to_string(list.Items.size()) + " pending purchases");
            result = std::move(list.Items);
        } else {
            // Must happen before returning: a save that called this goes on to write a new list to
            // the same path, and the malformed text would be lost.
            if (text) KeepAside(path);
            Engine::Debug::LogError("[MonetizationCache] Failed to load pending purchases: " + error);
        }
    }
    co_return result;
}

// Waits for no turn, so a save still in progress may not show in the list yet.
Engine::Task<std::vector<ShopItemData>> MonetizationCache::LoadPendingPurchasesAsync() {
    Engine::Task<std::vector<ShopItemData>> read = ReadPending();
    std::vector<ShopItemData> items = co_await read;
    co_return items;
}

// Reads the list, appends and writes it all back, holding the turn throughout. Without it, two
// overlapping saves could both read [A] and write [A, B] and [A, C], losing one purchase; in turn
// they end with [A, B, C]. Duplicates are not filtered, so saving an item twice stores it twice.
Engine::Task<bool> MonetizationCache::SavePendingPurchaseAsync(ShopItemData item) {
    Engine::TaskCompletionSource<void> mine;
    Engine::Task<void> turn = TakePendingTurn(mine);
    co_await turn;
    Engine::Task<std::vector<ShopItemData>> read = ReadPending();
    PurchaseItemList list;
    list.Items = co_await read;
    list.Items.push_back(item);
    const std::string text = ToJson(list);
    const std::string path = PathOf(PendingPurchasesFileName);
    const std::string folder = _cacheDirectory;
    Engine::Task<Engine::IoStatus> write = _workers->Run([path, folder, text] {
        Engine::Files::CreateDirectory(folder);
        return Engine::Files::WriteAllText(path, text);
    });
    const Engine::IoStatus status = co_await write;
    // Ends the turn once the write is done and before the status is looked at, so a failed write
    // still lets the next operation run.
    mine.TrySetResult();
    if (!status) {
        Engine::Debug::LogError("[MonetizationCache] Failed to save pending purchase: " + status.Error);
        co_return false;
    }
    Engine::Debug::Log("[MonetizationCache] Pending purchase saved: " + item.ProductId);
    co_return true;
}

// Takes a turn so that a save already under way cannot write its list back after the file is
// deleted.
Engine::Task<void> MonetizationCache::ClearPendingPurchasesAsync() {
    Engine::TaskCompletionSource<void> mine;
    Engine::Task<void> turn = TakePendingTurn(mine);
    co_await turn;
    const std::string path = PathOf(PendingPurchasesFileName);
    // Starts as success, so having no file to delete counts as cleared.
    Engine::IoStatus status{true, {}};
    if (Engine::Files::Exists(path)) {
        Engine::Task<Engine::IoStatus> remove = _workers->Run([path] { return Engine::Files::Delete(path); });
        status = co_await remove;
    }
    mine.TrySetResult();
    if (!status) Engine::Debug::LogError("[MonetizationCache] Failed to clear pending purchases: " + status.Error);
    else Engine::Debug::Log("[MonetizationCache] Pending purchases cleared");
}

// Every doubtful case counts as stale: no file, a failed read, text that does not parse, or a time
// not marked as UTC.
Engine::Task<bool> MonetizationCache::IsDataStaleAsync(Engine::TimeSpan maxAge) {
    const std::string path = PathOf(LastSyncFileName);
    if (!Engine::Files::Exists(path)) co_return true;
    Engine::Task<Engine::IoResult<std::string>> read = _workers->Run([path] { return Engine::Files::ReadAllText(path); });
    Engine::IoResult<std::string> text = co_await read;
    if (!text) {
        Engine::Debug::LogError("[MonetizationCache] Failed to check data staleness: " + text.Error);
        co_return true;
    }
    Engine::DateTime last;
    if (!Engine::DateTime::TryParseRoundTrip(*text, last) || last.Kind() != Engine::DateTimeKind::Utc) co_return true;
    // Strictly greater: with a maxAge of one hour and a sync at 10:00, the data is still fresh at
    // exactly 11:00 and stale just after.
    co_return Engine::Clock::UtcNow() - last > maxAge;
}

// Writes UTC in the round-trip "o" form with the invariant culture, the form and kind that
// IsDataStaleAsync accepts.
Engine::Task<void> MonetizationCache::UpdateLastSyncTimeAsync() {
    const std::string text = Engine::Clock::UtcNow().ToString("o", Engine::CultureInfo::Invariant());
    const std::string path = PathOf(LastSyncFileName);
    const std::string folder = _cacheDirectory;
    Engine::Task<Engine::IoStatus> write = _workers->Run([path, folder, text] {
        Engine::Files::CreateDirectory(folder);
        return Engine::Files::WriteAllText(path, text);
    });
    const Engine::IoStatus status = co_await write;
    if (!status) Engine::Debug::LogError("[MonetizationCache] Failed to update last sync time: " + status.Error);
    else Engine::Debug::Log("[MonetizationCache] Last sync time updated");
}

// Removes the whole folder, so pending purchases and any ".bad" files go with the catalogue. It is
// not part of IMonetizationCache; callers need the concrete class.
Engine::Task<void> MonetizationCache::ClearAllCacheAsync() {
    const std::string folder = _cacheDirectory;
    Engine::Task<Engine::IoStatus> clear = _workers->Run([folder] {
        if (Engine::Files::DirectoryExists(folder)) {
            Engine::IoStatus removed = Engine::Files::DeleteDirectory(folder, true);
            // A failed removal is returned as it is, so the log names that error and not the
            // outcome of the create step.
            if (!removed) return removed;
        }
        return Engine::Files::CreateDirectory(folder);
    });
    const Engine::IoStatus status = co_await clear;
    if (!status) Engine::Debug::LogError("[MonetizationCache] Failed to clear cache: " + status.Error);
    else Engine::Debug::Log("[MonetizationCache] All cache cleared");
}

} // namespace Client::Monetization::Cache
