#pragma once
// One client of the cloud backend: its sign-in service, realtime database and file storage, as
// one device of the game sees them. Every request answers with an Engine::Task that the caller
// checks for fault, cancellation or completion.
//
// The embedded default speaks to a BackendStore of this process; several clients may share one
// store, each with its own signed-in user. A client also carries its own trouble for tests: the
// fault rules of Faults() and an "offline" switch under which every request fails as a network
// failure would.
//
// Threads: main thread only. A request with a delay completes on the main loop (unscaled time);
// one scripted never to answer stays pending until the client goes (its waiters then end cancelled).
#include <any>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/tasks/Task.h"
#include "platform/backend/FaultInjector.h"

namespace Platform {

class Auth;
class BackendStore;
class Database;
class RealtimeDatabase;
class Storage;

struct AppOptions {
    std::string ProjectId = "vantor-local";
    std::string DatabaseUrl = "local://vantor-default-rtdb"; // empty: the app has no database configured
    std::string StorageBucket = "bucket://vantor-local";
};

enum class DependencyStatus {
    Available,
    UnavailableDisabled,
    UnavailableInvalid,
    UnavailableMissing,
    UnavailablePermission,
    UnavailableUpdaterequired,
    UnavailableUpdating,
    UnavailableOther,
};

class CloudBackend {
public:
    // Does not own `store`: it must outlive this client.
    explicit CloudBackend(BackendStore& store, AppOptions options = {});
    ~CloudBackend();
    CloudBackend(const CloudBackend&) = delete;
    CloudBackend& operator=(const CloudBackend&) = delete;

    Auth& GetAuth() { return *auth_; }
    Database& GetDatabase() { return *database_; }
    Storage& GetStorage() { return *storage_; }
    const AppOptions& Options() const { return options_; }
    BackendStore& Store() { return store_; }
    // Where the realtime database lives: the store unless another was given. Change it before
    // the first database request.
    RealtimeDatabase& DatabaseAuthority() { return *database_authority_; }
    void UseDatabase(RealtimeDatabase& database) { database_authority_ = &database; }
    std::uint64_t ClientId() const { return clientId_; }

    // The start-up check of the client library; Available unless a test says otherwise.
    Engine::Task<DependencyStatus> CheckAndFixDependenciesAsync();
    void SetDependencyStatus(DependencyStatus status) { dependencyStatus_ = status; }

    FaultInjector& Faults() { return faults_; }
    void SetOffline(bool offline) { offline_ = offline; }
    bool IsOffline() const { return offline_; }
    // Requests scripted never to answer that are still held.
    std::size_t NeverAnsweredCount() const { return neverAnswered_.size(); }

    // The instance the game's services take. Not owned when installed; nullptr returns to a
    // built-in client over a store in the persistent data folder, made on first use.
    static CloudBackend& DefaultInstance();
    static void SetDefaultInstance(CloudBackend* backend);
    // Drops the built-in client and its store (tests switch data folders between them).
    static void ResetDefaultInstance();
    // The database the built-in client is made with from now on; nullptr: its store. Accounts of
    // several processes then meet in one database, so its store draws user ids from the system's
    // random source instead of the fixed seed.
    static void SetBuiltInDatabase(RealtimeDatabase* database);
    // The token key the built-in client's store is made with from now on; empty: a random one.
    static void SetBuiltInTokenKey(std::string key);

    // Runs one request under this client's faults: `body` does the work when the service answers.
    // Defined in BackendCall.h, which only the request implementations include.
    template <typename T>
    Engine::Task<T> Call(FaultService service, std::string path, AuthOperation operation, std::function<T()> body);

private:
    std::exception_ptr FaultError(FaultService service, int code, const std::string& message) const;
    std::exception_ptr OfflineError(FaultService service) const;

    BackendStore& store_;
    RealtimeDatabase* database_authority_; // not owned
    AppOptions options_;
    std::uint64_t clientId_;
    FaultInjector faults_;
    bool offline_ = false;
    DependencyStatus dependencyStatus_ = DependencyStatus::Available;
    std::vector<std::any> neverAnswered_; // completion sources kept so their tasks stay pending
    std::shared_ptr<int> alive_;          // delayed requests check it before they touch this client
    std::unique_ptr<Auth> auth_;
    std::unique_ptr<Database> database_;
    std::unique_ptr<Storage> storage_;
};

} // namespace Platform
