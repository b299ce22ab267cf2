/*
 * Simulates the device's permission dialogs from one State behind a mutex. RequestUserPermission
 * records the request, looks up its answer and either calls back at once through Deliver or stores
 * the callbacks in `held` until Answer settles them. Both change the state under the lock and call
 * back after releasing it, so a callback may use Permissions again without deadlock.
 */
#include "engine/io/Permissions.h"

#include <map>
#include <mutex>
#include <set>
#include <utility>

namespace Engine {
namespace {

struct Held {
    std::string permission;
    PermissionCallbacks callbacks;
};

struct State {
    std::set<std::string> authorized;
    std::map<std::string, PermissionAnswer> answers;
    PermissionAnswer defaultAnswer = PermissionAnswer::Grant;
    std::vector<std::string> requests;
    std::vector<Held> held;
};

std::mutex mutex;
State& Current() {
    static State state;
    return state;
}

void Deliver(const std::string& permission, const PermissionCallbacks& callbacks, PermissionAnswer answer) {
    switch (answer) {
    case PermissionAnswer::Grant:
        if (callbacks.PermissionGranted) callbacks.PermissionGranted(permission);
        break;
    case PermissionAnswer::DenyAndDontAskAgain:
        if (callbacks.PermissionDeniedAndDontAskAgain) {
            callbacks.PermissionDeniedAndDontAskAgain(permission);
            break;
        }
        // With no callback of its own, this answer is reported as a plain denial.
        [[fallthrough]];
    case PermissionAnswer::Deny:
        if (callbacks.PermissionDenied) callbacks.PermissionDenied(permission);
        break;
    case PermissionAnswer::Pending:
        break;
    }
}

} // namespace

bool Permissions::HasUserAuthorizedPermission(const std::string& permission) {
    std::lock_guard lock(mutex);
    return Current().authorized.contains(permission);
}

void Permissions::RequestUserPermission(const std::string& permission, PermissionCallbacks callbacks) {
    PermissionAnswer answer;
    {
        std::lock_guard lock(mutex);
        State& state = Current();
        state.requests.push_back(permission);
        auto it = state.answers.find(permission);
        // The script decides even for a permission already authorized. A denial does not withdraw
        // that authorization; only SetAuthorized or ResetSettings does.
        answer = it != state.answers.end() ? it->second : state.defaultAnswer;
        if (answer == PermissionAnswer::Grant) state.authorized.insert(permission);
        if (answer == PermissionAnswer::Pending) {
            // The callbacks move into the held entry, so this path must return before Deliver
            // would use them.
            state.held.push_back({permission, std::move(callbacks)});
            return;
        }
    }
    Deliver(permission, callbacks, answer);
}

void Permissions::SetAuthorized(const std::string& permission, bool authorized) {
    std::lock_guard lock(mutex);
    if (authorized) Current().authorized.insert(permission);
    else Current().authorized.erase(permission);
}

void Permissions::SetDefaultAnswer(PermissionAnswer answer) {
    std::lock_guard lock(mutex);
    Current().defaultAnswer = answer;
}

void Permissions::SetScriptedAnswer(const std::string& permission, PermissionAnswer answer) {
    std::lock_guard lock(mutex);
    Current().answers[permission] = answer;
}

bool Permissions::Answer(const std::string& permission, bool granted) {
    // Matching requests are taken out first. A callback that asks for the same permission again
    // and is held joins `held` for a later Answer, not the list being walked.
    std::vector<Held> settled;
    {
        std::lock_guard lock(mutex);
        State& state = Current();
        for (auto it = state.held.begin(); it != state.held.end();) {
            if (it->permission == permission) {
                settled.push_back(std::move(*it));
                it = state.held.erase(it);
            } else {
                ++it;
            }
        }
        // An answer nobody was waiting for authorizes nothing.
        if (granted && !settled.empty()) state.authorized.insert(permission);
    }
    for (const Held& request : settled)
        Deliver(request.permission, request.callbacks, granted ? PermissionAnswer::Grant : PermissionAnswer::Deny);
    return !settled.empty();
}

std::vector<std::string> Permissions::Requests() {
    std::lock_guard lock(mutex);
    return Current().requests;
}

void Permissions::ResetSettings() {
    std::lock_guard lock(mutex);
    // Held requests are dropped without their callbacks being called.
    Current() = State{};
}

} // namespace Engine
