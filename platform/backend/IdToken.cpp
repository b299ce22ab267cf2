#include "platform/backend/IdToken.h"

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

std::string IdToken::Make(const IdTokenClaims& claims) {
    nlohmann::json payload = {{"iss", "https://appleid.apple.com"}, {"sub", claims.Subject}};
    if (!claims.Email.empty()) payload["email"] = claims.Email;
    if (!claims.Nonce.empty()) payload["nonce"] = claims.Nonce;
    return ToBase64Url(R"({"alg":"none","typ":"JWT"})") + "." + ToBase64Url(payload.dump()) + ".unsigned";
}

std::string IdToken::Sign(const std::string& userId, std::string_view key) {
    const nlohmann::json payload = {{"iss", "vantor-backend"}, {"sub", userId}};
    const std::string body = ToBase64Url(R"({"alg":"HS256","typ":"JWT"})") + "." + ToBase64Url(payload.dump());
    const Engine::Crypto::Digest mac = Engine::Crypto::HmacSha256(key, body);
    return body + "." + ToBase64Url(std::string_view(reinterpret_cast<const char*>(mac.data()), mac.size()));
}

std::optional<std::string> IdToken::Verify(std::string_view token, std::string_view key) {
    if (key.empty()) return std::nullopt;
    const auto last = token.rfind('.');
    if (last == std::string_view::npos) return std::nullopt;
    const auto signature = FromBase64Url(token.substr(last + 1));
    if (!signature) return std::nullopt;
    const Engine::Crypto::Digest mac = Engine::Crypto::HmacSha256(key, token.substr(0, last));
    const std::span<const std::uint8_t> given(reinterpret_cast<const std::uint8_t*>(signature->data()),
                                              signature->size());
    if (!Engine::Crypto::FixedTimeEquals(given, mac)) return std::nullopt;
    auto claims = Parse(token);
    if (!claims) return std::nullopt;
    return claims->Subject;
}

std::string IdToken::HashNonce(std::string_view rawNonce) {
    return Engine::Crypto::ToHex(Engine::Crypto::Sha256(rawNonce));
}

} // namespace Platform
