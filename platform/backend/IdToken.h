#pragma once
// The claims of an identity token ("header.payload.signature", base64url parts). The embedded
// backend has no provider keys, so it reads the payload without checking the signature: it stands
// in for the provider's verification, nothing more.
#include <optional>
#include <string>
#include <string_view>

namespace Platform {

struct IdTokenClaims {
    std::string Subject; // "sub": the account at the provider
    std::string Email;   // "email", may be empty
    std::string Nonce;   // "nonce": lower-case hex SHA-256 of the raw nonce, may be empty
};

class IdToken {
public:
    // Nothing when the text is not a token with a JSON payload holding a non-empty "sub".
    static std::optional<IdTokenClaims> Parse(std::string_view token);
    // A token with these claims and a placeholder signature (tests, the `vantor` command).
    static std::string Make(const IdTokenClaims& claims);
    // A token of the backend itself for `userId` ("sub"), signed with HMAC-SHA256 under `key`.
    static std::string Sign(const std::string& userId, std::string_view key);
    // The "sub" of a token that Sign made under `key`; nothing for any other text or signature.
    static std::optional<std::string> Verify(std::string_view token, std::string_view key);
    // The "nonce" claim that goes with a raw nonce.
    static std::string HashNonce(std::string_view rawNonce);
};

} // namespace Platform
