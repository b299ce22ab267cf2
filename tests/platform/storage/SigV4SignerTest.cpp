#include <gtest/gtest.h>

#include "platform/storage/SigV4Signer.h"

namespace Platform {
namespace {

// The example credentials and requests of AWS's published signature version 4 examples for S3.
constexpr const char* kAccessKey = "AKIAIOSFODNN7EXAMPLE";
constexpr const char* kSecret = "wJalrXUtnFEMI/K7MDENG/bPxRfiCYEXAMPLEKEY";
constexpr const char* kDate = "20130524T000000Z";
constexpr const char* kEmptyHash = "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855";

SigningRequest GetObjectExample() {
    SigningRequest r;
    r.Method = "GET";
    r.Path = "/test.txt";
    r.PayloadHash = kEmptyHash;
    r.Headers = {{"Host", "examplebucket.s3.amazonaws.com"},
                 {"Range", "bytes=0-9"},
                 {"x-amz-content-sha256", kEmptyHash},
                 {"x-amz-date", kDate}};
    return r;
}

TEST(SigV4Signer, GetObjectExampleStepByStep) {
    const SigningRequest r = GetObjectExample();
    const std::string canonical = SigV4Signer::CanonicalRequest(r);
    EXPECT_EQ(canonical,
              "GET\n/test.txt\n\nhost:examplebucket.s3.amazonaws.com\nrange:bytes=0-9\n"
              "x-amz-content-sha256:e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855\n"
              "x-amz-date:20130524T000000Z\n\nhost;range;x-amz-content-sha256;x-amz-date\n"
              "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
    const std::string scope = SigV4Signer::Scope(kDate, "us-east-1", "s3");
    EXPECT_EQ(scope, "20130524/us-east-1/s3/aws4_request");
    EXPECT_EQ(SigV4Signer::StringToSign(kDate, scope, canonical),
              "AWS4-HMAC-SHA256\n20130524T000000Z\n20130524/us-east-1/s3/aws4_request\n"
              "7344ae5b7ee6c3e7e6b0fe0640412a37625d1fbfff95c48bbb2dc43964946972");
    EXPECT_EQ(SigV4Signer::Authorization(r, kAccessKey, kSecret, kDate, "us-east-1", "s3"),
              "AWS4-HMAC-SHA256 Credential=AKIAIOSFODNN7EXAMPLE/20130524/us-east-1/s3/aws4_request, "
              "SignedHeaders=host;range;x-amz-content-sha256;x-amz-date, "
              "Signature=f0e8bdb87c964420e857bd35b5d6ed310bd44f0170aba48dd91039c6036bdb41");
}

TEST(SigV4Signer, PublishedExampleSignatures) {
    struct Case {
        const char* name;
        SigningRequest request;
        const char* signature;
    };
    SigningRequest put;
    put.Method = "PUT";
    put.Path = "/test$file.text";
    put.PayloadHash = SigV4Signer::PayloadHash("Welcome to Amazon S3.");
    put.Headers = {{"Host", "examplebucket.s3.amazonaws.com"},
                   {"Date", "Fri, 24 May 2013 00:00:00 GMT"},
                   {"x-amz-date", kDate},
                   {"x-amz-storage-class", "REDUCED_REDUNDANCY"},
                   {"x-amz-content-sha256", put.PayloadHash}};
    SigningRequest lifecycle;
    lifecycle.Method = "GET";
    lifecycle.Path = "/";
    lifecycle.Query = {{"lifecycle", ""}};
    lifecycle.PayloadHash = kEmptyHash;
    lifecycle.Headers = {{"Host", "examplebucket.s3.amazonaws.com"}, {"x-amz-date", kDate},
                         {"x-amz-content-sha256", kEmptyHash}};
    SigningRequest list = lifecycle;
    list.Query = {{"prefix", "J"}, {"max-keys", "2"}};

    const Case cases[] = {
        {"get object", GetObjectExample(), "f0e8bdb87c964420e857bd35b5d6ed310bd44f0170aba48dd91039c6036bdb41"},
        {"put object", put, "98ad721746da40c64f1a55b78f14c238d841ea1380cd77a1b5971af0ece108bd"},
        {"get lifecycle", lifecycle, "fea454ca298b7da1c68078a5d1bdbfbbe0d65c699e0f91ac7a200a0136783543"},
        {"list objects", list, "34b48302e7b5fa45bde8084f4b7868a86f0a534bc59db6670ed5711ef69dc6f7"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SigV4Signer::Signature(c.request, kSecret, kDate, "us-east-1", "s3"), c.signature) << c.name;
    EXPECT_EQ(SigV4Signer::PayloadHash("Welcome to Amazon S3."),
              "44ce7dd67c959e0d3524ffac1771dfbba87d2b6b4b4e99e42034a8b803f8b072");
    EXPECT_EQ(SigV4Signer::CanonicalQuery(list), "max-keys=2&prefix=J");
}

TEST(SigV4Signer, SigningKeyOfThePublishedDerivationExample) {
    const auto key = SigV4Signer::SigningKey("wJalrXUtnFEMI/K7MDENG+bPxRfiCYEXAMPLEKEY", "20120215", "us-east-1", "iam");
    EXPECT_EQ(Engine::Crypto::ToHex(key), "f4780e2d9f65fa895f9c67b32ce1baf0b0d8a43505a000a1a9e090d414db404d");
}

TEST(SigV4Signer, EncodingTrimmingAndDates) {
    EXPECT_EQ(SigV4Signer::UriEncode("Content/Skins/ab 12_Final.png", false), "Content/Skins/ab%2012_Final.png");
    EXPECT_EQ(SigV4Signer::UriEncode("a/b~c", true), "a%2Fb~c");
    EXPECT_EQ(SigV4Signer::UriEncode("ключ", false), "%D0%BA%D0%BB%D1%8E%D1%87");
    SigningRequest r;
    r.Method = "GET";
    r.Headers = {{"X-Amz-Meta-A", "  two   spaces  "}, {"x-amz-meta-a", "again"}};
    r.PayloadHash = kEmptyHash;
    EXPECT_EQ(SigV4Signer::CanonicalRequest(r),
              std::string("GET\n/\n\nx-amz-meta-a:two spaces,again\n\nx-amz-meta-a\n") + kEmptyHash);
    EXPECT_EQ(SigV4Signer::AmzDate(1369353600), "20130524T000000Z");
    EXPECT_EQ(SigV4Signer::AmzDate(951868799), "20000229T235959Z");
    EXPECT_EQ(SigV4Signer::AmzDate(0), "19700101T000000Z");
}

} // namespace
} // namespace Platform
