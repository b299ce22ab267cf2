// The S3 road against a real S3-compatible server (s3rver on a loopback port): the signed client's
// puts, HEAD, delete and refusals; the anonymous public GET through the libcurl web request; and
// uploads through addresses the backend signs for the caller's own keys only.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>
#include <vector>

#include "engine/format/Png.h"
#include "engine/io/Files.h"
#include "engine/log/Debug.h"
#include "platform/HttpWebRequest.h"
#include "platform/backend/BackendStore.h"
#include "platform/backend/UploadAddressService.h"
#include "platform/storage/PresignedUploadStorage.h"
#include "platform/storage/S3ObjectStorage.h"
#include "tests/platform/storage/S3rverTestServer.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestWorld.h"

namespace Platform {
namespace {

using Testing::S3rverTestServer;

// GTEST_SKIP returns from the function it stands in, so this belongs in the test body itself,
// ahead of the first use of the server; inside a helper it would end only the helper. The bare if
// has no braces: an else written after it would bind to it.
#define REQUIRE_S3RVER()                                                                                   \
    if (!S3rverTestServer::Shared().Running())                                                             \
    GTEST_SKIP() << "S3 cases skipped: " << S3rverTestServer::Shared().Problem()

// A 16² picture whose every pixel differs, so any reordering or loss shows.
Engine::PngImage Picture(std::uint8_t seed) {
    // Alpha stays at 255 and the colour channels climb at different rates, wrapping at 256. With
    // seed 77, pixel 200 gets red 277 & 255 = 21, green 477 & 255 = 221 and blue 677 & 255 = 165.
    // Red alone takes each of the 256 values once, whatever the seed, which is what makes the
    // pixels distinct.
    Engine::PngImage image;
    image.Width = image.Height = 16;
    for (int i = 0; i < 256; ++i)
        for (int c = 0; c < 4; ++c)
            image.Rgba.push_back(static_cast<std::uint8_t>(c == 3 ? 255 : (i * (c + 1) + seed) & 0xFF));
    return image;
}

// PNG loses nothing, so a test can compare the stored bytes with this result and the decoded
// pixels with the picture it came from.
std::vector<std::uint8_t> PngOf(const Engine::PngImage& image) {
    return Engine::Png::Encode(image.Width, image.Height, image.Rgba);
}

// Both ways of putting an object must end in the same state, so one loop checks them alike: signed
// HEAD, signed GET, then the public address. The refusals and the delete come last, because they
// need the two objects to be there.
TEST(S3rverStore, PutsFromMemoryAndFileAreServedSignedAndAnonymouslyUntilDeleted) {
    REQUIRE_S3RVER();
    Engine::Testing::TestWorld world;
    Engine::Testing::TempFolder temp;
    S3ObjectStorage store(S3rverTestServer::Shared().Settings());
    const std::string bucket = S3rverTestServer::Bucket;
    // Different seeds give the two objects different pixels, so an answer with the wrong object's
    // content cannot pass.
    const Engine::PngImage memoryPicture = Picture(1), filePicture = Picture(77);
    const std::vector<std::uint8_t> memoryPng = PngOf(memoryPicture), filePng = PngOf(filePicture);
    // The put from a file reads this one, so the test stops here if it could not be written.
    ASSERT_TRUE(Engine::Files::WriteAllBytes(temp.File("skin.png"), filePng));

    const std::string fromMemory = "Content/Skins/road-memory_Final.png", fromFile = "Content/Skins/road-file_Final.png";
    const StorageStatus put = store.PutObject(bucket, fromMemory, memoryPng, "image/png");
    ASSERT_TRUE(put) << put.Error;
    const StorageStatus putFile = store.PutObjectFromFile(bucket, fromFile, temp.File("skin.png"), "image/png");
    ASSERT_TRUE(putFile) << putFile.Error;

    // The pointers refer to the locals above, which outlive the loop; only the key is copied into
    // the case.
    struct Case {
        std::string key;
        const std::vector<std::uint8_t>* png;
        const Engine::PngImage* picture;
    };
    HttpWebRequest web;
    for (const Case& c : {Case{fromMemory, &memoryPng, &memoryPicture}, Case{fromFile, &filePng, &filePicture}}) {
        const auto head = store.HeadObject(bucket, c.key);
        ASSERT_TRUE(head) << c.key << ": " << head.Error;
        EXPECT_EQ(head->Size, c.png->size()) << c.key;
        EXPECT_EQ(head->ContentType, "image/png") << c.key;
        // The entity tag is expected with its quotation marks kept, as HTTP writes it in the
        // header.
        EXPECT_EQ(head->ETag.front(), '"') << c.key;
        const auto got = store.GetObject(bucket, c.key);
        ASSERT_TRUE(got) << got.Error;
        EXPECT_EQ(*got, *c.png) << c.key;

        // The public address, fetched anonymously, decodes to the very pixels that were put.
        auto fetching = web.GetTextureAsync(store.ObjectUrl(bucket, c.key));
        // The request runs on a worker: frames go on while it is under way (10 s at most).
        for (int i = 0; i < 2000 && !fetching.IsCompleted(); ++i) {
            // World frames are stepped while waiting, and the loop ends early once the request
            // completes.
            world.StepFrame();
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        // Completion is asserted before Result() is read, so a request still under way after the
        // last turn fails here with its key named.
        ASSERT_TRUE(fetching.IsCompletedSuccessfully()) << c.key;
        const TextureResponse texture = fetching.Result();
        ASSERT_TRUE(texture.Success) << texture.Error;
        EXPECT_EQ(texture.Image.Width, 16);
        EXPECT_EQ(texture.Image.Rgba, c.picture->Rgba) << c.key;
        // A HEAD on the same public address must succeed too; after the delete below, the same
        // call is expected to give 404.
        EXPECT_EQ(web.Head(store.ObjectUrl(bucket, c.key)).StatusCode, 200);
    }

    // Not there is an answer of its own, told apart from a refusal, and logged as no fault.
    Engine::CapturingLogSink log;
    const auto missing = store.HeadObject(bucket, "Content/Skins/none_Final.png");
    EXPECT_FALSE(missing);
    EXPECT_TRUE(missing.IsNotFound());
    EXPECT_FALSE(log.Contains(Engine::LogType::Warning, "HeadObject"));
    // Only the key id differs from the working settings, so the refusal can be put down to the
    // credentials and not to the endpoint or region.
    S3Settings stranger = S3rverTestServer::Shared().Settings();
    stranger.AccessKeyId = "NOT-A-KEY-OF-THE-SERVER";
    // The object asked for does exist, so the 403 is no disguised "missing": a caller that treats
    // IsNotFound() as "free to create" must not be misled by a refusal.
    const auto refused = S3ObjectStorage(stranger).HeadObject(bucket, fromMemory);
    EXPECT_FALSE(refused);
    EXPECT_EQ(refused.StatusCode, 403);
    EXPECT_FALSE(refused.IsNotFound());

    ASSERT_TRUE(store.DeleteObject(bucket, fromMemory));
    // The delete must take exactly one object: the signed HEAD and the public address both lose
    // this key, while the one put from the file stays.
    EXPECT_TRUE(store.HeadObject(bucket, fromMemory).IsNotFound());
    EXPECT_TRUE(store.HeadObject(bucket, fromFile));
    EXPECT_EQ(web.Head(store.ObjectUrl(bucket, fromMemory)).StatusCode, 404);
    EXPECT_TRUE(store.DeleteObject(bucket, fromMemory));  // again: nothing there is no failure
}

// A put and a delete under an unknown key id must both come back as 403. The status, the server's
// own error code in the message and the logged warning are each checked, since a caller may rely
// on any of them.
TEST(S3rverStore, WrongCredentialsAreRefusedAndStoreNothing) {
    REQUIRE_S3RVER();
    // The server checks the key id; that a wrong secret fails is shown against the signature-
    // checking loopback server of the client's own tests.
    Engine::CapturingLogSink log;
    S3Settings wrong = S3rverTestServer::Shared().Settings();
    wrong.AccessKeyId = "NOT-A-KEY-OF-THE-SERVER";
    S3ObjectStorage stranger(wrong);
    const std::string key = "Content/Skins/stranger_Final.png";
    const StorageStatus put = stranger.PutObject(S3rverTestServer::Bucket, key, PngOf(Picture(3)), "image/png");
    EXPECT_FALSE(put);
    EXPECT_EQ(put.StatusCode, 403);
    EXPECT_NE(put.Error.find("InvalidAccessKeyId"), std::string::npos) << put.Error;
    EXPECT_EQ(stranger.DeleteObject(S3rverTestServer::Bucket, key).StatusCode, 403);
    // The lookup uses the right credentials: the stranger would be answered 403 whether or not the
    // object existed, which would prove nothing about what was stored.
    EXPECT_TRUE(S3ObjectStorage(S3rverTestServer::Shared().Settings()).HeadObject(S3rverTestServer::Bucket, key).IsNotFound());
    // The warning names the operation, the key and the HTTP status, so a failed put can be traced
    // from the log alone.
    EXPECT_TRUE(log.Contains(Engine::LogType::Warning, "[ObjectStorage] PutObject " + key + " failed: HTTP 403"));
    EXPECT_FALSE(log.Contains(S3rverTestServer::Secret + std::string("\n")));
}

// Sets up both sides of a signed upload: a backend store with two accounts, a service that signs
// addresses for them, and a client that knows only the endpoint and a token. A put by the client
// asks the service for an address first and then sends the bytes to the server.
class BackendSignedUploads : public ::testing::Test {
protected:
    void SetUp() override {
        // The store lives in the test's own temporary folder, and the low iteration count keeps
        // the hashing of the two passwords cheap.
        BackendStoreOptions options;
        options.Folder = temp.File("backend");
        options.PasswordIterations = 8;
        store = std::make_unique<BackendStore>(options);
        // The ids are handed out by the store, so the tests build their keys from these values and
        // never from fixed text.
        ann = store->CreateUser("ann@example.com", "secret1").UserId;
        bob = store->CreateUser("bob@example.com", "secret1").UserId;
    }
    // Each account owns the keys under "players/<uid>/".
    static bool OwnKey(const std::string& uid, const std::string& key) { return key.rfind("players/" + uid + "/", 0) == 0; }
    // Passing std::nullopt gives a service with nothing to sign with. The last argument is the
    // lifetime of an address in seconds. OwnKey decides who may write where, and the slash that
    // ends its prefix matters: without it, an account "a1" would also own "players/a10/x.png".
    std::unique_ptr<UploadAddressService> Service(std::optional<S3Settings> signing) {
        return std::make_unique<UploadAddressService>(*store, std::move(signing), S3rverTestServer::Bucket, OwnKey, 120);
    }
    // The client side: it holds only its identity token.
    PresignedUploadStorage ClientOf(UploadAddressService& service, std::string token) {
        // The callback holds the service by reference and the token by value: the service must
        // outlive the returned storage, while the token string may be a temporary. The token stays
        // the same for the life of the client.
        return PresignedUploadStorage(
            S3rverTestServer::Shared().Endpoint(),
            [&service, token](const std::string& bucket, const std::string& key, const std::string& type) {
                return service.IssuePutAddress(token, bucket, key, type);
            });
    }

    // Members are destroyed in reverse order, so the store goes before the folder it works in.
    Engine::Testing::TempFolder temp;
    std::unique_ptr<BackendStore> store;
    std::string ann, bob;
};

// Follows one client through what it may do, what the service refuses, what the client itself
// refuses and what the server refuses once an address has run out. After refused writes, a HEAD
// confirms that nothing was stored.
TEST_F(BackendSignedUploads, AClientWithoutTheSecretUploadsItsOwnKeysOnly) {
    REQUIRE_S3RVER();
    Engine::CapturingLogSink log;
    auto service = Service(S3rverTestServer::Shared().Settings());
    PresignedUploadStorage annDevice = ClientOf(*service, store->IssueIdToken(ann));
    const std::string annKey = "players/" + ann + "/skin_Final.png", bobKey = "players/" + bob + "/skin_Final.png";
    const std::vector<std::uint8_t> png = PngOf(Picture(9));

    const StorageStatus own = annDevice.PutObject(S3rverTestServer::Bucket, annKey, png, "image/png");
    ASSERT_TRUE(own) << own.Error;
    // Reading back goes through the same client, which was given no credentials: only writing
    // needs a signed address.
    const auto stored = annDevice.HeadObject(S3rverTestServer::Bucket, annKey);
    ASSERT_TRUE(stored) << stored.Error;
    EXPECT_EQ(stored->Size, png.size());
    EXPECT_EQ(stored->ContentType, "image/png");
    EXPECT_EQ(*annDevice.GetObject(S3rverTestServer::Bucket, annKey), png);

    // The status tells two kinds of refusal apart: 401 when the token names nobody the backend
    // accepts, 403 when a known player asks for something outside his rights. In the bucket case
    // the key is Ann's own, so the bucket alone must cause the refusal.
    struct Refusal {
        std::string what, token, bucket, key;
        int status;
    } refusals[] = {
        {"another player's key", store->IssueIdToken(ann), S3rverTestServer::Bucket, bobKey, 403},
        {"a key of no player", store->IssueIdToken(ann), S3rverTestServer::Bucket, "Content/Skins/x.png", 403},
        {"another bucket", store->IssueIdToken(ann), "other-bucket", annKey, 403},
        {"no token", "", S3rverTestServer::Bucket, annKey, 401},
        {"a forged token", "eyJhbGciOiJub25lIn0.eyJzdWIiOiJib2IifQ.", S3rverTestServer::Bucket, bobKey, 401},
    };
    for (const Refusal& r : refusals) {
        // The service is asked directly, so the status checked is its own answer with no upload
        // involved.
        const auto address = service->IssuePutAddress(r.token, r.bucket, r.key, "image/png");
        EXPECT_FALSE(address) << r.what;
        EXPECT_EQ(address.StatusCode, r.status) << r.what;
    }
    // The same refusal seen from the device: the service's 403 comes through as the result of the
    // put, and Bob's key stays empty.
    const StorageStatus others = annDevice.PutObject(S3rverTestServer::Bucket, bobKey, png, "image/png");
    EXPECT_EQ(others.StatusCode, 403);
    EXPECT_TRUE(annDevice.HeadObject(S3rverTestServer::Bucket, bobKey).IsNotFound());
    // Deleting and listing need the secret: refused on the client, nothing sent.
    EXPECT_EQ(annDevice.DeleteObject(S3rverTestServer::Bucket, annKey).StatusCode, 403);
    EXPECT_EQ(annDevice.ListObjects(S3rverTestServer::Bucket, "players/").StatusCode, 403);
    // The object is still there, so the refused delete had no effect.
    EXPECT_TRUE(annDevice.HeadObject(S3rverTestServer::Bucket, annKey));

    // An address is short-lived: one signed ten minutes ago for two minutes is refused by the store.
    UploadAddressService late(*store, S3rverTestServer::Shared().Settings(), S3rverTestServer::Bucket, OwnKey, 120, [] {
        // This clock runs 600 s behind. The address is valid for 120 s from then, so by the
        // server's clock it ended 480 s ago, although the service sees nothing wrong when it
        // signs.
        return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count() - 600;
    });
    PresignedUploadStorage lateDevice = ClientOf(late, store->IssueIdToken(ann));
    const std::string lateKey = "players/" + ann + "/late_Final.png";
    // The answer is 403 and not the 401 of a bad token: the service accepted the caller and issued
    // the address, and the server turned it down.
    EXPECT_EQ(lateDevice.PutObject(S3rverTestServer::Bucket, lateKey, png, "image/png").StatusCode, 403);
    EXPECT_TRUE(annDevice.HeadObject(S3rverTestServer::Bucket, lateKey).IsNotFound());

    // An issued address leaves one line with the user, the bucket, the key and the lifetime; a
    // refused one leaves a warning with the same names. The bucket is spelled out here, so this
    // text has to follow if the test server's bucket is renamed.
    EXPECT_TRUE(log.Has(Engine::LogType::Info,
                        "[Backend] Upload address for " + ann + ": skins/" + annKey + ", 120 s"));
    EXPECT_TRUE(log.Contains(Engine::LogType::Warning, "[Backend] Upload address refused to " + ann + " for skins/" + bobKey));
    EXPECT_FALSE(log.Contains("X-Amz-Signature"));  // the addresses themselves are never logged
}

// Needs no running server, since the service must refuse before any address exists. The token,
// bucket and key are all in order, so the 503 speaks of the backend's own state and not of the
// caller.
TEST_F(BackendSignedUploads, WithoutSigningSettingsEveryRequestIsRefused) {
    Engine::CapturingLogSink log;
    // The secret is the one credential left out. Settings that are present but incomplete must be
    // treated like none at all, with a log line that gives the reason.
    S3Settings noSecret;
    noSecret.Endpoint = "http://127.0.0.1:1";
    noSecret.Region = "r";
    noSecret.AccessKeyId = "id";
    struct Case {
        std::string what;
        std::optional<S3Settings> signing;
        std::string line;
    } cases[] = {
        {"none", std::nullopt, "[Backend] No storage signing settings: upload addresses are refused"},
        {"no secret", noSecret, "[Backend] Storage signing settings unusable (no credentials): upload addresses are refused"},
    };
    // One log sink serves both cases; as their expected lines differ, the first case's line cannot
    // satisfy the second.
    for (const Case& c : cases) {
        auto service = Service(c.signing);
        const auto address =
            service->IssuePutAddress(store->IssueIdToken(ann), S3rverTestServer::Bucket, "players/" + ann + "/a.png", "image/png");
        EXPECT_EQ(address.StatusCode, 503) << c.what;
        EXPECT_TRUE(log.Contains(c.line)) << c.what;
    }
}

} // namespace
} // namespace Platform
