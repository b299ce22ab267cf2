// Interop with the .NET runtime the game's saves were written by, through Mono: C++ writes and
// BinaryFormatter reads, BinaryFormatter writes and C++ reads, and both write the same bytes.
// The C# side lives in interop/ (see MonoInterop.h for how to add a case); when mcs or mono is
// missing these tests are skipped.
#include "tests/engine/nrbf/FakeRecord.h"
#include "tests/engine/nrbf/MonoInterop.h"

#include "engine/nrbf/GraphBuilder.h"
#include "engine/nrbf/Reader.h"
#include "engine/nrbf/Writer.h"

#include <gtest/gtest.h>

using namespace Engine::Nrbf;
using NrbfTest::FakeRecord;

namespace {

// Turns the null result of MonoInterop::Get into an exception, so that tests can work with a
// reference. The "SKIP " prefix separates a machine without the tools, where tests are skipped,
// from a failed C# build, where they must fail.
const NrbfTest::MonoInterop& Mono() {
    std::string whyNot;
    const NrbfTest::MonoInterop* mono = NrbfTest::MonoInterop::Get(whyNot);
    if (!mono) {
        // Matches the start of the message set in MonoInterop::Build; if that wording changes
        // without this one, a machine without Mono fails the tests instead of skipping them.
        if (whyNot.rfind("mcs or mono is not installed", 0) == 0) throw std::runtime_error("SKIP " + whyNot);
        throw std::runtime_error(whyNot);
    }
    return *mono;
}

// Has to be a macro: GTEST_SKIP and FAIL return from the function they stand in, which must be the
// test body itself. The + 5 drops the five characters of "SKIP " from the reported reason.
#define REQUIRE_MONO(var)                                                                              \
    const NrbfTest::MonoInterop* var = nullptr;                                                        \
    try {                                                                                              \
        var = &Mono();                                                                                 \
    } catch (const std::runtime_error& e) {                                                            \
        if (std::string(e.what()).rfind("SKIP ", 0) == 0) GTEST_SKIP() << e.what() + 5;                \
        FAIL() << e.what();                                                                            \
    }

// Compared as a whole string, so indentation, entry order and the final newline all count. Enum
// values appear as name and number, and the empty dictionary under key 8 still prints its two
// bracket lines.
const char* const FullDump = R"(Client.FakeRecord {
  Count = -7
  Big = 1099511627776
  Flag = true
  Name = "Вантор ✅"
  Missing = null
  Inner = Client.FakeInner {
    A = 3
    B = "inner"
  }
  Numbers = List [
    1
    2
    3
    4
    5
  ]
  Items = List [
    Client.FakeInner {
      A = 10
      B = "ten"
    }
    Client.FakeInner {
      A = 11
      B = null
    }
  ]
  Labels = Dictionary [
    2 => "two"
    5 => "five"
  ]
  Nested = Dictionary [
    7 => Dictionary [
      Blue (2) => "0,0,1"
      Far (40) => "Gloss"
    ]
    8 => Dictionary [
    ]
  ]
  Ids = HashSet [
    10
    20
    30
  ]
  Kind = Blue (2)
  Score = 2.5
  <Level>k__BackingField = 12
}
)";
// The dump of a default record: unset strings are null, but the collections are present and empty
// rather than null.
const char* const EmptyDump = R"(Client.FakeRecord {
  Count = 0
  Big = 0
  Flag = false
  Name = null
  Missing = null
  Inner = Client.FakeInner {
    A = 0
    B = null
  }
  Numbers = List [
  ]
  Items = List [
  ]
  Labels = Dictionary [
  ]
  Nested = Dictionary [
  ]
  Ids = HashSet [
  ]
  Kind = None (0)
  Score = 0
  <Level>k__BackingField = 0
}
)";

// The name selects the C# case that MonoInterop::Write runs, so it must match an NrbfCase there,
// and that case must build the same values as the record.
struct Case {
    const char* name;
    FakeRecord record;
    const char* dump;
};

std::vector<Case> Cases() { return {{"fake", NrbfTest::FullFake(), FullDump}, {"fake-empty", FakeRecord{}, EmptyDump}}; }

} // namespace

TEST(NrbfInterop, DotNetReadsWhatWeWrite) {
    REQUIRE_MONO(mono);
    for (const Case& c : Cases()) {
        SCOPED_TRACE(c.name);
        std::string error;
        auto dump = mono->Dump(Serialize(c.record), error);
        // Must stop here on failure because the result is dereferenced next; error then holds the
        // command and its output.
        ASSERT_TRUE(dump) << error;
        EXPECT_EQ(*dump, c.dump);
    }
}

TEST(NrbfInterop, WeReadWhatDotNetWrites) {
    REQUIRE_MONO(mono);
    for (const Case& c : Cases()) {
        SCOPED_TRACE(c.name);
        std::string error;
        auto bytes = mono->Write(c.name, error);
        ASSERT_TRUE(bytes) << error;
        EXPECT_EQ(Deserialize<FakeRecord>(*bytes), c.record);
    }
}

// Stricter than the two tests above: streams can be readable on both sides and still differ in
// object order, reused metadata or spare list capacity.
TEST(NrbfInterop, SameBytesAsDotNet) {
    REQUIRE_MONO(mono);
    for (const Case& c : Cases()) {
        SCOPED_TRACE(c.name);
        std::string error;
        auto bytes = mono->Write(c.name, error);
        ASSERT_TRUE(bytes) << error;
        EXPECT_EQ(Serialize(c.record), *bytes);
    }
}

