/*
 * Checks digests, keyed digests, random bytes, text encodings and byte comparison by feeding fixed
 * inputs to static calls and comparing with published answers or exact round trips. Digests are
 * turned into lowercase hex first, so a failure prints readable text. The decoders are also given
 * malformed input, which must come back as an empty optional.
 */
#include "engine/format/Crypto.h"

#include <gtest/gtest.h>

namespace {

using Engine::Crypto;

// The span borrows the characters and copies nothing, so the text must outlive it; string literals
// do.
std::span<const uint8_t> Bytes(std::string_view s) { return {reinterpret_cast<const uint8_t*>(s.data()), s.size()}; }

TEST(CryptoTest, Sha256KnownVectors) {
    EXPECT_EQ(Crypto::ToHex(Crypto::Sha256("")), "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
    EXPECT_EQ(Crypto::ToHex(Crypto::Sha256("abc")), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
}

TEST(CryptoTest, HmacSha256KnownVectors) {
    EXPECT_EQ(Crypto::ToHex(Crypto::HmacSha256("Jefe", "what do ya want for nothing?")),
              "5bdcc146bf60754e6a042426089575c75a003f089d2739839dec58b964ec3843");
    const std::vector<uint8_t> key(20, 0x0b);
    EXPECT_EQ(Crypto::ToHex(Crypto::HmacSha256(key, Bytes("Hi There"))),
              "b0344c61d8db38535ca8afceaf0bf12b881dc200c9833da726e9376c2e32cff7");
    // Keys longer than a block are hashed first.
    const std::vector<uint8_t> longKey(131, 0xaa);
    EXPECT_EQ(Crypto::ToHex(Crypto::HmacSha256(longKey, Bytes("Test Using Larger Than Block-Size Key - Hash Key First"))),
              "60e431591ee0b67f0d8a26aacbf5b77f8e0bc6213728c5140546040f0ee37f54");
    // An empty key and message are valid input and still give a full 32-byte digest.
    EXPECT_EQ(Crypto::HmacSha256("", "").size(), 32u);
}

TEST(CryptoTest, RandomBytes) {
    EXPECT_TRUE(Crypto::RandomBytes(0).empty());
    const auto a = Crypto::RandomBytes(32), b = Crypto::RandomBytes(32);
    EXPECT_EQ(a.size(), 32u);
    // Two honest 32-byte draws match with a chance of 1 in 2^256, so equality means a repeating
    // generator.
    EXPECT_NE(a, b);
}

TEST(CryptoTest, HexAndBase64) {
    struct Case {
        const char* plain;
        const char* base64;
    };
    // Lengths 0 to 6 cover each remainder modulo 3: "f" needs two padding signs, "fo" one, "foo"
    // none.
    for (const Case& c : {Case{"", ""}, Case{"f", "Zg=="}, Case{"fo", "Zm8="}, Case{"foo", "Zm9v"}, Case{"foob", "Zm9vYg=="},
                          Case{"fooba", "Zm9vYmE="}, Case{"foobar", "Zm9vYmFy"}}) {
        EXPECT_EQ(Crypto::ToBase64(Bytes(c.plain)), c.base64);
        const auto back = Crypto::FromBase64(c.base64);
        // Must stop the test here, since the next line dereferences the optional.
        ASSERT_TRUE(back.has_value()) << c.base64;
        EXPECT_EQ(std::string(back->begin(), back->end()), c.plain);
    }
    // Padding must be exact and come last, and foreign characters are refused, even a trailing
    // newline.
    for (const char* bad : {"Zg=", "Zg", "Z===", "Zm9v!A==", "Zg==Zg==", "=Zg=", "Zm9vYmFy\n"})
        EXPECT_FALSE(Crypto::FromBase64(bad).has_value()) << bad;

    const std::vector<uint8_t> bytes = {0x00, 0x7f, 0x80, 0xff};
    EXPECT_EQ(Crypto::ToHex(bytes), "007f80ff");
    // Reading takes either letter case, while writing gives lowercase.
    EXPECT_EQ(Crypto::FromHex("007F80ff"), bytes);
    EXPECT_FALSE(Crypto::FromHex("abc").has_value());
    EXPECT_FALSE(Crypto::FromHex("zz").has_value());

    EXPECT_TRUE(Crypto::FixedTimeEquals(bytes, bytes));
    EXPECT_FALSE(Crypto::FixedTimeEquals(bytes, std::vector<uint8_t>{0x00, 0x7f, 0x80}));
    // Differs in the last byte alone, so a comparison that stops early would wrongly pass.
    EXPECT_FALSE(Crypto::FixedTimeEquals(bytes, std::vector<uint8_t>{0x00, 0x7f, 0x80, 0xfe}));
}

} // namespace
