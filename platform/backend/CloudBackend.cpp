/*
 * Connects one client to a store and keeps the process-wide default client. Requests that are to
 * fail get an exception of their service's own type here, from a scripted code or from the offline
 * state. DefaultInstance prefers an installed client, otherwise builds a store and a client over
 * it on first use, so the built-in database and token key have to be set before that call or
 * before the next one after a reset.
 */
#include "platform/backend/CloudBackend.h"

#include "engine/format/Crypto.h"
#include "platform/backend/Auth.h"
#include "platform/backend/BackendCall.h"
#include "platform/backend/BackendErrors.h"
#include "platform/backend/BackendStore.h"
#include "platform/backend/Database.h"
#include "platform/backend/Storage.h"

namespace Platform {

namespace {
CloudBackend* installed = nullptr;            // not owned
// Declared before the client, so at process exit the client is destroyed first, while the store
// its destructor calls still exists.
std::unique_ptr<BackendStore> builtInStore;   // the built-in default's store
std::unique_ptr<CloudBackend> builtInClient;
RealtimeDatabase* builtInDatabase = nullptr;  // not owned
// A function-local static is constructed on first use, so a caller running during static
// initialization finds it ready.
std::string& BuiltInTokenKey() {
    static std::string key;
    return key;
}
} // namespace

CloudBackend::CloudBackend(BackendStore& store, AppOptions options)
    : store_(store),
      database_authority_(&store),
      options_(std::move(options)),
      clientId_(store.NextClientId()),
      alive_(std::make_shared<int>(0)),
      auth_(std::make_unique<Auth>(*this)),
      database_(std::make_unique<Database>(*this)),
      storage_(std::make_unique<Storage>(*this)) {}

CloudBackend::~CloudBackend() {
    // The authority is called here, so a database given to UseDatabase must outlive this client
    // too.
    database_authority_->RemoveListeners(clientId_);
    if (installed == this) installed = nullptr;
}

Engine::Task<DependencyStatus> CloudBackend::CheckAndFixDependenciesAsync() {
    return Engine::Task<DependencyStatus>::FromResult(dependencyStatus_);
}

std::exception_ptr CloudBackend::FaultError(FaultService service, int code, const std::string& message) const {
    switch (service) {
    case FaultService::Auth: return std::make_exception_ptr(AuthException(static_cast<AuthError>(code), message));
    case FaultService::Storage:
        return std::make_exception_ptr(StorageException(static_cast<StorageError>(code), message));
    case FaultService::Database: break;
    }
    // The database case leaves the switch and ends here, which also gives every path a return
    // value.
    return std::make_exception_ptr(DatabaseException(static_cast<DatabaseError>(code), message));
}

std::exception_ptr CloudBackend::OfflineError(FaultService service) const {
    switch (service) {
    case FaultService::Auth: return std::make_exception_ptr(AuthException(AuthError::NetworkRequestFailed));
    case FaultService::Storage: return std::make_exception_ptr(StorageException(StorageError::RetryLimitExceeded));
    case FaultService::Database: break;
    }
    return std::make_exception_ptr(DatabaseException(DatabaseError::NetworkError));
}

CloudBackend& CloudBackend::DefaultInstance() {
    if (installed) return *installed;
    if (!builtInClient) {
        BackendStoreOptions options;
        if (builtInDatabase) {
            const std::vector<std::uint8_t> bytes = Engine::Crypto::RandomBytes(8);
            options.Seed = 0;
            // The first byte ends up highest: eight shifts of eight bits fill all 64 bits of the
            // seed.
            for (std::uint8_t b : bytes) options.Seed = (options.Seed << 8) | b;
        }
        options.TokenKey = BuiltInTokenKey();
        builtInStore = std::make_unique<BackendStore>(options);
        builtInClient = std::make_unique<CloudBackend>(*builtInStore);
        if (builtInDatabase) builtInClient->UseDatabase(*builtInDatabase);
    }
    return *builtInClient;
}

void CloudBackend::SetDefaultInstance(CloudBackend* backend) { installed = backend; }

void CloudBackend::SetBuiltInDatabase(RealtimeDatabase* database) { builtInDatabase = database; }

void CloudBackend::SetBuiltInTokenKey(std::string key) { BuiltInTokenKey() = std::move(key); }

void CloudBackend::ResetDefaultInstance() {
    // The client goes first because its destructor still uses the store. References from
    // DefaultInstance to the built-in client dangle afterwards; an installed client is untouched.
    builtInClient.reset();
    builtInStore.reset();
}

} // namespace Platform
