// The save records against the .NET runtime (through Mono): what the game's build wrote reads
// back equal, and what we write is byte for byte what it writes. Skipped without mcs and mono.
#include "core/save/SaveRecordsNrbf.h"
#include "tests/core/save/SampleSave.h"
#include "tests/engine/nrbf/MonoInterop.h"

#include <gtest/gtest.h>

namespace {

// Declares whyNot and the named pointer in the test itself, so it can be used once per scope.
// Skipping and failing both return from the test, so the pointer isn't null afterwards. The search
// from position 0 is a prefix test: only missing tools skip, and any other reason fails.
#define REQUIRE_MONO(var)                                                                          \
    std::string whyNot;                                                                            \
    const NrbfTest::MonoInterop* var = NrbfTest::MonoInterop::Get(whyNot);                         \
    if (!var) {                                                                                    \
        if (whyNot.rfind("mcs or mono is not installed", 0) == 0) GTEST_SKIP() << whyNot;          \
        FAIL() << whyNot;                                                                          \
    }

// Checks both directions: the .NET bytes must read back equal to the record, and our bytes must
// produce the same dump in .NET as its own do. Comparing dumps shows which content differs, where
// raw bytes would only show that something does.
template <typename T>
void CheckAgainstDotNet(const NrbfTest::MonoInterop& mono, const std::string& caseName, const T& record) {
    std::string error;
    auto theirs = mono.Write(caseName, error);
    ASSERT_TRUE(theirs) << error;
    EXPECT_EQ(Engine::Nrbf::Deserialize<T>(*theirs), record);

    const std::vector<std::uint8_t> ours = Engine::Nrbf::Serialize(record);
    auto ourDump = mono.Dump(ours, error);
    ASSERT_TRUE(ourDump) << error;
    auto theirDump = mono.Dump(*theirs, error);
    ASSERT_TRUE(theirDump) << error;
    EXPECT_EQ(*ourDump, *theirDump);
}

} // namespace

TEST(SaveRecordsInterop, SaveRecordMatchesTheDotNetGraph) {
    REQUIRE_MONO(mono);
    CheckAgainstDotNet(*mono, "save-records", SaveTest::SampleSave());
}

TEST(SaveRecordsInterop, LevelSaveMatchesTheDotNetGraph) {
    REQUIRE_MONO(mono);
    CheckAgainstDotNet(*mono, "level-save", SaveTest::SampleLevels());
    std::string error;
    EXPECT_EQ(Engine::Nrbf::Serialize(SaveTest::SampleLevels()), *mono->Write("level-save", error));
}

// Stricter than equal content: the order and layout of what is written must match too.
TEST(SaveRecordsInterop, SaveRecordHasTheSameBytesAsDotNet) {
    REQUIRE_MONO(mono);
    std::string error;
    auto theirs = mono->Write("save-records", error);
    ASSERT_TRUE(theirs) << error;
    EXPECT_EQ(Engine::Nrbf::Serialize(SaveTest::SampleSave()), *theirs);
}
