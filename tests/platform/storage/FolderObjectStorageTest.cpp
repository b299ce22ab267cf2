/*
 * Runs the folder-backed object store against a real temporary directory, with a new folder and
 * store for each test. One test walks an object through put, read, list, overwrite and delete,
 * another covers uploads from a file and clashing keys, and the last feeds a table of names to
 * both ObjectKey and the store. Later steps rely on objects left by earlier ones, so their order
 * matters. Failures are told apart by StatusCode: 0 for an unreadable source file, 400 for a
 * refused name, 409 for a clash.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/io/Files.h"
#include "engine/log/Debug.h"
#include "platform/storage/FolderObjectStorage.h"
#include "platform/storage/ObjectKey.h"
#include "tests/support/TempFolder.h"

namespace Platform {
namespace {

std::vector<std::uint8_t> Bytes(std::string_view text) { return {text.begin(), text.end()}; }

TEST(FolderObjectStorage, PutGetHeadListDelete) {
    Engine::Testing::TempFolder temp;
    FolderObjectStorage store(temp.File("store"));
    ASSERT_TRUE(store.PutObject("skins", "Content/Skins/ab12cd34_Final.png", Bytes("png-1"), "image/png"));
    ASSERT_TRUE(store.PutObject("skins", "Content/Skins/ab12cd34_Normal.png", Bytes("png-22"), "image/png"));
    ASSERT_TRUE(store.PutObject("skins", "Other/readme", Bytes("x"), ""));

    auto got = store.GetObject("skins", "Content/Skins/ab12cd34_Final.png");
    ASSERT_TRUE(got);
    EXPECT_EQ(*got, Bytes("png-1"));

    auto head = store.HeadObject("skins", "Content/Skins/ab12cd34_Normal.png");
    ASSERT_TRUE(head);
    // "png-22" is six bytes and "png-1" five, so mixing up the two objects would show here.
    EXPECT_EQ(head->Size, 6u);
    EXPECT_EQ(head->ContentType, "image/png");
    EXPECT_EQ(head->ETag.size(), 34u);  // quoted MD5
    // This object was put with an empty content type, which reads back as the generic binary type.
    EXPECT_EQ(store.HeadObject("skins", "Other/readme")->ContentType, "application/octet-stream");
    // MD5 of "x", as S3 would tag it.
    EXPECT_EQ(store.HeadObject("skins", "Other/readme")->ETag, "\"9dd4e461268c8034f5c8564e155c67a6\"");

    auto list = store.ListObjects("skins", "Content/Skins/");
    ASSERT_TRUE(list);
    // Three objects are stored, but Other/readme lies outside the prefix. The two left are
    // expected in key order, F before N.
    ASSERT_EQ(list->size(), 2u);
    EXPECT_EQ((*list)[0].Key, "Content/Skins/ab12cd34_Final.png");
    EXPECT_EQ((*list)[1].Key, "Content/Skins/ab12cd34_Normal.png");
    EXPECT_EQ(store.ListObjects("skins", "")->size(), 3u);
    // A bucket that was never written to lists as empty instead of failing.
    EXPECT_TRUE(store.ListObjects("empty-bucket", "")->empty());

    // Overwrite replaces bytes and tag.
    const std::string oldTag = head->ETag;
    ASSERT_TRUE(store.PutObject("skins", "Content/Skins/ab12cd34_Normal.png", Bytes("other"), "image/png"));
    EXPECT_NE(store.HeadObject("skins", "Content/Skins/ab12cd34_Normal.png")->ETag, oldTag);

    ASSERT_TRUE(store.DeleteObject("skins", "Content/Skins/ab12cd34_Final.png"));
    auto gone = store.HeadObject("skins", "Content/Skins/ab12cd34_Final.png");
    EXPECT_FALSE(gone);
    EXPECT_TRUE(gone.IsNotFound());
    EXPECT_TRUE(store.GetObject("skins", "Content/Skins/ab12cd34_Final.png").IsNotFound());
    EXPECT_TRUE(store.DeleteObject("skins", "Content/Skins/ab12cd34_Final.png"));  // already gone: fine
}

TEST(FolderObjectStorage, PutFromFileAndPrefixConflicts) {
    Engine::Testing::TempFolder temp;
    FolderObjectStorage store(temp.File("store"));
    ASSERT_TRUE(Engine::Files::WriteAllText(temp.File("upload.png"), "file-bytes"));
    ASSERT_TRUE(store.PutObjectFromFile("skins", "a/b.png", temp.File("upload.png"), "image/png"));
    EXPECT_EQ(*store.GetObject("skins", "a/b.png"), Bytes("file-bytes"));
    auto missing = store.PutObjectFromFile("skins", "a/c.png", temp.File("nothing.png"), "image/png");
    EXPECT_FALSE(missing);
    // Status 0 tells a local failure, here a source file that does not exist, from a refusal with
    // an HTTP-style code.
    EXPECT_EQ(missing.StatusCode, 0);

    // "a" is a prefix of an object, so it cannot be one itself until that object goes.
    EXPECT_EQ(store.PutObject("skins", "a", Bytes("x"), "").StatusCode, 409);
    ASSERT_TRUE(store.DeleteObject("skins", "a/b.png"));
    EXPECT_TRUE(store.PutObject("skins", "a", Bytes("x"), ""));
}

TEST(FolderObjectStorage, KeysThatCouldEscapeTheFolderAreRefused) {
    struct Case {
        const char* key;
        bool valid;
    };
    // Dots are refused only as a whole path segment: ".." and "a/./b" fail, while "..." and "a..b"
    // are ordinary names.
    const Case cases[] = {
        {"Content/Skins/x.png", true}, {"ключ/🚗.png", true},  {"", false},           {"../outside", false},
        {"a/../../outside", false},    {"/etc/passwd", false},  {"a//b", false},       {"a/./b", false},
        {"a\\..\\b", false},           {"dir/", false},         {"..", false},         {"a\nb", false},
        {"...", true},                 {"a..b", true},
    };
    Engine::Testing::TempFolder temp;
    Engine::CapturingLogSink log;
    // The root lies two levels down, so its parent and grandparent are still inside the temp
    // folder and can be searched for stray files after the loop.
    FolderObjectStorage store(temp.File("store/inner"));
    for (const Case& c : cases) {
        // Validate returns an empty string for a good key, so empty() must equal the expected
        // verdict.
        EXPECT_EQ(ObjectKey::Validate(c.key).empty(), c.valid) << c.key;
        const auto put = store.PutObject("skins", c.key, Bytes("x"), "");
        EXPECT_EQ(static_cast<bool>(put), c.valid) << c.key;
        // Reads and deletes have to refuse the same keys as writes, with 400 and not with a
        // not-found.
        if (!c.valid) {
            EXPECT_EQ(put.StatusCode, 400) << c.key;
            EXPECT_EQ(store.GetObject("skins", c.key).StatusCode, 400) << c.key;
            EXPECT_EQ(store.DeleteObject("skins", c.key).StatusCode, 400) << c.key;
        }
    }
    EXPECT_FALSE(std::filesystem::exists(temp.File("store/outside")));
    EXPECT_FALSE(std::filesystem::exists(temp.File("outside")));
    EXPECT_TRUE(log.Contains(Engine::LogType::Warning, "[ObjectStorage] PutObject refused: "));

    // The key "k" is valid, so a 400 here can come only from the bucket name.
    for (const char* bucket : {"ab", "Upper", "../x", "-dash", "a..b"})
        EXPECT_EQ(store.PutObject(bucket, "k", Bytes("x"), "").StatusCode, 400) << bucket;
    EXPECT_TRUE(ObjectKey::ValidateBucket("vantor-skins.1").empty());
}

} // namespace
} // namespace Platform
