/*
 * Checks password digests at two levels: the hash function against published vectors, and the
 * store's habit of raising an account's work count when its owner signs in. The second part opens
 * several stores in turn over one folder, each with its own iteration count, and reads users.json
 * between them to see what was really saved. Each store is closed before the next one opens.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/format/Crypto.h"
#include "engine/io/Files.h"
#include "platform/backend/PasswordHasher.h"
#include "tests/platform/backend/BackendTestFixture.h"

namespace Platform::Testing {
namespace {

std::vector<std::uint8_t> Bytes(const std::string& text) { return {text.begin(), text.end()}; }

// Writes the high half of each byte first and in lower case, the form of the expected digests:
// 0xac becomes "ac".
std::string Hex(const std::vector<std::uint8_t>& bytes) {
    static constexpr char digits[] = "0123456789abcdef";
    std::string out;
    for (std::uint8_t b : bytes) out += {digits[b >> 4], digits[b & 15]};
    return out;
}

// The PBKDF2-HMAC-SHA256 vectors published with scrypt (RFC 7914, section 11); a digest is their
// first 32 bytes.
TEST(PasswordHasherTest, PublishedVectors) {
    struct Case {
        const char* password;
        const char* salt;
        int iterations;
        const char* digest;
    } cases[] = {
        {"passwd", "salt", 1, "55a1fa4ae808556f7f2768adb58865222bdc39ffaea92a38ec66276b6d81d7a5"},
        {"Password", "NaCl", 80000, "4ddc1f9a8753e5b38e315758593ec76038f07aaabca1c6f932638d0b67bc52f2"},
    };
    for (const auto& c : cases) {
        const auto digest = PasswordHasher::Hash(c.password, Bytes(c.salt), c.iterations);
        EXPECT_EQ(Hex(digest), c.digest) << c.password;
        EXPECT_TRUE(PasswordHasher::Verify(c.password, Bytes(c.salt), c.iterations, digest));
        // One extra round must give another digest, so the count has to be stored with each
        // account for it to be checked later.
        EXPECT_FALSE(PasswordHasher::Verify(c.password, Bytes(c.salt), c.iterations + 1, digest));
    }
    // A count of 0 is treated as 1 instead of giving an undigested result.
    EXPECT_EQ(PasswordHasher::Hash("passwd", Bytes("salt"), 0), PasswordHasher::Hash("passwd", Bytes("salt"), 1));
}

class PasswordWorkFactorTest : public BackendTest {
protected:
    // The folder stays that of the fixture, so a second store sees the accounts of the first and
    // differs only in its count.
    std::unique_ptr<BackendStore> StoreWith(int iterations) {
        BackendStoreOptions o = StoreOptions();
        o.PasswordIterations = iterations;
        return std::make_unique<BackendStore>(o);
    }
    // Reads the file itself, not the store's memory. It takes the first entry, so it fits tests
    // that create a single account.
    nlohmann::json StoredAccount() {
        auto text = Engine::Files::ReadAllText(Engine::Files::Combine(temp.File("backend"), "users.json"));
        EXPECT_TRUE(text.Ok());
        return nlohmann::json::parse(*text)["Users"][0];
    }
};

TEST_F(PasswordWorkFactorTest, TheDefaultIsTodaysGuidance) {
    EXPECT_EQ(BackendStoreOptions{}.PasswordIterations, 600000);
}

TEST_F(PasswordWorkFactorTest, AnOlderCountSignsInAndIsStoredAgainAtTheCurrentOne) {
    std::string userId;
    {
        auto store = StoreWith(8);
        CloudBackend client(*store);
        userId = Await(client.GetAuth().CreateUserWithEmailAndPasswordAsync("ann@example.com", "secret1")).UserId;
    }
    const nlohmann::json old = StoredAccount();
    EXPECT_EQ(old["PasswordIterations"], 8);

    {
        // 16 is above the stored 8, so a successful sign-in should upgrade the account. That is
        // the moment when it can be done, because a new digest needs the plain password.
        auto store = StoreWith(16);
        CloudBackend client(*store);
        auto wrong = client.GetAuth().SignInWithEmailAndPasswordAsync("ann@example.com", "secret2");
        EXPECT_EQ(ErrorOf<AuthException>(wrong), AuthError::WrongPassword);
        EXPECT_EQ(StoredAccount(), old); // a failed sign-in changes nothing
        EXPECT_EQ(Await(client.GetAuth().SignInWithEmailAndPasswordAsync("ann@example.com", "secret1")).UserId, userId);
    }
    const nlohmann::json upgraded = StoredAccount();
    EXPECT_EQ(upgraded["PasswordIterations"], 16);
    EXPECT_NE(upgraded["PasswordHash"], old["PasswordHash"]);
    const auto salt = Engine::Crypto::FromBase64(upgraded["PasswordSalt"].get<std::string>());
    const auto hash = Engine::Crypto::FromBase64(upgraded["PasswordHash"].get<std::string>());
    ASSERT_TRUE(salt && hash);
    // Recomputing with the saved salt and 16 rounds proves that the digest was really made anew
    // and that the count was not just relabelled.
    EXPECT_TRUE(PasswordHasher::Verify("secret1", *salt, 16, *hash));

    // A store told to use fewer iterations keeps the stronger digest.
    {
        auto store = StoreWith(4);
        CloudBackend client(*store);
        EXPECT_EQ(Await(client.GetAuth().SignInWithEmailAndPasswordAsync("ann@example.com", "secret1")).UserId, userId);
    }
    // Compares the whole entry, so count, salt and digest all have to be untouched by the sign-in
    // at 4.
    EXPECT_EQ(StoredAccount(), upgraded);
}

} // namespace
} // namespace Platform::Testing
