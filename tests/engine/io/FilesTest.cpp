/*
 * Checks file access against a real temporary folder: reading and writing, atomic replacement,
 * clean-up of leftovers, listing, and path handling. Failures come back as values with an error
 * text, not as exceptions. A write passes through the stages Create, Write, Sync and Rename, and a
 * process-wide fault hook is asked at these stages whether to fail. Tests use the hook to break a
 * write at a chosen point and then look at the whole folder, since a leftover temporary file
 * matters as much as the content. The fixture clears the hook after each test.
 */
#include "engine/io/Files.h"

#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace Engine;

namespace {

// Every entry of a folder, so a test sees stray temporary files too.
std::vector<std::string> Entries(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) names.push_back(entry.path().filename().string());
    // directory_iterator gives entries in no fixed order, so they are sorted to compare with a
    // literal list. Only the top level is listed.
    std::sort(names.begin(), names.end());
    return names;
}

class FilesTest : public ::testing::Test {
protected:
    // An ASSERT can leave a test while a fault is still set, and without this the writes of later
    // tests would fail too.
    void TearDown() override { Files::SetWriteFault({}); }
    Testing::TempFolder temp;
    std::string Path(std::string_view name) const { return temp.File(name); }
};

} // namespace

TEST_F(FilesTest, TextAndBytesRoundTripExactly) {
    const std::string text = "Сохранение ✅\r\n\0tail";
    ASSERT_TRUE(Files::WriteAllText(Path("a.txt"), std::string_view(text.data(), text.size())));
    auto read = Files::ReadAllText(Path("a.txt"));
    ASSERT_TRUE(read.Ok()) << read.Error;
    EXPECT_EQ(*read, text);

    std::vector<std::uint8_t> bytes(200'000);
    // The cast keeps the low 8 bits, so i = 9 gives 279 - 256 = 23. As 31 is odd, the pattern runs
    // through all 256 byte values before it repeats, including zero and values that are not valid
    // text.
    for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<std::uint8_t>(i * 31);
    ASSERT_TRUE(Files::WriteAllBytes(Path("b.bin"), bytes));
    EXPECT_EQ(*Files::ReadAllBytes(Path("b.bin")), bytes);

    ASSERT_TRUE(Files::WriteAllText(Path("bom.json"), "\xEF\xBB\xBF{}"));
    // Reading as text drops the three-byte UTF-8 mark, leaving 2 of the 5 stored bytes; reading as
    // bytes does not.
    EXPECT_EQ(*Files::ReadAllText(Path("bom.json")), "{}");
    EXPECT_EQ(Files::ReadAllBytes(Path("bom.json"))->size(), 5u) << "bytes are kept as stored";

    ASSERT_TRUE(Files::WriteAllBytes(Path("empty"), {}));
    // An empty file is a successful read of nothing, distinct from the error a missing file gives.
    EXPECT_TRUE(Files::ReadAllBytes(Path("empty"))->empty());
}

TEST_F(FilesTest, MissingFilesAndFoldersAreErrorValues) {
    auto missing = Files::ReadAllText(Path("nope.txt"));
    EXPECT_FALSE(missing.Ok());
    // The error has to name the file, since the caller may have nothing else to log.
    EXPECT_NE(missing.Error.find("nope.txt"), std::string::npos);
    EXPECT_EQ(missing.ValueOr("fallback"), "fallback");

    EXPECT_FALSE(Files::ReadAllBytes(temp.Path()).Ok()) << "a folder is not a file";
    // Writing does not create missing parent folders; the caller has to call CreateDirectory
    // first.
    EXPECT_FALSE(Files::WriteAllText(Path("no-such-folder/a.txt"), "x"));
    EXPECT_FALSE(Files::WriteAllText("", "x"));
    EXPECT_FALSE(Files::Exists(temp.Path()));
    EXPECT_TRUE(Files::DirectoryExists(temp.Path()));
}

TEST_F(FilesTest, OverwriteReplacesWholeFileAndLeavesNoTemporaryFiles) {
    ASSERT_TRUE(Files::WriteAllText(Path("save.json"), "a much longer first version"));
    // The second text is shorter than the first, so overwriting in place without truncation would
    // leave the tail of the old one behind.
    ASSERT_TRUE(Files::WriteAllText(Path("save.json"), "short"));
    EXPECT_EQ(*Files::ReadAllText(Path("save.json")), "short");
    // "persistent" and "streaming" are the folders that TempFolder makes itself; a temporary file
    // would show up as a further entry.
    EXPECT_EQ(Entries(temp.Path()), (std::vector<std::string>{"persistent", "save.json", "streaming"}));
}

TEST_F(FilesTest, InterruptedWriteKeepsTheOldFileAndCleansUp) {
    for (auto stage : {Files::WriteStage::Create, Files::WriteStage::Write, Files::WriteStage::Sync,
                       Files::WriteStage::Rename}) {
        SCOPED_TRACE(static_cast<int>(stage));
        // Rewritten on each pass, so every stage starts from a good old file and does not depend
        // on the pass before it.
        ASSERT_TRUE(Files::WriteAllText(Path("save.json"), "old"));
        // Returning true makes the write fail at that stage. The stage is captured by value, and
        // the other stages go ahead as usual.
        Files::SetWriteFault([stage](Files::WriteStage at, const std::string&) { return at == stage; });
        IoStatus status = Files::WriteAllText(Path("save.json"), "new");
        // Cleared before the checks, because the next pass begins with a write that has to
        // succeed.
        Files::SetWriteFault({});
        EXPECT_FALSE(status);
        EXPECT_NE(status.Error.find("save.json"), std::string::npos);
        EXPECT_EQ(*Files::ReadAllText(Path("save.json")), "old");
        EXPECT_EQ(Entries(temp.Path()), (std::vector<std::string>{"persistent", "save.json", "streaming"}));
    }
}

// A process killed in the middle of an atomic write leaves its temporary file; the next start
// clears such files away, and nothing else.
TEST_F(FilesTest, StaleTemporaryFilesOfGoneProcessesAreRemoved) {
    // A writer killed while its bytes are on the way: it stops inside the write until the kill.
    int ready[2];
    // The child uses the pipe to report that it has reached the chosen stage, so the parent needs
    // no sleep to time the kill.
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t writer = ::fork();
    ASSERT_GE(writer, 0);
    if (writer == 0) {
        // Set in the child only: after fork() the parent has its own copy of the hook and can go
        // on writing normally.
        Files::SetWriteFault([&](Files::WriteStage stage, const std::string&) {
            // At Sync the temporary file exists but the rename has not happened, which is the
            // state a kill in mid-write leaves behind.
            if (stage == Files::WriteStage::Sync) {
                char done = 1;
                (void)!::write(ready[1], &done, 1);
                // pause() returns after a handled signal, so the loop keeps the child here until
                // SIGKILL ends it.
                for (;;) ::pause();
            }
            return false;
        });
        // This call is not expected to return. If it did, _exit ends the child at once, without
        // running the rest of the test or the fixture's clean-up on the parent's folder.
        Files::WriteAllText(Path("gamesave.dat"), "half a save");
        ::_exit(1);
    }
    char done = 0;
    ASSERT_EQ(::read(ready[0], &done, 1), 1);
    ::kill(writer, SIGKILL);
    ::waitpid(writer, nullptr, 0);
    ::close(ready[0]);
    ::close(ready[1]);
    // What the killed writer left: its temporary file and no save.
    const std::vector<std::string> left = Entries(temp.Path());
    // The three entries are the temporary file, "persistent" and "streaming". "gamesave" sorts
    // first, so left[0] is the temporary file.
    ASSERT_EQ(left.size(), 3u);
    const std::string killed = left[0];
    // rfind with position 0 is a prefix test. The name is the target file, ".tmp-", the writer's
    // process id, a dash and a further number, and that id is what later tells a dead writer from
    // a live one.
    ASSERT_EQ(killed.rfind("gamesave.dat.tmp-" + std::to_string(writer) + "-", 0), 0u) << killed;

    const std::string own = std::to_string(::getpid());
    struct Case {
        std::string name;
        bool removed;
    };
    // A file is removed only if its name has the full form and its process is gone. The later rows
    // each miss one part: no marker at all, an id that is not a number, no number after the last
    // dash, text after that number, or no target name before ".tmp-".
    const std::vector<Case> cases = {
        {killed, true},
        {"levelsave.dat.tmp-99999999-3", true},   // no process can have that id
        {"prefs.json.tmp-" + own + "-0", false},  // this process's own write in flight
        {"Stats.json.tmp-1-0", false},             // a process that is still running
        {"gamesave.dat", false},
        {"notes.tmp", false},
        {"gamesave.dat.tmp-12ab-0", false},
        {"gamesave.dat.tmp-99999999-", false},
        {"gamesave.dat.tmp-99999999-0.bak", false},
        {".tmp-99999999-0", false},
    };
    for (const Case& c : cases) {
        // The killed writer's file is already there and keeps its real content; the other cases
        // only need to exist.
        if (c.name != killed) {
            ASSERT_TRUE(Files::WriteAllText(Path(c.name), "x"));
        }
    }
    // The folders under it are the data folder's too; a link to a folder elsewhere is not.
    ASSERT_TRUE(Files::CreateDirectory(Path("backend/storage/objects")));
    // Three folders down, so the clean-up has to descend through the whole tree to find it.
    const std::string nested = "backend/storage/objects/icon.png.tmp-99999999-2";
    ASSERT_TRUE(Files::WriteAllText(Path(nested), "x"));
    // Lies beside the temporary folder, not in it, so TempFolder does not delete it and the test
    // has to do so at the end.
    const std::string elsewhere = Path("../" + Files::GetFileName(temp.Path()) + "-elsewhere");
    ASSERT_TRUE(Files::CreateDirectory(elsewhere));
    const std::string outside = Files::Combine(elsewhere, "gamesave.dat.tmp-99999999-0");
    ASSERT_TRUE(Files::WriteAllText(outside, "x"));
    std::filesystem::create_directory_symlink(elsewhere, Path("linked"));

    const auto removed = Files::RemoveStaleTemporaryFiles(temp.Path());
    // The result holds full paths in sorted order: the nested file plus the cases marked as
    // removed. Sorting the expected list lets one comparison catch both a missing and an extra
    // removal.
    std::vector<std::string> expected = {Path(nested)};
    for (const Case& c : cases) {
        EXPECT_EQ(Files::Exists(Path(c.name)), !c.removed) << c.name;
        if (c.removed) expected.push_back(Path(c.name));
    }
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(removed, expected);
    EXPECT_FALSE(Files::Exists(Path(nested)));
    // The name matches and the process is gone, so the file survives only because the link to its
    // folder is not followed.
    EXPECT_TRUE(Files::Exists(outside));
    EXPECT_TRUE(Files::DeleteDirectory(elsewhere, true));
    EXPECT_TRUE(Files::RemoveStaleTemporaryFiles(Path("no-such-folder")).empty());
}

TEST_F(FilesTest, RenameOntoAFolderFailsWithoutLeftovers) {
    ASSERT_TRUE(Files::CreateDirectory(Path("taken")));
    // A file cannot be renamed over a folder, so this write fails at its last step, with the
    // temporary file already made and needing removal.
    EXPECT_FALSE(Files::WriteAllText(Path("taken"), "x"));
    EXPECT_EQ(Entries(temp.Path()), (std::vector<std::string>{"persistent", "streaming", "taken"}));
}

TEST_F(FilesTest, DeleteMoveAndCopy) {
    EXPECT_TRUE(Files::Delete(Path("never-there"))) << "deleting a missing file succeeds";
    EXPECT_FALSE(Files::Delete(temp.PersistentDataPath())) << "folders are not deleted as files";

    ASSERT_TRUE(Files::WriteAllText(Path("a"), "A"));
    ASSERT_TRUE(Files::WriteAllText(Path("b"), "B"));
    EXPECT_FALSE(Files::Move(Path("a"), Path("b"))) << "no overwrite unless asked";
    EXPECT_EQ(*Files::ReadAllText(Path("b")), "B");
    // The last argument allows overwriting; the refused move above has to leave both files as they
    // were for this one to work.
    EXPECT_TRUE(Files::Move(Path("a"), Path("b"), true));
    EXPECT_FALSE(Files::Exists(Path("a")));
    EXPECT_EQ(*Files::ReadAllText(Path("b")), "A");
    // "a" was moved away above, so the source is now missing.
    EXPECT_FALSE(Files::Move(Path("a"), Path("c")));

    EXPECT_TRUE(Files::Copy(Path("b"), Path("c")));
    EXPECT_FALSE(Files::Copy(Path("b"), Path("c")));
    EXPECT_EQ(*Files::ReadAllText(Path("c")), "A");
    EXPECT_TRUE(Files::Exists(Path("b")));
    EXPECT_FALSE(Files::Copy(Path("missing"), Path("d")));

    EXPECT_TRUE(Files::Delete(Path("c")));
    EXPECT_FALSE(Files::Exists(Path("c")));
}

TEST_F(FilesTest, FoldersAndListingInNameOrder) {
    ASSERT_TRUE(Files::CreateDirectory(Path("x/y/z")));
    EXPECT_TRUE(Files::CreateDirectory(Path("x/y/z"))) << "an existing folder is fine";
    // Created out of order, so the sorted result below cannot come from creation order.
    for (const char* name : {"b.json", "a.json", "c.txt"}) ASSERT_TRUE(Files::WriteAllText(Path(std::string("x/") + name), name));
    // The folder "x/y" is left out here and appears in ListDirectories, which in turn does not
    // descend to "x/y/z".
    EXPECT_EQ(Files::ListFiles(Path("x")), (std::vector<std::string>{Path("x/a.json"), Path("x/b.json"), Path("x/c.txt")}));
    EXPECT_EQ(Files::ListFiles(Path("x"), ".json"), (std::vector<std::string>{Path("x/a.json"), Path("x/b.json")}));
    EXPECT_EQ(Files::ListDirectories(Path("x")), (std::vector<std::string>{Path("x/y")}));
    EXPECT_TRUE(Files::ListFiles(Path("missing")).empty());

    ASSERT_TRUE(Files::WriteAllText(Path("file"), ""));
    // A file of that name is in the way, unlike an existing folder, which counts as success.
    EXPECT_FALSE(Files::CreateDirectory(Path("file")));
    EXPECT_FALSE(Files::DeleteDirectory(Path("x"), false)) << "not empty";
    EXPECT_TRUE(Files::DeleteDirectory(Path("x"), true));
    EXPECT_FALSE(Files::DirectoryExists(Path("x")));
}

TEST(FilesPaths, CombineAndSplit) {
    struct Case {
        const char* first;
        const char* second;
        const char* joined;
    } cases[] = {
        {"data", "gamesave.dat", "data/gamesave.dat"},
        {"data/", "gamesave.dat", "data/gamesave.dat"},
        {"", "gamesave.dat", "gamesave.dat"},
        {"data", "", "data"},
        {"data", "/abs/file", "/abs/file"},
        {"data", "MonetizationCache/last_sync.txt", "data/MonetizationCache/last_sync.txt"},
    };
    // One separator is placed between the parts, none is added beside an empty part, and an
    // absolute second path replaces the first.
    for (const auto& c : cases) EXPECT_EQ(Files::Combine(c.first, c.second), c.joined) << c.first << " + " << c.second;
    EXPECT_EQ(Files::Combine("a", "b", "c.json"), "a/b/c.json");

    EXPECT_EQ(Files::GetFileName("data/Stats.json"), "Stats.json");
    EXPECT_EQ(Files::GetFileNameWithoutExtension("data/TaskProgress.json"), "TaskProgress");
    // Only the last extension is removed, so "archive.tar.gz" becomes "archive.tar".
    EXPECT_EQ(Files::GetFileNameWithoutExtension("data/archive.tar.gz"), "archive.tar");
    EXPECT_EQ(Files::GetExtension("data/Stats.json"), ".json");
    // The dot belongs to the folder name; only the part after the last slash can supply an
    // extension.
    EXPECT_EQ(Files::GetExtension("data.d/noext"), "");
    EXPECT_EQ(Files::GetDirectoryName("data/sub/Stats.json"), "data/sub");
    EXPECT_EQ(Files::GetDirectoryName("Stats.json"), "");
    // The root keeps its slash, since an empty result would mean a bare file name, as in the line
    // above.
    EXPECT_EQ(Files::GetDirectoryName("/Stats.json"), "/");
}
