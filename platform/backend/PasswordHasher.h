#pragma once
// Passwords are kept only as PBKDF2-HMAC-SHA256 digests with a random salt per account.
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace Platform {

class PasswordHasher {
public:
    static constexpr int DefaultIterations = 4096;
    static constexpr std::size_t SaltSize = 16;

    // Cryptographically random (throws std::runtime_error when the system cannot supply it).
    static std::vector<std::uint8_t> NewSalt();
    // 32 bytes; iterations below 1 count as 1.
    static std::vector<std::uint8_t> Hash(std::string_view password, std::span<const std::uint8_t> salt, int iterations);
    // Constant-time comparison of the recomputed digest.
    static bool Verify(std::string_view password, std::span<const std::uint8_t> salt, int iterations,
                       std::span<const std::uint8_t> expected);
};

} // namespace Platform
