/*
 * Tests the skin share from its name format up to the textures on the cars. The early tests drive
 * cache, uploader and downloader alone; the later ones put a manager and a skin system into a
 * SkinShareWorld with several clients. There the data runs one way: files are stored, a client
 * publishes skinId and skinRev as player properties, the manager fetches and caches the maps, and
 * the skin system puts them on the owner's car. Most waits step frames until a condition holds,
 * because results are delivered on the world's frames.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "engine/format/Png.h"
#include "engine/tasks/WorkerPool.h"
#include "online/skins/SkinShareFormat.h"
#include "online/skins/TextureCache.h"
#include "online/skins/TextureDownloader.h"
#include "online/skins/TextureUploader.h"
#include "tests/online/skins/SkinShareTestWorld.h"

using namespace SkinShare;
using namespace SkinTesting;
using Engine::LogType;

namespace {

// The folder store, refusing the keys that contain a given text.
class RefusingStorage final : public Platform::IObjectStorage {
public:
    // Keeps a reference to the inner storage, which must therefore outlive this wrapper. The text
    // is matched anywhere in the key, so "_Metallic" refuses that map for every skin id.
    RefusingStorage(Platform::IObjectStorage& inner, std::string refuse) : inner_(inner), refuse_(std::move(refuse)) {}
    Platform::StorageStatus PutObject(const std::string& b, const std::string& k, std::span<const std::uint8_t> body,
                                      const std::string& type) override {
        // Recorded before the refusal, so puts lists attempts, not successes.
        puts.push_back(k);
        // The empty check is needed because find("") succeeds at position 0 and would refuse every
        // key.
        if (!refuse_.empty() && k.find(refuse_) != std::string::npos)
            return Platform::StorageStatus::Failure(503, "Service unavailable");
        return inner_.PutObject(b, k, body, type);
    }
    Platform::StorageResult<std::vector<std::uint8_t>> GetObject(const std::string& b, const std::string& k) override {
        return inner_.GetObject(b, k);
    }
    Platform::StorageResult<Platform::ObjectMetadata> HeadObject(const std::string& b, const std::string& k) override {
        return inner_.HeadObject(b, k);
    }
    Platform::StorageResult<std::vector<Platform::ObjectMetadata>> ListObjects(const std::string& b,
                                                                               const std::string& p) override {
        return inner_.ListObjects(b, p);
    }
    Platform::StorageStatus DeleteObject(const std::string& b, const std::string& k) override {
        return inner_.DeleteObject(b, k);
    }
    std::vector<std::string> puts;

private:
    Platform::IObjectStorage& inner_;
    std::string refuse_;
};

// The cast is unchecked and null is not handled: pass only PixelTexture objects. One texel is
// enough since the test skins are a single colour.
Engine::Color8 PixelOf(const std::shared_ptr<Engine::Texture>& texture) {
    return std::static_pointer_cast<Engine::PixelTexture>(texture)->GetPixel32(3, 3);
}

} // namespace

// The id is deterministic, so peers can work it out from a user id alone. The table then changes
// one property at a time: length, letter case, and characters that would mean something in a path
// or in a file name.
TEST(SkinShareFormat, SkinIdsAreLongHexOfTheUserIdAndOnlyThatFormIsAccepted) {
    const std::string id = SkinIdForUser("user-1");
    EXPECT_EQ(id.size(), 32u);
    EXPECT_TRUE(IsSkinId(id));
    EXPECT_EQ(id, SkinIdForUser("user-1"));
    EXPECT_NE(id, SkinIdForUser("user-2"));
    EXPECT_EQ(FileName(id, "Final"), id + "_Final.png");
    // Two entries keep the right length of 32 and end in "/" or "_", so a check on length alone
    // would let them through.
    struct Case { std::string text; bool ok; };
    for (const Case& c : std::vector<Case>{{id, true},
                                            {"0123abcd", false},                       // the old short form
                                            {std::string(32, 'A'), false},             // upper case
                                            {std::string(31, 'a') + "/", false},
                                            {"../../" + std::string(26, 'a'), false},
                                            {std::string(31, 'a') + "_", false},
                                            {id + "0", false},
                                            {"", false}})
        EXPECT_EQ(IsSkinId(c.text), c.ok) << c.text;
}

// Ownership is decided on the whole key: folder, own id, known type and ".png" with nothing after
// it. A path that would resolve to the right folder through ".." is refused too, because the key
// is compared as text.
TEST(SkinShareFormat, AUserOwnsExactlyTheThreeFilesOfItsOwnSkinId) {
    const std::string ann = SkinIdForUser("ann"), bob = SkinIdForUser("bob");
    // In the last case the key does match the id derived from the empty user id; it is refused all
    // the same, so an unknown user owns nothing.
    struct Case { std::string user, key; bool own; };
    for (const Case& c : std::vector<Case>{{"ann", "Content/Skins/" + ann + "_Final.png", true},
                                            {"ann", "Content/Skins/" + ann + "_Metallic.png", true},
                                            {"ann", "Content/Skins/" + ann + "_Normal.png", true},
                                            {"ann", "Content/Skins/" + bob + "_Final.png", false},
                                            {"ann", "Content/Skins/" + ann + "_Other.png", false},
                                            {"ann", "Content/Skins/" + ann + "_Final.png.html", false},
                                            {"ann", "Elsewhere/" + ann + "_Final.png", false},
                                            {"ann", "Content/Skins/../Skins/" + ann + "_Final.png", false},
                                            {"", "Content/Skins/" + SkinIdForUser("") + "_Final.png", false}})
        EXPECT_EQ(IsOwnSkinKey("Content/Skins", c.user, c.key), c.own) << c.user << " " << c.key;
}

// With room for two, "a" is the oldest after both stores. Reading "a" makes "b" the oldest,
// although "b" was just tested for presence, and storing "c" then evicts "b".
TEST(TextureCache, ReadLeastRecentlyGoesFirstAndPresenceTestsDoNotCount) {
    Engine::Testing::TestWorld world;
    TextureCache cache;
    cache.Initialize(2);
    cache.StoreTexture("a", "Final", Solid({1, 0, 0, 255}));
    cache.StoreTexture("b", "Final", Solid({2, 0, 0, 255}));
    // If a presence test counted as use, it would be harmless here only because the read of "a"
    // comes after it; keep the two lines in this order.
    EXPECT_TRUE(cache.HasTexture("b", "Final"));
    ASSERT_TRUE(cache.GetTexture("a", "Final"));
    cache.StoreTexture("c", "Final", Solid({3, 0, 0, 255}));
    EXPECT_TRUE(cache.HasTexture("a", "Final"));
    EXPECT_FALSE(cache.HasTexture("b", "Final"));
    EXPECT_TRUE(cache.HasTexture("c", "Final"));
    // A replaced entry keeps the count.
    cache.StoreTexture("c", "Final", Solid({4, 0, 0, 255}));
    // Storing "c" a second time replaces it in place: still two entries, and the log line names a
    // single eviction.
    EXPECT_EQ(cache.GetCacheStats().MemoryCacheSize, 2);
    EXPECT_TRUE(world.Log().Has("[TextureCache] Evicted 1 old entries"));
}

TEST(TextureCache, IsBoundedByBytesAndDropsWhatItEvicts) {
    TextureCache cache;
    // One 16 × 16 texture at four bytes per pixel is 1024 bytes, so the limit below is 2048. The
    // entry limit of 100 is never reached, which leaves the byte limit as the only cause of
    // eviction.
    const std::int64_t one = 16 * 16 * 4;
    cache.Initialize(100, 2 * one);
    // A weak pointer watches the first texture. The block below ends the test's own reference, so
    // from then on the cache alone keeps it alive.
    std::weak_ptr<Engine::PixelTexture> first;
    {
        auto t = Solid({1, 0, 0, 255});
        first = t;
        cache.StoreTexture("a", "Final", t);
    }
    cache.StoreTexture("a", "Metallic", Solid({2, 0, 0, 255}));
    // The third 1024 bytes would make 3072, so the oldest entry, "Final", has to go to get back to
    // 2048.
    cache.StoreTexture("a", "Normal", Solid({3, 0, 0, 255}));
    const CacheStats stats = cache.GetCacheStats();
    EXPECT_EQ(stats.MemoryCacheSize, 2);
    EXPECT_EQ(stats.MemoryBytes, 2 * one);
    // Eviction must release the texture, not just forget its key; a reference left anywhere in the
    // cache would keep this from expiring.
    EXPECT_TRUE(first.expired());
    // Larger than the whole cache: not stored, nothing evicted for it.
    cache.StoreTexture("b", "Final", Solid({4, 0, 0, 255}, 32));
    EXPECT_EQ(cache.GetCacheStats().MemoryCacheSize, 2);
}

// "ab" is a prefix of "abc", so a removal that matched keys by their beginning would take all six
// entries instead of three.
TEST(TextureCache, RemovalTakesExactlyOneSkinId) {
    TextureCache cache;
    cache.Initialize(10);
    for (const char* id : {"ab", "abc"})
        for (const char* type : TextureTypes) cache.StoreTexture(id, type, Solid({1, 1, 1, 255}));
    cache.RemoveTextures("ab");
    EXPECT_EQ(cache.GetCacheStats().MemoryCacheSize, 3);
    EXPECT_TRUE(cache.HasTexture("abc", "Final"));
    EXPECT_FALSE(cache.HasTexture("ab", "Final"));
}

// Follows one file through its life: refused before Initialize, stored, read back, found, deleted
// and no longer found. No worker pool is passed, so each Result() can be read without stepping a
// frame.
TEST(TextureUploader, StoresPngFromMemoryUnderTheSkinFolderAndCopiesUnreadableTextures) {
    Engine::Testing::TestWorld world;
    Engine::Testing::TempFolder temp;
    Platform::FolderObjectStorage storage(temp.File("objects"));
    TextureUploader up;
    std::vector<std::string> done, errors;
    up.OnUploadComplete.AddListener([&](std::string f) { done.push_back(f); });
    up.OnUploadError.AddListener([&](std::string f, std::string e) { errors.push_back(f + ": " + e); });

    // An uploader that was never initialized reports through both channels, a false result and one
    // OnUploadError, and leaves no completion event behind.
    EXPECT_FALSE(up.UploadTextureAsync(Solid({1, 2, 3, 255}), "x_Final.png").Result());
    EXPECT_EQ(errors, (std::vector<std::string>{"x_Final.png: S3 client not initialized"}));

    up.Initialize(&storage, "skins", "Content/Skins");
    auto texture = Solid({200, 100, 50, 255});
    texture->Apply(false, true); // pixels no longer readable on the processor
    ASSERT_FALSE(texture->IsReadable());
    EXPECT_TRUE(up.UploadTextureAsync(texture, "x_Final.png").Result());
    // The uploader must work on a copy: the caller's texture stays unreadable, as it was handed
    // over.
    EXPECT_FALSE(texture->IsReadable());
    EXPECT_EQ(done, (std::vector<std::string>{"x_Final.png"}));
    // The name passed in is bare; the uploader puts the folder from Initialize in front of it.
    auto head = storage.HeadObject("skins", "Content/Skins/x_Final.png");
    ASSERT_TRUE(head.Ok());
    EXPECT_EQ(head->ContentType, "image/png");
    auto body = storage.GetObject("skins", "Content/Skins/x_Final.png");
    auto decoded = TextureDownloader::CreateTextureFromBytes(*body);
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->GetPixel32(5, 5), (Engine::Color8{200, 100, 50, 255}));
    // Nothing is written beside the store (no temporary file per upload).
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::temp_directory_path() / "x_Final.png"));
    EXPECT_TRUE(up.FileExistsAsync("x_Final.png").Result());
    EXPECT_FALSE(up.FileExistsAsync("y_Final.png").Result());
    // A missing file is an ordinary "no", not a failure of the check, so asking for y_Final.png
    // must not leave an error in the log.
    EXPECT_FALSE(world.Log().Contains(LogType::Error, "Error checking file existence"));
    EXPECT_TRUE(up.DeleteFileAsync("x_Final.png").Result());
    EXPECT_FALSE(up.FileExistsAsync("x_Final.png").Result());
}

// The same upload with a worker pool: the call returns early, and both the result and the
// completion event wait for a frame of the world's loop.
TEST(TextureUploader, WithWorkersTheStoreIsCalledOffTheMainThreadAndTheResultComesOnAFrame) {
    Engine::Testing::TestWorld world;
    Engine::Testing::TempFolder temp;
    Platform::FolderObjectStorage storage(temp.File("objects"));
    std::vector<std::string> done;
    {
        // Declared before the uploader so that the uploader, which holds a pointer to the pool, is
        // destroyed first.
        Engine::WorkerPool workers(1);
        TextureUploader up;
        up.Initialize(&storage, "skins", "Content/Skins", &workers);
        up.OnUploadComplete.AddListener([&](std::string f) { done.push_back(f); });
        auto upload = up.UploadTextureAsync(Solid({9, 8, 7, 255}), "y_Final.png");
        // Holds however fast the worker is, because completion is delivered on a frame and none
        // has been stepped yet.
        EXPECT_FALSE(upload.IsCompleted());  // the caller goes on while the store works
        EXPECT_TRUE(done.empty());
        // The sleep gives the worker thread real time, since simulated frames alone could run out
        // before it is done. The count ends the loop after at least two seconds if the upload
        // hangs.
        for (int i = 0; i < 2000 && !upload.IsCompleted(); ++i) {
            world.StepFrame();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        ASSERT_TRUE(upload.IsCompletedSuccessfully());
        EXPECT_TRUE(upload.Result());
    }
    // Checked after pool and uploader are gone: the event came exactly once, and their teardown
    // added no second one.
    EXPECT_EQ(done, (std::vector<std::string>{"y_Final.png"}));
    EXPECT_TRUE(storage.HeadObject("skins", "Content/Skins/y_Final.png").Ok());
}

// Downloaded bytes come from other players, so the decoder has to turn bad input into null and a
// reason instead of a texture.
TEST(TextureDownloader, AcceptsOnlyBoundedDecodablePngs) {
    Engine::Testing::TestWorld world;
    std::vector<std::uint8_t> wide = Engine::Png::Encode(16, 16, std::vector<std::uint8_t>(16 * 16 * 4, 9));
    // Claim 5000 pixels in the header: refused before anything is allocated.
    wide[16] = 0; wide[17] = 0; wide[18] = 0x13; wide[19] = 0x88;
    std::vector<std::uint8_t> truncated = Engine::Png::Encode(16, 16, std::vector<std::uint8_t>(16 * 16 * 4, 9));
    // Signature and header chunk take 8 + 25 = 33 bytes, so at 40 the header is intact and the cut
    // falls in the chunk after it. A check of the header alone would accept this file.
    truncated.resize(40);
    struct Case { std::string name; std::vector<std::uint8_t> bytes; bool ok; };
    for (const Case& c : std::vector<Case>{
             {"png", Engine::Png::Encode(16, 16, std::vector<std::uint8_t>(16 * 16 * 4, 9)), true},
             {"empty", {}, false},
             {"text", {'h', 'e', 'l', 'l', 'o'}, false},
             {"too wide", wide, false},
             {"truncated", truncated, false}}) {
        std::string why;
        Texture t = TextureDownloader::CreateTextureFromBytes(c.bytes, &why);
        EXPECT_EQ(t != nullptr, c.ok) << c.name << ": " << why;
        if (t) {
            // Accepted textures come with their sampling already set, so a consumer needn't
            // configure them.
            EXPECT_EQ(t->WrapMode(), Engine::TextureWrapMode::Clamp);
            EXPECT_EQ(t->GetFilterMode(), Engine::FilterMode::Bilinear);
        }
    }
}

// The two failures happen at different stages, one in the request and one in decoding, yet look
// alike from outside: a null result, one error event and one log entry per file, and no completion
// event.
TEST(TextureDownloader, MissingAndDamagedFilesGiveNoneAndOneError) {
    Engine::Testing::TestWorld world;
    Engine::Testing::TempFolder temp;
    Platform::FolderObjectStorage storage(temp.File("objects"));
    const std::string junk = "not a png";
    // Written straight to the storage, as the uploader would have encoded a valid PNG.
    ASSERT_TRUE(storage.PutObject("skins", "Content/Skins/bad_Final.png",
                                  std::span(reinterpret_cast<const std::uint8_t*>(junk.data()), junk.size()),
                                  "image/png"));
    Platform::FileWebRequest web;
    TextureDownloader down;
    std::vector<std::string> errors;
    int completed = 0;
    down.OnDownloadError.AddListener([&](std::string f, std::string) { errors.push_back(f); });
    down.OnDownloadComplete.AddListener([&](std::string, Texture) { ++completed; });
    down.Initialize(&web, "file://" + storage.RootFolder() + "/skins/objects", "Content/Skins");
    auto missing = down.DownloadTextureAsync("none_Final.png");
    auto bad = down.DownloadTextureAsync("bad_Final.png");
    world.StepFrames(5);
    ASSERT_TRUE(missing.IsCompleted() && bad.IsCompleted());
    EXPECT_EQ(missing.Result(), nullptr);
    EXPECT_EQ(bad.Result(), nullptr);
    // The events arrive in the order of the requests, and this comparison depends on it.
    EXPECT_EQ(errors, (std::vector<std::string>{"none_Final.png", "bad_Final.png"}));
    EXPECT_EQ(completed, 0);
    EXPECT_EQ(world.Log().Messages(LogType::Error).size(), 2u);
    EXPECT_TRUE(world.Log().Contains(LogType::Error, "[TextureDownloader] Web request failed: "));
}

// The continuation of a waiting request must notice that its downloader is gone before it logs or
// raises an event. The tasks still have to complete, or a caller awaiting them would hang.
TEST(TextureDownloader, ARequestThatAnswersAfterTheDownloaderIsGoneTouchesNothing) {
    Engine::Testing::TestWorld world;
    Platform::FileWebRequest web;
    // The fault delays the answer, so both requests are still open when the downloader is
    // destroyed.
    web.AddFault("file:///late", Platform::WebFault::Fail, 100, "HTTP/1.1 404");
    auto down = std::make_unique<TextureDownloader>();
    down->Initialize(&web, "file:///late", "Content/Skins");
    auto texture = down->DownloadTextureAsync("gone_Final.png");
    auto bytes = down->DownloadTextureBytesAsync("gone_Metallic.png");
    down.reset(); // the scene holding it unloads while both wait
    world.StepSeconds(0.5);
    ASSERT_TRUE(texture.IsCompleted() && bytes.IsCompleted());
    EXPECT_EQ(texture.Result(), nullptr);
    EXPECT_FALSE(bytes.Result().has_value());
    // The request did fail, but reporting belongs to the downloader, so after its end the failure
    // stays silent.
    EXPECT_FALSE(world.Log().Contains(LogType::Error, "[TextureDownloader] Web request failed"));
}

// Goes through the refusals first, then a partial failure, then two good uploads. Peers act on the
// published properties, so publishing before all files are stored would send them after files that
// aren't there.
TEST(TextureShareManager, PublishesTheIdAndARevisionOnlyOnceEveryFileIsStored) {
    SkinShareWorld w;
    auto& a = w.Join("Ann", "user-a", true);
    // Not signed in: nothing is stored, nothing published.
    EXPECT_FALSE(a.manager->UploadPlayerTextures(ThreeMaps()).Result());
    EXPECT_TRUE(w.storage.ListObjects("skins", "").Value->empty());
    EXPECT_FALSE(a.manager->UploadPlayerTextures({}).Result());
    EXPECT_TRUE(w.world.Log().Has(LogType::Warning, "[TextureShare] No textures to upload"));

    const std::string id = SkinIdForUser(w.SignIn());
    // The manager holds a pointer to this local wrapper until it is configured again below with
    // the world's own storage.
    RefusingStorage refusing(w.storage, "_Metallic");
    auto settings = w.Settings();
    settings.Storage = &refusing;
    a.manager->Configure(settings, a.net.get());
    std::vector<std::string> errors;
    a.manager->OnUploadError.AddListener([&](std::string f, std::string) { errors.push_back(f); });
    EXPECT_FALSE(a.manager->UploadPlayerTextures(ThreeMaps()).Result());
    EXPECT_EQ(errors, (std::vector<std::string>{id + "_Metallic.png"}));
    // The refused Metallic does not stop the set: Normal comes after it and is still stored.
    // LastUpload tells the two groups apart, so a caller can see which maps are missing.
    EXPECT_EQ(a.manager->LastUpload().Stored, (std::vector<std::string>{"Final", "Normal"}));
    EXPECT_EQ(a.manager->LastUpload().Failed, (std::vector<std::string>{"Metallic"}));
    w.world.StepFrames(3);
    // Two of three files are stored, but the id stays unpublished. The frames stepped before this
    // give a wrongly sent property time to show up.
    EXPECT_FALSE(a.net->LocalPlayer().CustomProperties.count("skinId"));

    a.manager->Configure(w.Settings(), a.net.get());
    EXPECT_EQ(a.manager->UploadPlayerTextures(ThreeMaps()).Result(), id);
    EXPECT_EQ(a.manager->UploadPlayerTextures(ThreeMaps(20)).Result(), id);
    w.world.StepFrames(3);
    const auto& props = a.net->LocalPlayer().CustomProperties;
    EXPECT_EQ(Platform::PropertyOr<std::string>(props, "skinId", {}), id);
    // One step per successful upload: the failed set did not count, the next made it 1 and the
    // last 2. The id is the same for both, so the revision is the only sign of new content.
    EXPECT_EQ(Platform::PropertyOr<int>(props, "skinRev", 0), 2);
    for (const char* type : TextureTypes)
        EXPECT_TRUE(w.storage.HeadObject("skins", "Content/Skins/" + FileName(id, type)).Ok()) << type;
    // Asked with the room's user id, while the file names above were built from the backend
    // account's id.
    EXPECT_TRUE(a.manager->HasPlayerTextures("user-a"));
}

// One long session seen from Ann's manager. The parts build on each other: Bob's accepted skin is
// needed later to show that rejected ids don't replace it, and Cy's cached one to show that
// leaving clears it.
TEST(TextureShareManager, FindsPeersSkinsOnJoinEnterAndChangeRefetchesNewRevisionsAndForgetsLeavers) {
    SkinShareWorld w;
    // Bob publishes before Ann joins; Cy sets his later.
    w.StoreSkin("user-b", 50);
    auto& b = w.Join("Bob", "user-b", false);
    // Set before Ann is in the room, so she must pick it up from the players already present, not
    // from a change event.
    b.net->SetLocalPlayerProperties({{"skinId", SkinIdForUser("user-b")}, {"skinRev", 1}});
    w.world.StepFrames(3);
    auto& a = w.Join("Ann", "user-a", true);
    TextureShareManager& m = *a.manager;
    std::vector<std::string> got;
    m.OnTextureDownloaded.AddListener(
        [&](std::string who, std::string, std::string type, Texture) { got.push_back(who + " " + type); });
    // Both conditions are needed: the pending count is also zero before the download has begun,
    // and the skin may be seen while its maps are still on their way.
    ASSERT_TRUE(w.Step([&] { return m.SeenSkin("user-b").has_value() && m.PendingDownloads() == 0; }));
    EXPECT_TRUE(m.Cache()->HasTexture(SkinIdForUser("user-b"), "Normal"));

    w.StoreSkin("user-c", 70);
    auto& c = w.Join("Cy", "user-c", false);
    w.world.StepFrames(3);
    c.net->SetLocalPlayerProperties({{"skinId", SkinIdForUser("user-c")}, {"skinRev", 1}});
    // Cy had no skin when he entered, so this one is found through the property change alone.
    ASSERT_TRUE(w.Step([&] { return m.SeenSkin("user-c").has_value() && m.PendingDownloads() == 0; }));
    w.world.StepFrames(2);
    EXPECT_EQ(PixelOf(m.Cache()->GetTexture(SkinIdForUser("user-c"), "Final")), (Engine::Color8{70, 0, 0, 255}));

    // Cy re-uploads under the same id with a new revision: the stale copy is not served.
    w.StoreSkin("user-c", 90);
    // Counted before the change. The new revision must cause exactly three more requests, one per
    // map type; a cache hit would cause none.
    const std::size_t requests = w.web.RequestedUrls().size();
    // Only the revision is sent; skinId keeps its earlier value among the player's properties.
    c.net->SetLocalPlayerProperties({{"skinRev", 2}});
    ASSERT_TRUE(w.Step([&] { return w.web.RequestedUrls().size() == requests + 3 && m.PendingDownloads() == 0; }));
    w.world.StepFrames(2);
    EXPECT_EQ(PixelOf(m.Cache()->GetTexture(SkinIdForUser("user-c"), "Final")), (Engine::Color8{90, 0, 0, 255}));

    // A malformed id never reaches an address.
    b.net->SetLocalPlayerProperties({{"skinId", std::string("../../secret")}});
    w.world.StepFrames(5);
    EXPECT_TRUE(w.world.Log().Contains(LogType::Warning, "[TextureShare] Ignoring malformed skinId from Bob"));
    // Looks through the addresses requested during the whole test, so even a request that failed
    // quietly would be caught.
    for (const auto& url : w.web.RequestedUrls()) EXPECT_EQ(url.find(".."), std::string::npos) << url;

    // Bob names Cy's skin as his: the id is not his account's, so nothing is fetched for him and
    // his car keeps his own skin.
    const std::size_t beforeBorrowed = w.web.RequestedUrls().size();
    // Well-formed and really stored, so neither the format check nor the download would stop it;
    // only the comparison with Bob's own user id does.
    b.net->SetLocalPlayerProperties({{"skinId", SkinIdForUser("user-c")}, {"skinRev", 3}});
    w.world.StepFrames(5);
    EXPECT_TRUE(w.world.Log().Contains(LogType::Warning, "[TextureShare] Ignoring skinId " + SkinIdForUser("user-c") +
                                                             " from Bob: it is not the skin of that player's account"));
    EXPECT_EQ(w.web.RequestedUrls().size(), beforeBorrowed);
    // Neither rejected id replaced what was known about Bob, so his last valid skin stays in use.
    EXPECT_EQ(m.SeenSkin("user-b")->first, SkinIdForUser("user-b"));
    EXPECT_TRUE(IsSkinOf(SkinIdForUser("user-b"), "user-b"));
    // An empty user id matches no skin, so a player whose id is unknown can't claim one.
    EXPECT_FALSE(IsSkinOf(SkinIdForUser("user-b"), ""));

    // The own property change starts nothing.
    const std::size_t before = w.web.RequestedUrls().size();
    // A player's own change comes back as an event as well; acting on it would download a skin the
    // player already has.
    a.net->SetLocalPlayerProperties({{"skinId", SkinIdForUser("user-a")}});
    w.world.StepFrames(5);
    EXPECT_EQ(w.web.RequestedUrls().size(), before);

    // Cy leaves: his cached textures go with him.
    c.net->LeaveRoom();
    // Leaving clears both the record of the seen skin and its cached maps. Without the first, the
    // same revision on a later return could pass for one already fetched.
    ASSERT_TRUE(w.Step([&] { return !m.SeenSkin("user-c").has_value(); }));
    EXPECT_FALSE(m.Cache()->HasTexture(SkinIdForUser("user-c"), "Final"));
    EXPECT_TRUE(w.world.Log().Has("[TextureShare] Player Cy left room, clearing cache"));
    EXPECT_FALSE(got.empty());
}

// Three cars and three players, seen from Ann's client. Distinct shades (50 for Bob, 70 for Cy)
// make a skin on the wrong car visible as a wrong pixel value.
TEST(NetworkSkinSystem, EachPlayersSkinEndsOnThatPlayersCarOnlyAndNeverOnTheOwnCar) {
    SkinShareWorld w;
    w.StoreSkin("user-b", 50);
    w.StoreSkin("user-c", 70);
    FakeCar own(w.world, "user-a", "Ann", true), bobs(w.world, "user-b", "Bob", false),
        cys(w.world, "user-c", "Cy", false);
    // Registered before anyone joins, so the cars are already known when the first texture
    // arrives.
    for (FakeCar* car : {&own, &bobs, &cys}) w.skins->RegisterCar(car);
    std::vector<std::string> applied;
    w.skins->OnTextureApplied.AddListener(
        [&](std::string who, std::string type, Texture) { applied.push_back(who + " " + type); });
    auto& a = w.Join("Ann", "user-a", true);
    auto& b = w.Join("Bob", "user-b", false);
    auto& c = w.Join("Cy", "user-c", false);
    // Cy publishes first, Bob second.
    c.net->SetLocalPlayerProperties({{"skinId", SkinIdForUser("user-c")}, {"skinRev", 1}});
    w.world.StepFrames(2);
    b.net->SetLocalPlayerProperties({{"skinId", SkinIdForUser("user-b")}, {"skinRev", 1}});
    ASSERT_TRUE(w.Step([&] {
        return a.manager->SeenSkin("user-b") && a.manager->SeenSkin("user-c") && a.manager->PendingDownloads() == 0;
    }));
    // Downloads being finished doesn't mean the maps are on the cars; these frames let the skin
    // system apply them.
    w.world.StepFrames(2);
    ASSERT_TRUE(bobs.Base() && cys.Base());
    EXPECT_EQ(PixelOf(bobs.Base()), (Engine::Color8{50, 0, 0, 255}));
    EXPECT_EQ(PixelOf(cys.Base()), (Engine::Color8{70, 0, 0, 255}));
    // Ann's renderer still uses its shared material, so nothing has been applied to her own car.
    EXPECT_FALSE(own.renderer->HasOwnMaterial());
    EXPECT_EQ(own.shared->GetTexture("_BaseMap"), nullptr);
    // The skin goes into the renderer's own material. Written to the shared one, it would show on
    // whatever else uses that asset.
    EXPECT_EQ(bobs.shared->GetTexture("_BaseMap"), nullptr); // the shared asset stays as it was
    auto bobMaterial = bobs.renderer->GetMaterial();
    // With the full set applied, the metallic factor stands at 1 and the normal map keyword is on.
    EXPECT_EQ(bobMaterial->GetFloat("_Metallic"), 1.0f);
    EXPECT_TRUE(bobMaterial->IsKeywordEnabled("_NORMALMAP"));
    // Exactly one: a second would mean the same map was applied twice for a single revision.
    EXPECT_EQ(std::count(applied.begin(), applied.end(), "user-b Final"), 1);
    EXPECT_EQ(std::count(applied.begin(), applied.end(), "user-a Final"), 0);
}

// Calls the skin system directly, without manager or room, so only the handling of absent maps is
// tested.
TEST(NetworkSkinSystem, ASetWithoutNormalSwitchesTheNormalMapOff) {
    Engine::Testing::TestWorld world;
    auto& skins = world.CreateObject("Skins").AddComponent<NetworkSkinSystem>();
    FakeCar car(world, "u", "U", false);
    // Fetched before the call and read after it, so the checks also require that the skin system
    // changes this material instead of installing another.
    auto material = car.renderer->GetMaterial();
    material->EnableKeyword("_NORMALMAP");
    auto metal = Solid({1, 2, 3, 255});
    // The three textures are passed as Final, Metallic, Normal. The null Normal must clear the
    // keyword set above, or the car would go on drawing with a normal map the new set lacks; the
    // null Final leaves _BaseMap unset.
    skins.ApplyAllTexturesToPlayerComplete(&car, nullptr, metal, nullptr);
    EXPECT_FALSE(material->IsKeywordEnabled("_NORMALMAP"));
    EXPECT_EQ(material->GetTexture("_MetallicGlossMap"), metal);
    EXPECT_EQ(material->GetTexture("_BaseMap"), nullptr);
    // A type outside the three known ones ends in a warning that names it.
    skins.ApplyTextureToPlayer(&car, "Glow", metal);
    EXPECT_TRUE(world.Log().Has(LogType::Warning, "[NetworkSkinSystem] Unknown texture type: Glow"));
}
