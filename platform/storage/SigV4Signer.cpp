#include "platform/storage/SigV4Signer.h"

#include <algorithm>
#include <cstdio>

namespace Platform {

namespace {

std::string Lower(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return out;
}

// Header values are signed with surrounding spaces removed and inner runs of spaces collapsed.
std::string TrimValue(std::string_view value) {
    std::string out;
    bool space = false;
    for (char c : value) {
        if (c == ' ' || c == '\t') {
            space = !out.empty();
            continue;
        }
        if (space) out += ' ';
        space = false;
        out += c;
    }
    return out;
}

std::vector<std::pair<std::string, std::string>> CanonicalHeaders(const SigningRequest& request) {
    std::vector<std::pair<std::string, std::string>> headers;
    for (const auto& [name, value] : request.Headers) {
        const std::string key = Lower(name);
        auto it = std::find_if(headers.begin(), headers.end(), [&key](const auto& h) { return h.first == key; });
        if (it != headers.end()) {
            it->second += "," + TrimValue(value);  // repeated headers sign as one, comma-joined
        } else {
            headers.emplace_back(key, TrimValue(value));
        }
    }
    std::sort(headers.begin(), headers.end());
    return headers;
}

} // namespace

std::string SigV4Signer::UriEncode(std::string_view text, bool encodeSlash) {
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    for (unsigned char c : text) {
        const bool unreserved = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                                c == '-' || c == '_' || c == '.' || c == '~';
        if (unreserved || (c == '/' && !encodeSlash)) {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}

std::string SigV4Signer::CanonicalQuery(const SigningRequest& request) {
    std::vector<std::pair<std::string, std::string>> encoded;
    for (const auto& [name, value] : request.Query) encoded.emplace_back(UriEncode(name, true), UriEncode(value, true));
    std::sort(encoded.begin(), encoded.end());
    std::string out;
    for (const auto& [name, value] : encoded) {
        if (!out.empty()) out += '&';
        out += name + "=" + value;
    }
    return out;
}

std::string SigV4Signer::SignedHeaders(const SigningRequest& request) {
    std::string out;
    for (const auto& [name, value] : CanonicalHeaders(request)) {
        if (!out.empty()) out += ';';
        out += name;
    }
    return out;
}

std::string SigV4Signer::CanonicalRequest(const SigningRequest& request) {
    std::string out = request.Method + "\n";
    out += UriEncode(request.Path.empty() ? "/" : request.Path, false) + "\n";
    out += CanonicalQuery(request) + "\n";
    for (const auto& [name, value] : CanonicalHeaders(request)) out += name + ":" + value + "\n";
    out += "\n" + SignedHeaders(request) + "\n";
    out += request.PayloadHash;
    return out;
}

std::string SigV4Signer::Scope(std::string_view amzDate, std::string_view region, std::string_view service) {
    return std::string(amzDate.substr(0, 8)) + "/" + std::string(region) + "/" + std::string(service) + "/aws4_request";
}

std::string SigV4Signer::StringToSign(std::string_view amzDate, std::string_view scope,
                                      std::string_view canonicalRequest) {
    const auto hash = Engine::Crypto::Sha256(canonicalRequest);
    return "AWS4-HMAC-SHA256\n" + std::string(amzDate) + "\n" + std::string(scope) + "\n" +
           Engine::Crypto::ToHex(hash);
}

Engine::Crypto::Digest SigV4Signer::SigningKey(std::string_view secretKey, std::string_view date,
                                               std::string_view region, std::string_view service) {
    using Engine::Crypto;
    auto step = [](std::span<const std::uint8_t> key, std::string_view data) {
        return Crypto::HmacSha256(key, std::span<const std::uint8_t>(
                                           reinterpret_cast<const std::uint8_t*>(data.data()), data.size()));
    };
    const std::string first = "AWS4" + std::string(secretKey);
    auto kDate = step(std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(first.data()), first.size()),
                      date);
    auto kRegion = step(kDate, region);
    auto kService = step(kRegion, service);
    return step(kService, "aws4_request");
}

std::string SigV4Signer::Signature(const SigningRequest& request, std::string_view secretKey, std::string_view amzDate,
                                   std::string_view region, std::string_view service) {
    const std::string scope = Scope(amzDate, region, service);
    const std::string toSign = StringToSign(amzDate, scope, CanonicalRequest(request));
    const auto key = SigningKey(secretKey, amzDate.substr(0, 8), region, service);
    const auto signature = Engine::Crypto::HmacSha256(
        key, std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(toSign.data()), toSign.size()));
    return Engine::Crypto::ToHex(signature);
}

std::string SigV4Signer::Authorization(const SigningRequest& request, std::string_view accessKeyId,
                                       std::string_view secretKey, std::string_view amzDate, std::string_view region,
                                       std::string_view service) {
    return "AWS4-HMAC-SHA256 Credential=" + std::string(accessKeyId) + "/" + Scope(amzDate, region, service) +
           ", SignedHeaders=" + SignedHeaders(request) +
           ", Signature=" + Signature(request, secretKey, amzDate, region, service);
}

SigningRequest SigV4Signer::Presigned(SigningRequest request, std::string_view accessKeyId,
                                     std::string_view secretKey, std::string_view amzDate, std::string_view region,
                                     std::string_view service, long expiresSeconds, std::string_view sessionToken) {
    request.PayloadHash = UnsignedPayload;
    request.Query.emplace_back("X-Amz-Algorithm", "AWS4-HMAC-SHA256");
    request.Query.emplace_back("X-Amz-Credential",
                               std::string(accessKeyId) + "/" + Scope(amzDate, region, service));
    request.Query.emplace_back("X-Amz-Date", std::string(amzDate));
    request.Query.emplace_back("X-Amz-Expires", std::to_string(expiresSeconds));
    if (!sessionToken.empty()) request.Query.emplace_back("X-Amz-Security-Token", std::string(sessionToken));
    request.Query.emplace_back("X-Amz-SignedHeaders", SignedHeaders(request));
    const std::string signature = Signature(request, secretKey, amzDate, region, service);
    request.Query.emplace_back("X-Amz-Signature", signature);
    return request;
}

std::string SigV4Signer::AmzDate(std::int64_t unixSeconds) {
    // Civil date from days since the epoch (proleptic Gregorian), without the C library's time zone.
    std::int64_t days = unixSeconds / 86400;
    std::int64_t secs = unixSeconds % 86400;
    if (secs < 0) {
        secs += 86400;
        --days;
    }
    days += 719468;
    const std::int64_t era = (days >= 0 ? days : days - 146096) / 146097;
    const std::int64_t doe = days - era * 146097;
    const std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const std::int64_t mp = (5 * doy + 2) / 153;
    const std::int64_t day = doy - (153 * mp + 2) / 5 + 1;
    const std::int64_t month = mp < 10 ? mp + 3 : mp - 9;
    const std::int64_t year = yoe + era * 400 + (month <= 2 ? 1 : 0);
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%04lld%02lld%02lldT%02lld%02lld%02lldZ", static_cast<long long>(year),
                  static_cast<long long>(month), static_cast<long long>(day), static_cast<long long>(secs / 3600),
                  static_cast<long long>(secs % 3600 / 60), static_cast<long long>(secs % 60));
    return buffer;
}

std::string SigV4Signer::PayloadHash(std::string_view body) { return Engine::Crypto::ToHex(Engine::Crypto::Sha256(body)); }

} // namespace Platform
