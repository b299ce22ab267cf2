/*
 * Runs each account request as a body handed to CloudBackend::Call, which may run it at once,
 * later or not at all. The bodies ask the backend's store for the account, and sign-ins pass the
 * result to SetCurrentUser, the one place that changes currentUser_ and tells the listeners. An
 * exception thrown in a body becomes the task's fault; if it comes before SetCurrentUser, the
 * current user stays as it was.
 */
#include "platform/backend/Auth.h"

#include <algorithm>

#include "engine/log/Exceptions.h"
#include "platform/backend/BackendCall.h"
#include "platform/backend/BackendErrors.h"
#include "platform/backend/BackendStore.h"
#include "platform/backend/IdToken.h"

namespace Platform {

std::string Auth::CurrentIdToken() const {
    return currentUser_ ? backend_.Store().IssueIdToken(currentUser_->UserId) : std::string();
}

Engine::Task<AuthUser> Auth::SignInWithEmailAndPasswordAsync(std::string email, std::string password) {
    // The e-mail and password are captured by copy because a delayed body runs after this method
    // has returned.
    return backend_.Call<AuthUser>(FaultService::Auth, {}, AuthOperation::SignInWithEmail, [this, email, password] {
        AuthUser user = backend_.Store().VerifyPassword(email, password);
        // Listeners hear of the new user before the task completes.
        SetCurrentUser(user);
        return user;
    });
}

Engine::Task<AuthUser> Auth::CreateUserWithEmailAndPasswordAsync(std::string email, std::string password) {
    return backend_.Call<AuthUser>(FaultService::Auth, {}, AuthOperation::CreateUser, [this, email, password] {
        AuthUser user = backend_.Store().CreateUser(email, password);
        SetCurrentUser(user); // a new account is signed in at once
        return user;
    });
}

Engine::Task<AuthUser> Auth::SignInAnonymouslyAsync() {
    return backend_.Call<AuthUser>(FaultService::Auth, {}, AuthOperation::SignInAnonymously, [this] {
        // An anonymous user already signed in stays the same account.
        if (currentUser_ && currentUser_->IsAnonymous) return *currentUser_;
        // Also reached with a password account signed in, which the new anonymous user then
        // replaces as the current one.
        AuthUser user = backend_.Store().CreateAnonymousUser();
        SetCurrentUser(user);
        return user;
    });
}

Engine::Task<AuthUser> Auth::SignInWithCredentialAsync(Credential credential) {
    return backend_.Call<AuthUser>(FaultService::Auth, {}, AuthOperation::SignInWithCredential, [this, credential] {
        if (!credential.IsValid()) throw AuthException(AuthError::InvalidCredential);
        // Only what the provider signed: an unsigned token, or one under another key, proves nothing.
        auto claims = IdToken::VerifyProvider(credential.IdToken);
        if (!claims) throw AuthException(AuthError::InvalidCredential);
        // A token bound to a nonce needs the raw nonce that hashes to it, and the other way round.
        if (!claims->Nonce.empty() || !credential.RawNonce.empty()) {
            // A nonce on one side alone is refused, as is a hash that differs. With both sides
            // empty the outer test skips this check.
            if (claims->Nonce.empty() || credential.RawNonce.empty() ||
                IdToken::HashNonce(credential.RawNonce) != claims->Nonce) {
                throw AuthException(AuthError::MissingOrInvalidNonce);
            }
        }
        // The subject and e-mail come from the claims that passed verification.
        AuthUser user = backend_.Store().SignInWithProvider(credential.ProviderId, claims->Subject, claims->Email);
        SetCurrentUser(user);
        return user;
    });
}

Engine::Task<void> Auth::SendPasswordResetEmailAsync(std::string email) {
    return backend_.Call<void>(FaultService::Auth, {}, AuthOperation::SendPasswordReset,
                               [this, email] { backend_.Store().SendPasswordReset(email); });
}

Engine::Task<AuthUser> Auth::UpdateUserProfileAsync(UserProfile profile) {
    // The account is the one signed in when asked, even if the answer comes later.
    std::string userId = CurrentUserId();
    return backend_.Call<AuthUser>(FaultService::Auth, {}, AuthOperation::UpdateProfile, [this, userId, profile] {
        // Tested inside the body, so a missing user shows up as a faulted task and not as an
        // exception from the call itself.
        if (userId.empty()) throw AuthException(AuthError::NoSignedInUser);
        AuthUser user = backend_.Store().UpdateProfile(userId, profile);
        // After a sign-out or a change of account during the wait, a late answer must not bring
        // the old account back as current.
        if (currentUser_ && currentUser_->UserId == userId) SetCurrentUser(user);
        return user;
    });
}

void Auth::SignOut() {
    // Without a user this does nothing, so listeners are not told of a change that did not happen.
    if (currentUser_) SetCurrentUser(std::nullopt);
}

std::uint64_t Auth::AddStateChangedListener(StateChangedHandler handler) {
    if (!handler) throw Engine::ArgumentNullException("handler");
    // Ids count up from 1 and are not given out again after a removal.
    listeners_.emplace_back(++lastListenerId_, std::move(handler));
    return lastListenerId_;
}

void Auth::RemoveStateChangedListener(std::uint64_t id) {
    std::erase_if(listeners_, [&](const auto& l) { return l.first == id; });
}

void Auth::SetCurrentUser(std::optional<AuthUser> user) {
    // Stored before the loop, so a handler that asks CurrentUser() already sees the new state.
    currentUser_ = std::move(user);
    auto listeners = listeners_; // a listener may remove itself
    for (auto& [id, handler] : listeners) handler(currentUser_);
}

} // namespace Platform
