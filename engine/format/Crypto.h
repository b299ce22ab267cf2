#pragma once
// Hashes, keyed hashes and random bytes through OpenSSL, and the text forms they travel in.
#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

class Crypto {
public:
    using Digest = std::array<uint8_t, 32>;

    static Digest Sha256(std::span<const uint8_t> data);
    static Digest Sha256(std::string_view text);
    static Digest HmacSha256(std::span<const uint8_t> key, std::span<const uint8_t> data);
    static Digest HmacSha256(std::string_view key, std::string_view data);

    // Cryptographically strong bytes (salts, tokens). Throws std::runtime_error if the system
    // cannot supply them: a weak salt must never pass silently.
    static std::vector<uint8_t> RandomBytes(size_t count);

    static std::string ToHex(std::span<const uint8_t> bytes); // lower case
    // Either case; nothing for odd lengths or other characters.
    static std::optional<std::vector<uint8_t>> FromHex(std::string_view text);
    static std::string ToBase64(std::span<const uint8_t> bytes); // standard alphabet, padded
    // Standard alphabet, padding required; nothing for anything malformed.
    static std::optional<std::vector<uint8_t>> FromBase64(std::string_view text);

    // Same length and bytes, in time that does not depend on where they differ.
    static bool FixedTimeEquals(std::span<const uint8_t> a, std::span<const uint8_t> b);
};

} // namespace Engine
