#pragma once
// Identity tokens ("header.payload.signature", base64url parts, HMAC-SHA256 signatures).
//
// Two kinds: the provider's tokens (the Apple-style sign-in), which the embedded provider signs
// with a key of its own that the backend checks, and the backend's own tokens, which name a user
// ("sub"), carry an expiry ("exp") and are signed with the deployment's token key, so every
// process of one deployment can check a token another issued.
#include <cstdint>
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
    // The claims of a token, its signature unchecked: nothing when the text is not a token with a
    // JSON payload holding a non-empty "sub".
    static std::optional<IdTokenClaims> Parse(std::string_view token);
    // A provider token with these claims, signed with the embedded provider's key.
    static std::string Make(const IdTokenClaims& claims);
    // The claims of a provider token the embedded provider signed; nothing for any other text,
    // an unsigned token among them.
    static std::optional<IdTokenClaims> VerifyProvider(std::string_view token);
    // A token of the backend for `userId` ("sub"), valid from `issuedAt` for `lifetimeSeconds`
    // (Unix seconds), signed under `key`.
    static std::string Sign(const std::string& userId, std::string_view key, std::int64_t issuedAt,
                            std::int64_t lifetimeSeconds);
    // The "sub" of a token that Sign made under `key` and that has not expired at `now`; nothing
    // for any other text, signature or time.
    static std::optional<std::string> Verify(std::string_view token, std::string_view key, std::int64_t now);
    // The "sub" of a token that Sign made under `key`, expired or not: whom a session connected
    // as, for the processes that check another's session.
    static std::optional<std::string> Subject(std::string_view token, std::string_view key);
    // The "nonce" claim that goes with a raw nonce.
    static std::string HashNonce(std::string_view rawNonce);
};

} // namespace Platform
