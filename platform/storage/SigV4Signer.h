#pragma once
// AWS signature version 4, as S3 expects it, split into its published steps (canonical request,
// string to sign, signing key, signature) so each can be checked on its own.
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/format/Crypto.h"

namespace Platform {

struct SigningRequest {
    std::string Method;                                        // "GET", "PUT", ...
    std::string Path = "/";                                    // raw (not yet encoded) path
    std::vector<std::pair<std::string, std::string>> Query;    // raw names and values
    std::vector<std::pair<std::string, std::string>> Headers;  // every header to sign, host included
    std::string PayloadHash;                                   // hex SHA-256 of the body
};

class SigV4Signer {
public:
    // RFC 3986 unreserved characters stay, every other byte becomes %XX (upper case); '/' stays
    // unless `encodeSlash`.
    static std::string UriEncode(std::string_view text, bool encodeSlash);
    static std::string CanonicalQuery(const SigningRequest& request);
    // Lower-case names, sorted, ';'-joined.
    static std::string SignedHeaders(const SigningRequest& request);
    static std::string CanonicalRequest(const SigningRequest& request);
    // "<date>/<region>/<service>/aws4_request"
    static std::string Scope(std::string_view amzDate, std::string_view region, std::string_view service);
    static std::string StringToSign(std::string_view amzDate, std::string_view scope,
                                    std::string_view canonicalRequest);
    static Engine::Crypto::Digest SigningKey(std::string_view secretKey, std::string_view date,
                                             std::string_view region, std::string_view service);
    // Hex signature of the request at `amzDate` ("20130524T000000Z").
    static std::string Signature(const SigningRequest& request, std::string_view secretKey, std::string_view amzDate,
                                 std::string_view region, std::string_view service);
    // The whole Authorization header value.
    static std::string Authorization(const SigningRequest& request, std::string_view accessKeyId,
                                     std::string_view secretKey, std::string_view amzDate, std::string_view region,
                                     std::string_view service);
    // The query-string form: the signing fields and the signature go into the address, so whoever
    // holds it may make this one request until it expires, without the secret. The body is not
    // signed. `request.Query` comes back with every field added, the signature last.
    static SigningRequest Presigned(SigningRequest request, std::string_view accessKeyId, std::string_view secretKey,
                                    std::string_view amzDate, std::string_view region, std::string_view service,
                                    long expiresSeconds, std::string_view sessionToken = {});
    static constexpr const char* UnsignedPayload = "UNSIGNED-PAYLOAD";
    // "yyyyMMddTHHmmssZ" of seconds since 1970-01-01 UTC.
    static std::string AmzDate(std::int64_t unixSeconds);
    static std::string PayloadHash(std::string_view body);
};

} // namespace Platform
