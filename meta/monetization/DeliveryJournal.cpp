/*
 * Holds the journal as a map in memory, filled once from the file by the constructor and rewritten
 * in full by Save after each mark. Find answers from the map without touching the disk. A
 * transaction moves from Unknown to Received to Granted, and no method here moves it back.
 */
#include "meta/monetization/DeliveryJournal.h"

#include <vector>

#include <nlohmann/json.hpp>

#include "engine/io/Files.h"
#include "engine/log/Debug.h"

DeliveryJournal::DeliveryJournal(std::string folder) : folder_(std::move(folder)) {
    auto text = Engine::Files::ReadAllText(Path());
    if (!text) return;
    // With exceptions turned off, bad text yields a discarded value, which is not an object, so
    // the next check catches both broken and wrongly shaped files.
    nlohmann::json doc = nlohmann::json::parse(*text, nullptr, false);
    if (!doc.is_object()) {
        Engine::Files::Move(Path(), Path() + ".bad", true);
        Engine::Debug::LogError("[CorvuIAPService] The delivery journal was damaged; kept aside as " + Path() + ".bad");
        return;
    }
    std::vector<std::string> unreadable;
    for (auto& [tx, entry] : doc.items()) {
        const auto product = entry.is_object() ? entry.find("ProductId") : entry.end();
        const auto granted = entry.is_object() ? entry.find("Granted") : entry.end();
        // An entry without Granted is accepted and counts as Received; a Granted of another type
        // makes the entry unreadable.
        if (!entry.is_object() || product == entry.end() || !product->is_string() ||
            (granted != entry.end() && !granted->is_boolean())) {
            unreadable.push_back(tx);
            continue;
        }
        Entry e;
        e.ProductId = product->get<std::string>();
        e.Status = granted != entry.end() && granted->get<bool>() ? State::Granted : State::Received;
        entries_[tx] = e;
    }
    if (unreadable.empty()) return;
    // The next write leaves these entries out: the file as it was is kept for whoever looks.
    std::string names;
    for (const auto& tx : unreadable) names += (names.empty() ? "" : ", ") + tx;
    if (names.size() > 200) names = names.substr(0, 200) + "...";
    const Engine::IoStatus kept = Engine::Files::Copy(Path(), Path() + ".bad", true);
    Engine::Debug::LogError("[CorvuIAPService] The delivery journal has unreadable entries (" + names + "); " +
                            (kept ? "the file is kept aside as " + Path() + ".bad" : "it could not be kept aside: " + kept.Error));
}

std::string DeliveryJournal::Path() const { return Engine::Files::Combine(folder_, FileName); }

DeliveryJournal::State DeliveryJournal::Find(const std::string& transactionId) const {
    auto it = entries_.find(transactionId);
    return it == entries_.end() ? State::Unknown : it->second.Status;
}

bool DeliveryJournal::MarkReceived(const std::string& transactionId, const std::string& productId) {
    Entry& e = entries_[transactionId];
    e.ProductId = productId;
    // An entry just made by operator[] starts as Unknown. A granted one stays granted, so a
    // repeated report does not undo the grant.
    if (e.Status == State::Unknown) e.Status = State::Received;
    return Save();
}

bool DeliveryJournal::MarkGranted(const std::string& transactionId) {
    // Without an earlier MarkReceived this makes an entry with an empty ProductId, which the
    // constructor still accepts as a string.
    entries_[transactionId].Status = State::Granted;
    // On false the entry stays granted in memory, and the next successful save writes it.
    return Save();
}

bool DeliveryJournal::Save() const {
    nlohmann::ordered_json doc = nlohmann::ordered_json::object();
    // A received transaction is written as "tx1": {"ProductId": "coins", "Granted": false}.
    for (auto& [tx, e] : entries_) doc[tx] = {{"ProductId", e.ProductId}, {"Granted", e.Status == State::Granted}};
    Engine::Files::CreateDirectory(folder_);
    if (!Engine::Files::WriteAllText(Path(), doc.dump(2))) {
        Engine::Debug::LogError("[CorvuIAPService] The delivery journal could not be written: " + Path());
        return false;
    }
    return true;
}
