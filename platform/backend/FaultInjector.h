#pragma once
// Scripted trouble for one backend client, for tests: requests on a path (or an auth operation)
// fail with a given error, answer late, or never answer. Rules match by path prefix, segment by
// segment ("users" matches "users/a/Friends", "" matches everything), and may be limited to a
// number of uses. Main thread only, like the client that asks it.
#include <string>
#include <string_view>
#include <vector>

#include "platform/backend/BackendErrors.h"

namespace Platform {

enum class FaultService { Database, Storage, Auth };

enum class AuthOperation {
    Any,
    SignInWithEmail,
    CreateUser,
    SignInAnonymously,
    SignInWithCredential,
    SendPasswordReset,
    UpdateProfile,
};

enum class FaultAction { Fail, Delay, NeverAnswer };

struct FaultRule {
    FaultService Service = FaultService::Database;
    std::string PathPrefix;                 // Database and Storage
    AuthOperation Operation = AuthOperation::Any; // Auth
    FaultAction Action = FaultAction::Fail;
    int DelayMs = 0;                        // Delay; a Fail rule may also wait first
    int Code = 0;                           // the service's error enum as int (Fail)
    std::string Message;                    // empty: the service's default message
    int RemainingUses = -1;                 // -1: for ever
};

// What one request is to suffer.
struct FaultDecision {
    int DelayMs = 0;
    bool Never = false;
    bool Fail = false;
    int Code = 0;
    std::string Message;
};

class FaultInjector {
public:
    void Add(FaultRule rule) { rules_.push_back(std::move(rule)); }

    void FailDatabase(std::string pathPrefix, DatabaseError code, std::string message = {}, int times = -1);
    void DelayDatabase(std::string pathPrefix, int milliseconds, int times = -1);
    void NeverAnswerDatabase(std::string pathPrefix, int times = -1);

    void FailStorage(std::string pathPrefix, StorageError code, std::string message = {}, int times = -1);
    void DelayStorage(std::string pathPrefix, int milliseconds, int times = -1);
    void NeverAnswerStorage(std::string pathPrefix, int times = -1);

    void FailAuth(AuthOperation operation, AuthError code, std::string message = {}, int times = -1);
    void DelayAuth(AuthOperation operation, int milliseconds, int times = -1);
    void NeverAnswerAuth(AuthOperation operation, int times = -1);

    void Clear() { rules_.clear(); }
    bool Empty() const { return rules_.empty(); }

    // Combines every matching rule (longest delay, any never, the first failure) and uses them up.
    FaultDecision Decide(FaultService service, std::string_view path, AuthOperation operation = AuthOperation::Any);

private:
    std::vector<FaultRule> rules_;
};

} // namespace Platform
