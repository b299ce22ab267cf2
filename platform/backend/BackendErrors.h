#pragma once
// What a failed backend request reports, as the online service would: a code the game can switch
// on and the service's own message text, which reaches the player unchanged in the account popups.
// A faulted Task of the backend carries one of these exceptions.
#include <stdexcept>
#include <string>

namespace Platform {

enum class AuthError {
    None = 0,
    Failure,              // anything without a code of its own
    InvalidEmail,
    WrongPassword,
    UserNotFound,
    EmailAlreadyInUse,
    WeakPassword,
    MissingEmail,
    MissingPassword,
    InvalidCredential,
    MissingOrInvalidNonce,
    NoSignedInUser,
    NetworkRequestFailed,
};

enum class DatabaseError {
    None = 0,
    PermissionDenied,
    InvalidPath,
    InvalidValue,
    NetworkError,
    Disconnected,
    UnknownError,
};

enum class StorageError {
    None = 0,
    ObjectNotFound,
    InvalidPath,
    Unauthorized,
    RetryLimitExceeded, // the network stand-in for a request that could not reach the service
    Unknown,
};

// The service's message for each code.
std::string DefaultMessage(AuthError code);
std::string DefaultMessage(DatabaseError code);
std::string DefaultMessage(StorageError code);

class AuthException : public std::runtime_error {
public:
    explicit AuthException(AuthError code, const std::string& message = {})
        : std::runtime_error(message.empty() ? DefaultMessage(code) : message), code_(code) {}
    AuthError ErrorCode() const { return code_; }

private:
    AuthError code_;
};

class DatabaseException : public std::runtime_error {
public:
    explicit DatabaseException(DatabaseError code, const std::string& message = {})
        : std::runtime_error(message.empty() ? DefaultMessage(code) : message), code_(code) {}
    DatabaseError ErrorCode() const { return code_; }

private:
    DatabaseError code_;
};

class StorageException : public std::runtime_error {
public:
    explicit StorageException(StorageError code, const std::string& message = {})
        : std::runtime_error(message.empty() ? DefaultMessage(code) : message), code_(code) {}
    StorageError ErrorCode() const { return code_; }

private:
    StorageError code_;
};

} // namespace Platform
