#pragma once
// Passwords are kept only as PBKDF2-HMAC-SHA256 digests with a random salt per account.
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace Platform {

class PasswordHasher {
public:
    // The work factor new digests are made with unless the backend is told otherwise.
    static constexpr int DefaultIterations = 600000;
    static constexpr std::size_t SaltSize = 16;
    static constexpr std::size_t DigestSize = 32;

    // Cryptographically random (throws std::runtime_error when the system cannot supply it).
    static std::vector<std::uint8_t> NewSalt();
    // DigestSize bytes; iterations below 1 count as 1. Throws std::runtime_error if the library fails.
    static std::vector<std::uint8_t> Hash(std::string_view password, std::span<const std::uint8_t> salt, int iterations);
    // Constant-time comparison of the recomputed digest.
    static bool Verify(std::string_view password, std::span<const std::uint8_t> salt, int iterations,
                       std::span<const std::uint8_t> expected);
};

} // namespace Platform
