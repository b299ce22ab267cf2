#include "meta/monetization/DeliveryJournal.h"

#include <nlohmann/json.hpp>

#include "engine/io/Files.h"
#include "engine/log/Debug.h"

DeliveryJournal::DeliveryJournal(std::string folder) : folder_(std::move(folder)) {
    auto text = Engine::Files::ReadAllText(Path());
    if (!text) return;
    nlohmann::json doc = nlohmann::json::parse(*text, nullptr, false);
    if (!doc.is_object()) {
        Engine::Files::Move(Path(), Path() + ".bad", true);
        Engine::Debug::LogError("[CorvuIAPService] The delivery journal was damaged; kept aside as " + Path() + ".bad");
        return;
    }
    for (auto& [tx, entry] : doc.items()) {
        if (!entry.is_object()) continue;
        Entry e;
        e.ProductId = entry.value("ProductId", "");
        e.Status = entry.value("Granted", false) ? State::Granted : State::Received;
        entries_[tx] = e;
    }
}

std::string DeliveryJournal::Path() const { return Engine::Files::Combine(folder_, FileName); }

DeliveryJournal::State DeliveryJournal::Find(const std::string& transactionId) const {
    auto it = entries_.find(transactionId);
    return it == entries_.end() ? State::Unknown : it->second.Status;
}

bool DeliveryJournal::MarkReceived(const std::string& transactionId, const std::string& productId) {
    Entry& e = entries_[transactionId];
    e.ProductId = productId;
    if (e.Status == State::Unknown) e.Status = State::Received;
    return Save();
}

bool DeliveryJournal::MarkGranted(const std::string& transactionId) {
    entries_[transactionId].Status = State::Granted;
    return Save();
}

bool DeliveryJournal::Save() const {
    nlohmann::ordered_json doc = nlohmann::ordered_json::object();
    for (auto& [tx, e] : entries_) doc[tx] = {{"ProductId", e.ProductId}, {"Granted", e.Status == State::Granted}};
    Engine::Files::CreateDirectory(folder_);
    if (!Engine::Files::WriteAllText(Path(), doc.dump(2))) {
        Engine::Debug::LogError("[CorvuIAPService] The delivery journal could not be written: " + Path());
        return false;
    }
    return true;
}