TEST(NrbfInterop, EveryPrimitiveKindAndSimpleArrays) {
    REQUIRE_MONO(mono);
    std::string error;
    auto bytes = mono->Write("primitives", error);
    ASSERT_TRUE(bytes) << error;
    // Reads the bare object graph without NrbfTraits, so no C++ struct is needed for this class.
    const Document doc = Reader::Read(*bytes);
    const ObjectIndex root = doc.Root();
    EXPECT_EQ(doc.ClassOf(root).Name, "Client.FakePrimitives");
    EXPECT_EQ(doc.ClassOf(root).Library, GameLibraryName);
    // The name must exist in the class, because FindMember returns null for an unknown one and the
    // result is dereferenced at once.
    auto prim = [&](const char* name) { return doc.FindMember(root, name)->AsPrimitive(); };
    EXPECT_EQ(prim("U8"), Primitive::FromByte(200));
    EXPECT_EQ(prim("I8"), Primitive::FromSByte(-5));
    EXPECT_EQ(prim("Letter"), Primitive::FromChar(U'\u0416'));
    EXPECT_EQ(prim("I16"), Primitive::FromInt16(-300));
    EXPECT_EQ(prim("U16"), Primitive::FromUInt16(60000));
    EXPECT_EQ(prim("U32"), Primitive::FromUInt32(4000000000u));
    // Larger than the greatest signed 64-bit value, so reading it as signed would show up, as it
    // would for the 32-bit 4000000000 above.
    EXPECT_EQ(prim("U64"), Primitive::FromUInt64(18000000000000000000ull));
    EXPECT_EQ(prim("F32"), Primitive::FromSingle(0.1f));
    EXPECT_EQ(prim("F64"), Primitive::FromDouble(-1.0 / 3.0));
    EXPECT_EQ(prim("Money"), Primitive::FromDecimal("12.345"));
    // A tick is 100 ns, so this is 90 seconds.
    EXPECT_EQ(prim("Span"), Primitive::FromTimeSpanTicks(900000000));
    // Ticks of 2024-05-06 07:08:09 with the UTC kind in the top bits.
    EXPECT_EQ(prim("When"), Primitive::FromDateTimeRaw(638505760890000000ull | (1ull << 62)));
    const Object& words = doc.At(doc.FindMember(root, "Words")->AsObject());
    ASSERT_EQ(words.Values.size(), 4u);
    // Two nulls in a row must come back as two separate slots, or the last word would move to a
    // lower index.
    EXPECT_TRUE(words.Values[1].IsNull() && words.Values[2].IsNull());
    // Strings are objects of their own in the graph: the array slot holds a reference, and the
    // text sits in the object it leads to.
    EXPECT_EQ(doc.At(words.Values[3].AsObject()).Text, "b");
    // Re-writing the parsed graph gives the runtime's bytes back, and the runtime reads ours.
    const auto again = Writer::Write(doc);
    EXPECT_EQ(again, *bytes);
    auto dump = mono->Dump(again, error);
    ASSERT_TRUE(dump) << error;
    EXPECT_NE(dump->find("Letter = U+0416"), std::string::npos);
}

// The formatter remembers the first layout per type only: a filled Dictionary after an empty one
// gets full metadata each time, an empty one refers back; for HashSets the other way round.
TEST(NrbfInterop, MetadataReuseFollowsTheFirstLayoutOfEachType) {
    REQUIRE_MONO(mono);
    std::string error;
    auto theirs = mono->Write("metadata-layouts", error);
    ASSERT_TRUE(theirs) << error;

    Document doc;
    GraphBuilder b(doc);
    // Each call adds a new dictionary to the document, with keys 0 to count - 1 and the same
    // numbers as text: labels(2) gives 0 => "0" and 1 => "1".
    auto labels = [&](int count) {
        std::vector<std::pair<Value, Value>> entries;
        for (int i = 0; i < count; ++i)
            entries.emplace_back(Value::Of(Primitive::FromInt32(i)), b.String(std::to_string(i)));
        return b.Dictionary(TypeRef::Of(PrimitiveType::Int32), TypeRef::String(), std::move(entries));
    };
    auto ids = [&](int count) {
        std::vector<Value> items;
        for (int i = 0; i < count; ++i) items.push_back(Value::Of(Primitive::FromInt32(i)));
        return b.HashSet(TypeRef::Of(PrimitiveType::Int32), std::move(items));
    };
    // The braces evaluate left to right, so the objects are created in the order listed, which
    // must match the C# case. The first dictionary is empty, so the fourth refers back to it while
    // the filled ones carry full metadata. The first set is filled, so the third refers back and
    // both empty ones are written in full.
    std::vector<Value> all{labels(0), labels(1), labels(2), labels(0), labels(3), labels(1),
                           ids(1),    ids(0),    ids(1),    ids(0)};
    doc.SetRoot(doc.AddArray(ArrayKind::Object, MemberType::Object(), std::move(all)));
    EXPECT_EQ(Writer::Write(doc), *theirs);
    // The same holds for a graph read from the runtime's stream, where every full record is kept.
    EXPECT_EQ(Writer::Write(Reader::Read(*theirs)), *theirs);
}
