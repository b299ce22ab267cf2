#include "platform/backend/PasswordHasher.h"

#include <openssl/evp.h>

#include <algorithm>
#include <stdexcept>

#include "engine/format/Crypto.h"

namespace Platform {

std::vector<std::uint8_t> PasswordHasher::NewSalt() { return Engine::Crypto::RandomBytes(SaltSize); }

std::vector<std::uint8_t> PasswordHasher::Hash(std::string_view password, std::span<const std::uint8_t> salt,
                                               int iterations) {
    std::vector<std::uint8_t> digest(DigestSize);
    if (PKCS5_PBKDF2_HMAC(password.data(), static_cast<int>(password.size()), salt.data(),
                          static_cast<int>(salt.size()), std::max(1, iterations), EVP_sha256(),
                          static_cast<int>(digest.size()), digest.data()) != 1)
        throw std::runtime_error("PBKDF2-HMAC-SHA256 failed");
    return digest;
}

bool PasswordHasher::Verify(std::string_view password, std::span<const std::uint8_t> salt, int iterations,
                            std::span<const std::uint8_t> expected) {
    auto actual = Hash(password, salt, iterations);
    return Engine::Crypto::FixedTimeEquals(actual, expected);
}

} // namespace Platform
