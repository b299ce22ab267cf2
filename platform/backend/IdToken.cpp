#include "platform/backend/IdToken.h"

#include <limits>
#include <span>

#include <nlohmann/json.hpp>

#include "engine/format/Crypto.h"
#include "engine/format/JsonWriter.h"

namespace Platform {

namespace {

std::string ToBase64Url(std::string_view text) {
    std::string b64 = Engine::Crypto::ToBase64(
        std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
    for (auto& c : b64) {
        if (c == '+') c = '-';
        if (c == '/') c = '_';
    }
    while (!b64.empty() && b64.back() == '=') b64.pop_back();
    return b64;
}

std::optional<std::string> FromBase64Url(std::string_view text) {
    std::string b64(text);
    for (auto& c : b64) {
        if (c == '-') c = '+';
        else if (c == '_') c = '/';
    }
    while (b64.size() % 4 != 0) b64 += '=';
    auto bytes = Engine::Crypto::FromBase64(b64);
    if (!bytes) return std::nullopt;
    return std::string(bytes->begin(), bytes->end());
}

} // namespace

std::optional<IdTokenClaims> IdToken::Parse(std::string_view token) {
    auto first = token.find('.');
    if (first == std::string_view::npos) return std::nullopt;
    auto second = token.find('.', first + 1);
    if (second == std::string_view::npos) return std::nullopt;
    auto payload = FromBase64Url(token.substr(first + 1, second - first - 1));
    if (!payload) return std::nullopt;
    nlohmann::json claims;
    if (!Engine::JsonWriter::TryParse(*payload, claims) || !claims.is_object()) return std::nullopt;
    auto text = [&](const char* name) {
        auto it = claims.find(name);
        return it != claims.end() && it->is_string() ? it->get<std::string>() : std::string();
    };
    IdTokenClaims result{text("sub"), text("email"), text("nonce")};
    if (result.Subject.empty()) return std::nullopt;
    return result;
}

namespace {

// The embedded provider's signing key: made for this process, never stored. The provider and the
// backend that checks its tokens live in one process.
const std::string& ProviderKey() {
    static const std::string key = Engine::Crypto::ToHex(Engine::Crypto::RandomBytes(32));
    return key;
}

std::string SignBody(const std::string& body, std::string_view key) {
    const Engine::Crypto::Digest mac = Engine::Crypto::HmacSha256(key, body);
    return body + "." + ToBase64Url(std::string_view(reinterpret_cast<const char*>(mac.data()), mac.size()));
}

// The header and payload of a token whose HS256 signature under `key` holds.
std::optional<nlohmann::json> SignedPayload(std::string_view token, std::string_view key) {
    if (key.empty()) return std::nullopt;
    const auto first = token.find('.');
    const auto last = token.rfind('.');
    if (first == std::string_view::npos || last == first) return std::nullopt;
    const auto signature = FromBase64Url(token.substr(last + 1));
    if (!signature) return std::nullopt;
    const Engine::Crypto::Digest mac = Engine::Crypto::HmacSha256(key, token.substr(0, last));
    const std::span<const std::uint8_t> given(reinterpret_cast<const std::uint8_t*>(signature->data()),
                                              signature->size());
    if (!Engine::Crypto::FixedTimeEquals(given, mac)) return std::nullopt;
    const auto header = FromBase64Url(token.substr(0, first));
    nlohmann::json h;
    if (!header || !Engine::JsonWriter::TryParse(*header, h) || !h.is_object() || h.value("alg", "") != "HS256")
        return std::nullopt;
    const auto payload = FromBase64Url(token.substr(first + 1, last - first - 1));
    nlohmann::json p;
    if (!payload || !Engine::JsonWriter::TryParse(*payload, p) || !p.is_object()) return std::nullopt;
    return p;
}

const std::string SignedHeader = R"({"alg":"HS256","typ":"JWT"})";

} // namespace

std::string IdToken::Make(const IdTokenClaims& claims) {
    nlohmann::json payload = {{"iss", "https://appleid.apple.com"}, {"sub", claims.Subject}};
    if (!claims.Email.empty()) payload["email"] = claims.Email;
    if (!claims.Nonce.empty()) payload["nonce"] = claims.Nonce;
    return SignBody(ToBase64Url(SignedHeader) + "." + ToBase64Url(payload.dump()), ProviderKey());
}

std::optional<IdTokenClaims> IdToken::VerifyProvider(std::string_view token) {
    if (!SignedPayload(token, ProviderKey())) return std::nullopt;
    return Parse(token);
}

std::string IdToken::Sign(const std::string& userId, std::string_view key, std::int64_t issuedAt,
                          std::int64_t lifetimeSeconds) {
    const nlohmann::json payload = {
        {"iss", "vantor-backend"}, {"sub", userId}, {"iat", issuedAt}, {"exp", issuedAt + lifetimeSeconds}};
    return SignBody(ToBase64Url(SignedHeader) + "." + ToBase64Url(payload.dump()), key);
}

std::optional<std::string> IdToken::Verify(std::string_view token, std::string_view key, std::int64_t now) {
    const auto payload = SignedPayload(token, key);
    if (!payload) return std::nullopt;
    const auto exp = payload->find("exp");
    const auto sub = payload->find("sub");
    // A token without an expiry is none of the backend's.
    if (exp == payload->end() || !exp->is_number_integer() || exp->get<std::int64_t>() <= now) return std::nullopt;
    if (sub == payload->end() || !sub->is_string() || sub->get<std::string>().empty()) return std::nullopt;
    return sub->get<std::string>();
}

std::optional<std::string> IdToken::Subject(std::string_view token, std::string_view key) {
    return Verify(token, key, std::numeric_limits<std::int64_t>::min());
}

std::string IdToken::HashNonce(std::string_view rawNonce) {
    return Engine::Crypto::ToHex(Engine::Crypto::Sha256(rawNonce));
}

} // namespace Platform
