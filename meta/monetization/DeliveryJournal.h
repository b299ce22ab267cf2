#pragma once
// The game's own record of store transactions on their way into the save: a transaction is
// written here before its grant, marked granted once the grant is saved, and only then confirmed
// to the store. A transaction the store reports again is looked up here, so it is granted once.
// "MonetizationCache/delivery_journal.json" in the persistent data folder.
#include <map>
#include <string>

class DeliveryJournal {
public:
    enum class State { Unknown, Received, Granted };

    static constexpr const char* FileName = "delivery_journal.json";

    // `folder` is the cache folder; read at once. A damaged file is set aside as "<name>.bad".
    explicit DeliveryJournal(std::string folder);

    State Find(const std::string& transactionId) const;
    // Each writes the file at once (temporary file and rename); false when the write failed.
    bool MarkReceived(const std::string& transactionId, const std::string& productId);
    bool MarkGranted(const std::string& transactionId);
    std::string Path() const;

private:
    bool Save() const;

    std::string folder_;
    struct Entry {
        std::string ProductId;
        DeliveryJournal::State Status = DeliveryJournal::State::Unknown;
    };
    std::map<std::string, Entry> entries_;
};
