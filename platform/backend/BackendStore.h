#pragma once
// The embedded "server" of the cloud backend: the accounts, the realtime JSON database and the
// file storage of one machine, kept in a folder so that a new instance over the same folder sees
// the same data. Several CloudBackend clients of one process share one store, each with its own
// signed-in user; a write by any of them reaches the listeners of all.
//
// Files (every write atomic): <folder>/database.json, <folder>/users.json (passwords only as
// salted hashes), <folder>/storage/objects/<path> and <folder>/storage/meta/<path>.json. A file
// that cannot be read or is not of the store's shape is kept aside as "<file>.damaged"; while a
// damaged database lies there, a read that finds no value fails rather than answering "none",
// since the value may be in it.
//
// Threads: main thread only. Listener events are posted to the current scheduler and run in its
// next routines phase (inline when there is no scheduler); an event whose listener was removed in
// the meantime is dropped.
#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <span>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/backend/AuthUser.h"
#include "platform/backend/PasswordHasher.h"
#include "platform/backend/Snapshot.h"
#include "platform/backend/DatabaseEvent.h"
#include "platform/backend/DatabaseTree.h"
#include "platform/backend/QueryOptions.h"
#include "platform/backend/RealtimeDatabase.h"
#include "platform/backend/StorageMetadata.h"

namespace Platform {

struct PasswordResetMail {
    std::string Email;
    std::string SentAtUtc; // round-trip text of the device clock
};

struct BackendStoreOptions {
    std::string Folder;          // empty: <persistent data folder>/backend
    std::uint64_t Seed = 0x5EED; // user ids and push keys
    // The work factor of new password digests. An account keeps the count it was stored with until
    // its next sign-in, which stores it again at this count when it is higher.
    int PasswordIterations = PasswordHasher::DefaultIterations;
    std::size_t MinPasswordLength = 6;
    // The key that signs identity tokens; every process of one deployment that checks another's
    // tokens must have the same (TokenKey.h reads it from the settings). Empty: a random key made
    // for this store, so only this store can check its tokens.
    std::string TokenKey{};
    std::int64_t TokenLifetimeSeconds = 3600;
    // Whether a new store sets its bucket up with the default avatars the account page, the
    // profile screen and the rating board fall back on; one already there is left as it is.
    bool PrepareBucket = true;
};

class BackendStore final : public RealtimeDatabase {
public:
    explicit BackendStore(BackendStoreOptions options = {});
    ~BackendStore() override;
    BackendStore(const BackendStore&) = delete;
    BackendStore& operator=(const BackendStore&) = delete;

    const std::string& Folder() const { return folder_; }

    // --- accounts (throw AuthException) ---------------------------------------------------
    struct StoredUser {
        AuthUser User;
        std::vector<std::uint8_t> PasswordSalt;
        std::vector<std::uint8_t> PasswordHash;
        int PasswordIterations = 0;
    };
    AuthUser CreateUser(const std::string& email, const std::string& password);
    // An account stored at fewer iterations than the store's is stored again at the store's count.
    AuthUser VerifyPassword(const std::string& email, const std::string& password);
    AuthUser CreateAnonymousUser();
    // The account linked to (provider, subject), made on first use.
    AuthUser SignInWithProvider(const std::string& providerId, const std::string& subject, const std::string& email);
    AuthUser UpdateProfile(const std::string& userId, const UserProfile& profile);
    std::optional<AuthUser> FindUser(const std::string& userId) const;
    void SendPasswordReset(const std::string& email);
    // Identity tokens of this store's accounts, signed with the store's token key and valid for
    // the token lifetime from now (the device clock), so other services can check who a client is
    // (the multiplayer connect and every request after it do).
    std::string IssueIdToken(const std::string& userId) const;
    // The user id of an unexpired token under this store's key for an account it holds; nothing
    // otherwise.
    std::optional<std::string> VerifyIdToken(const std::string& token) const;
    const std::vector<PasswordResetMail>& PasswordResetMails() const { return resetMails_; }
    std::size_t UserCount() const { return users_.size(); }

    // --- database (throw DatabaseException) -----------------------------------------------
    Snapshot Read(const std::vector<std::string>& path, const QueryOptions& query) const override;
    // Applies all writes as one change (a multi-path update), after the owner rule: a write that
    // would change "users"/<uid> for any <uid> other than `writerUid` is refused as a whole.
    void Write(const std::vector<std::pair<std::vector<std::string>, nlohmann::json>>& writes,
               const std::string& writerUid) override;
    // A new chronologically ordered child key (20 characters).
    std::string NewPushKey() override;

    // The first events come at once (posted): the current value, or ChildAdded for every child.
    ListenerId AddListener(std::uint64_t clientId, std::vector<std::string> path, QueryOptions query,
                           DatabaseEventKind kind, DatabaseEventHandler handler) override;
    void RemoveListener(ListenerId id) override;
    void RemoveListeners(std::uint64_t clientId) override;
    std::size_t ListenerCount() const { return listeners_.size(); }

    // --- file storage (throw StorageException) --------------------------------------------
    StorageMetadata PutObject(const std::string& path, std::span<const std::uint8_t> bytes,
                              const std::string& contentType, const std::map<std::string, std::string>& custom);
    std::vector<std::uint8_t> GetObject(const std::string& path) const;
    StorageMetadata GetMetadata(const std::string& path) const;
    void DeleteObject(const std::string& path);
    // "file://" address of the stored object; throws ObjectNotFound when there is none.
    std::string DownloadUrl(const std::string& path) const;

    std::uint64_t NextClientId() { return ++lastClientId_; }

private:
    struct Listener {
        ListenerId Id = 0;
        std::uint64_t ClientId = 0;
        std::vector<std::string> Path;
        QueryOptions Query;
        DatabaseEventKind Kind = DatabaseEventKind::ValueChanged;
        DatabaseEventHandler Handler;
    };
    using View = DatabaseTree::View;

    View ViewOf(const Listener& listener) const;
    void Queue(ListenerId id, DatabaseEventArgs args);
    void Deliver(ListenerId id, const DatabaseEventArgs& args);
    void CheckOwner(const std::vector<std::string>& path, const nlohmann::json& value, const std::string& uid) const;
    void LoadAll();
    void PrepareBucket();
    void SaveDatabase() const;
    void SaveUsers() const;
    StoredUser* FindByEmail(const std::string& email);
    const StoredUser* FindByEmail(const std::string& email) const;
    std::string NewUserId();
    std::string ObjectFile(const std::string& normalizedPath) const;
    std::string MetaFile(const std::string& normalizedPath) const;

    BackendStoreOptions options_;
    std::string folder_;
    nlohmann::json root_ = nlohmann::json::object();
    std::vector<StoredUser> users_;
    std::vector<PasswordResetMail> resetMails_;
    std::vector<Listener> listeners_;
    ListenerId lastListenerId_ = 0;
    std::uint64_t lastClientId_ = 0;
    std::mt19937_64 random_;
    std::int64_t lastPushMs_ = -1;
    std::array<int, 12> lastPushRandom_{};
    // The damaged database kept aside, while it is there: a read that finds nothing fails.
    std::string lostDatabase_;
    std::string tokenKey_;       // the deployment's, or random per instance; never stored
    std::shared_ptr<int> alive_; // posted events check it, so none runs after the store is gone
};

} // namespace Platform
