/*
 * Gives the default English text for an error code, with one overload for each of the three error
 * enumerations, so the argument's type picks the table. None gives an empty text. The switches
 * have no default label, which lets a compiler warn about an enumerator left out, and a code
 * without a returning case drops to the general sentence at the end.
 */
#include "platform/backend/BackendErrors.h"

namespace Platform {

std::string DefaultMessage(AuthError code) {
    switch (code) {
    case AuthError::None: return "";
    case AuthError::InvalidEmail: return "The email address is badly formatted.";
    case AuthError::WrongPassword: return "The password is invalid or the user does not have a password.";
    case AuthError::UserNotFound:
        return "There is no user record corresponding to this identifier. The user may have been deleted.";
    case AuthError::EmailAlreadyInUse: return "The email address is already in use by another account.";
    // The 6 is only wording here; no length is checked in this function, so a changed password
    // rule needs this text changed as well.
    case AuthError::WeakPassword: return "The given password is invalid. [ Password should be at least 6 characters ]";
    case AuthError::MissingEmail: return "An email address must be provided.";
    case AuthError::MissingPassword: return "A password must be provided.";
    case AuthError::InvalidCredential: return "The supplied auth credential is malformed or has expired.";
    // Auth throws this code when a nonce is present on one side only or its hash differs.
    case AuthError::MissingOrInvalidNonce: return "Duplicate credential received. Please try again with a new credential.";
    case AuthError::NoSignedInUser: return "This operation requires a signed-in user.";
    case AuthError::NetworkRequestFailed:
        return "A network error (such as timeout, interrupted connection or unreachable host) has occurred.";
    // Failure leaves the switch and shares the closing sentence with values outside the
    // enumeration.
    case AuthError::Failure: break;
    }
    return "An internal error has occurred.";
}

std::string DefaultMessage(DatabaseError code) {
    switch (code) {
    case DatabaseError::None: return "";
    case DatabaseError::PermissionDenied: return "This client does not have permission to perform this operation.";
    case DatabaseError::InvalidPath: return "The path is invalid.";
    case DatabaseError::InvalidValue: return "The value is not valid JSON for the database.";
    case DatabaseError::NetworkError: return "The operation could not be performed due to a network error.";
    case DatabaseError::Disconnected: return "The operation had to be aborted due to a network disconnect.";
    case DatabaseError::UnknownError: break;
    }
    return "An unknown error occurred.";
}

std::string DefaultMessage(StorageError code) {
    switch (code) {
    case StorageError::None: return "";
    case StorageError::ObjectNotFound: return "Object does not exist at location.";
    case StorageError::InvalidPath: return "The object path is invalid.";
    case StorageError::Unauthorized: return "User is not authorized to perform the desired action.";
    case StorageError::RetryLimitExceeded: return "The operation retry limit has been exceeded.";
    // Unknown ends in the same sentence as the database's UnknownError, so the text alone does not
    // tell which service failed.
    case StorageError::Unknown: break;
    }
    return "An unknown error occurred.";
}

} // namespace Platform
