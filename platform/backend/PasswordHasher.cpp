#include "platform/backend/PasswordHasher.h"

#include "engine/format/Crypto.h"

namespace Platform {

std::vector<std::uint8_t> PasswordHasher::NewSalt() { return Engine::Crypto::RandomBytes(SaltSize); }

std::vector<std::uint8_t> PasswordHasher::Hash(std::string_view password, std::span<const std::uint8_t> salt,
                                               int iterations) {
    // PBKDF2 with one output block: U1 = HMAC(P, S || INT(1)), Un = HMAC(P, Un-1), T = U1 ^ ... ^ Uc.
    std::span<const std::uint8_t> key(reinterpret_cast<const std::uint8_t*>(password.data()), password.size());
    std::vector<std::uint8_t> block(salt.begin(), salt.end());
    block.insert(block.end(), {0, 0, 0, 1});
    Engine::Crypto::Digest u = Engine::Crypto::HmacSha256(key, block);
    Engine::Crypto::Digest t = u;
    for (int i = 1; i < iterations; ++i) {
        u = Engine::Crypto::HmacSha256(key, u);
        for (std::size_t j = 0; j < t.size(); ++j) t[j] ^= u[j];
    }
    return {t.begin(), t.end()};
}

bool PasswordHasher::Verify(std::string_view password, std::span<const std::uint8_t> salt, int iterations,
                            std::span<const std::uint8_t> expected) {
    auto actual = Hash(password, salt, iterations);
    return Engine::Crypto::FixedTimeEquals(actual, expected);
}

} // namespace Platform
