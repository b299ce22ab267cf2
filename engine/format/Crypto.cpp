/*
 * Computes SHA-256 digests and HMACs, draws random bytes through OpenSSL, converts bytes to and
 * from hex and Base64, and compares byte ranges. The text overloads view their characters as bytes
 * and forward to the span versions, so equal bytes give equal digests either way. A failed OpenSSL
 * step ends in a std::runtime_error from Fail, while malformed text makes the decoders return
 * nullopt. The functions keep no state of their own between calls.
 */
#include "engine/format/Crypto.h"

#include <openssl/core_names.h>
#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/params.h>
#include <openssl/rand.h>

#include <limits>
#include <memory>
#include <stdexcept>

namespace Engine {

namespace {

// A view without a copy: the text must outlive the returned span.
std::span<const uint8_t> Bytes(std::string_view text) {
    return {reinterpret_cast<const uint8_t*>(text.data()), text.size()};
}

[[noreturn]] void Fail(const char* what) { throw std::runtime_error(std::string("Crypto: ") + what + " failed"); }

} // namespace

Crypto::Digest Crypto::Sha256(std::span<const uint8_t> data) {
    Digest out{};
    unsigned int length = 0;
    // The length check makes sure the hash filled exactly the 32 bytes of the digest.
    if (!EVP_Digest(data.data(), data.size(), out.data(), &length, EVP_sha256(), nullptr) || length != out.size())
        Fail("SHA-256");
    return out;
}

Crypto::Digest Crypto::Sha256(std::string_view text) { return Sha256(Bytes(text)); }

Crypto::Digest Crypto::HmacSha256(std::span<const uint8_t> key, std::span<const uint8_t> data) {
    // Both OpenSSL handles sit in unique_ptrs, so a throw from Fail at a later step still frees
    // them.
    std::unique_ptr<EVP_MAC, decltype(&EVP_MAC_free)> mac(EVP_MAC_fetch(nullptr, "HMAC", nullptr), EVP_MAC_free);
    if (!mac) Fail("HMAC fetch");
    std::unique_ptr<EVP_MAC_CTX, decltype(&EVP_MAC_CTX_free)> ctx(EVP_MAC_CTX_new(mac.get()), EVP_MAC_CTX_free);
    if (!ctx) Fail("HMAC context");
    // A writable array because OpenSSL takes a char*. The parameter keeps the pointer, so the
    // array must live until EVP_MAC_init has read it; size 0 lets OpenSSL measure the string.
    char digestName[] = "SHA256";
    const OSSL_PARAM params[] = {OSSL_PARAM_construct_utf8_string(OSSL_MAC_PARAM_DIGEST, digestName, 0),
                                 OSSL_PARAM_construct_end()};
    // An empty key is a valid HMAC key; OpenSSL wants a non-null pointer for it.
    static const uint8_t kEmpty = 0;
    if (!EVP_MAC_init(ctx.get(), key.empty() ? &kEmpty : key.data(), key.size(), params)) Fail("HMAC init");
    if (!EVP_MAC_update(ctx.get(), data.data(), data.size())) Fail("HMAC update");
    Digest out{};
    size_t length = 0;
    if (!EVP_MAC_final(ctx.get(), out.data(), &length, out.size()) || length != out.size()) Fail("HMAC final");
    return out;
}

Crypto::Digest Crypto::HmacSha256(std::string_view key, std::string_view data) {
    return HmacSha256(Bytes(key), Bytes(data));
}

std::vector<uint8_t> Crypto::RandomBytes(size_t count) {
    std::vector<uint8_t> out(count);
    // RAND_bytes takes an int, so a larger count would be changed by the cast below. A count of
    // zero skips the call and gives an empty vector.
    if (count > static_cast<size_t>(std::numeric_limits<int>::max())) Fail("random bytes (too many)");
    if (count > 0 && RAND_bytes(out.data(), static_cast<int>(count)) != 1) Fail("random bytes");
    return out;
}

std::string Crypto::ToHex(std::span<const uint8_t> bytes) {
    static const char kHex[] = "0123456789abcdef";
    std::string out;
    out.reserve(bytes.size() * 2);
    for (uint8_t b : bytes) {
        // High half first: 0x2F gives "2f".
        out.push_back(kHex[b >> 4]);
        out.push_back(kHex[b & 15]);
    }
    return out;
}

std::optional<std::vector<uint8_t>> Crypto::FromHex(std::string_view text) {
    if (text.size() % 2 != 0) return std::nullopt;
    auto nibble = [](char c) -> int {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        return -1;
    };
    std::vector<uint8_t> out(text.size() / 2);
    for (size_t i = 0; i < out.size(); ++i) {
        // "2F" gives 2 and 15, and 2 << 4 | 15 is 47.
        const int high = nibble(text[2 * i]), low = nibble(text[2 * i + 1]);
        if (high < 0 || low < 0) return std::nullopt;
        out[i] = static_cast<uint8_t>(high << 4 | low);
    }
    return out;
}

std::string Crypto::ToBase64(std::span<const uint8_t> bytes) {
    static const char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    // Rounds up to whole groups of three: 4 bytes give 6 / 3 * 4 = 8 characters.
    out.reserve((bytes.size() + 2) / 3 * 4);
    size_t i = 0;
    for (; i + 3 <= bytes.size(); i += 3) {
        const uint32_t v = bytes[i] << 16 | bytes[i + 1] << 8 | bytes[i + 2];
        out.push_back(kAlphabet[v >> 18]);
        out.push_back(kAlphabet[(v >> 12) & 63]);
        out.push_back(kAlphabet[(v >> 6) & 63]);
        out.push_back(kAlphabet[v & 63]);
    }
    // One or two bytes are left over; the missing ones count as zero bits and show as '='. The
    // single byte 0x4D gives v = 0x4D0000, indexes 19 and 16, and so "TQ==".
    if (i < bytes.size()) {
        const bool two = i + 1 < bytes.size();
        const uint32_t v = bytes[i] << 16 | (two ? bytes[i + 1] << 8 : 0);
        out.push_back(kAlphabet[v >> 18]);
        out.push_back(kAlphabet[(v >> 12) & 63]);
        out.push_back(two ? kAlphabet[(v >> 6) & 63] : '=');
        out.push_back('=');
    }
    return out;
}

std::optional<std::vector<uint8_t>> Crypto::FromBase64(std::string_view text) {
    if (text.size() % 4 != 0) return std::nullopt;
    auto value = [](char c) -> int {
        if (c >= 'A' && c <= 'Z') return c - 'A';
        if (c >= 'a' && c <= 'z') return c - 'a' + 26;
        if (c >= '0' && c <= '9') return c - '0' + 52;
        if (c == '+') return 62;
        if (c == '/') return 63;
        return -1;
    };
    std::vector<uint8_t> out;
    out.reserve(text.size() / 4 * 3);
    for (size_t i = 0; i < text.size(); i += 4) {
        const bool last = i + 4 == text.size();
        // Padding is counted in the last group only. An '=' anywhere else reaches value(), which
        // returns -1, and the whole text is refused.
        const int pad = last ? (text[i + 3] == '=') + (text[i + 2] == '=') : 0;
        if (pad == 1 && text[i + 2] == '=') return std::nullopt; // "x=y=" style
        int v[4];
        for (int k = 0; k < 4 - pad; ++k) {
            v[k] = value(text[i + k]);
            if (v[k] < 0) return std::nullopt;
        }
        // Padded places become zero so the shifts below read set values. "TQ==" gives 19 << 18 |
        // 16 << 12 = 0x4D0000, and with pad 2 only the byte 0x4D is written.
        for (int k = 4 - pad; k < 4; ++k) v[k] = 0;
        const uint32_t bits = static_cast<uint32_t>(v[0] << 18 | v[1] << 12 | v[2] << 6 | v[3]);
        out.push_back(static_cast<uint8_t>(bits >> 16));
        if (pad < 2) out.push_back(static_cast<uint8_t>(bits >> 8));
        if (pad < 1) out.push_back(static_cast<uint8_t>(bits));
    }
    return out;
}

bool Crypto::FixedTimeEquals(std::span<const uint8_t> a, std::span<const uint8_t> b) {
    // CRYPTO_memcmp needs equal lengths, so a mismatch returns at once; only the comparison of
    // contents takes fixed time. Two empty spans are equal without their pointers being used.
    if (a.size() != b.size()) return false;
    return a.empty() || CRYPTO_memcmp(a.data(), b.data(), a.size()) == 0;
}

} // namespace Engine
