// The reader against damaged and hostile streams, and the writer's record forms read back.
#include "tests/engine/nrbf/FakeRecord.h"

#include "engine/nrbf/Reader.h"
#include "engine/nrbf/RecordType.h"
#include "engine/nrbf/TextDump.h"
#include "engine/nrbf/Writer.h"

#include <gtest/gtest.h>

using namespace Engine::Nrbf;

namespace {

// Little helper to spell out streams record by record.
struct Bytes {
    // The raw stream so far. Tests also edit it directly, for instance to drop the end record
    // again.
    std::vector<std::uint8_t> b;
    // Returning *this lets calls chain even from a temporary Bytes{}; the chain yields an lvalue,
    // so initialising a Bytes from it copies the bytes before the temporary goes.
    Bytes& U8(std::uint8_t v) { b.push_back(v); return *this; }
    Bytes& Rec(RecordType t) { return U8(static_cast<std::uint8_t>(t)); }
    // Low byte first, as the format stores integers: -7 becomes F9 FF FF FF. The cast to unsigned
    // comes before the shift so that negative values move plain bits.
    Bytes& I32(std::int32_t v) {
        for (int i = 0; i < 4; ++i) b.push_back(static_cast<std::uint8_t>(static_cast<std::uint32_t>(v) >> (8 * i)));
        return *this;
    }
    // Writes the length as a single byte. The format continues a length into the next byte when
    // the high bit is set, so s must stay below 128 bytes.
    Bytes& Str(const std::string& s) {
        U8(static_cast<std::uint8_t>(s.size()));
        b.insert(b.end(), s.begin(), s.end());
        return *this;
    }
    // Emits the record byte, then root id, header id, major version 1 and minor version 0. The
    // root id must match an object defined later, or reading fails.
    Bytes& Header(std::int32_t root = 1) { return Rec(RecordType::SerializedStreamHeader).I32(root).I32(-1).I32(1).I32(0); }
    Bytes& End() { return Rec(RecordType::MessageEnd); }
    // A system class "C" with one Object-typed member "m" whose value record follows.
    Bytes& ObjClass(std::int32_t id) {
        // The member is left open, so the next record written becomes its value. Calling this
        // repeatedly therefore nests each object inside the one before.
        return Rec(RecordType::SystemClassWithMembersAndTypes).I32(id).Str("C").I32(1).Str("m").U8(2);
    }
};

// Returns the message of the NrbfException, and catches nothing else, so a different exception
// escapes into the test and fails it.
std::string ReadError(const std::vector<std::uint8_t>& bytes, const ReadLimits& limits = {}) {
    try {
        Reader::Read(bytes, limits);
    } catch (const NrbfException& e) {
        return e.what();
    }
    // Contains none of the expected fragments, so a stream that is wrongly accepted shows up as a
    // mismatch with a readable text.
    return "<no error>";
}

} // namespace

TEST(NrbfReader, MalformedStreamsGiveClearErrors) {
    // The error field is a fragment looked up inside the message, not the whole message.
    struct Row {
        const char* what;
        Bytes stream;
        const char* error;
    };
    Bytes deep;
    deep.Header();
    // A hundred open objects, each the member value of the last, go past the limit of 64. Ids run
    // from 1 to 100, so the header's default root is the outermost one.
    for (int i = 0; i < 100; ++i) deep.ObjClass(i + 1);
    deep.Rec(RecordType::ObjectNull).End();

    // Several rows claim far more than they carry. A primitive array or a member list can be
    // checked against the bytes left, but a run of a billion nulls takes just five bytes, so that
    // row expects a separate cap on the number of values.
    const std::vector<Row> rows = {
        {"empty input", Bytes{}, "the stream ends too early"},
        {"no header", Bytes{}.Rec(RecordType::ObjectNull), "does not start with a header"},
        {"version 2.0", Bytes{}.Rec(RecordType::SerializedStreamHeader).I32(1).I32(-1).I32(2).I32(0), "unsupported stream version 2.0"},
        {"unknown record", Bytes{}.Header().U8(0x30), "unknown or unsupported record type 48"},
        {"no MessageEnd", Bytes{}.Header().Rec(RecordType::BinaryObjectString).I32(1).Str("x"), "the stream ends too early"},
        {"root never defined", Bytes{}.Header(5).Rec(RecordType::BinaryObjectString).I32(1).Str("x").End(), "root object id 5"},
        {"huge primitive array",
         Bytes{}.Header().Rec(RecordType::ArraySinglePrimitive).I32(1).I32(0x7FFFFFFF).U8(8).I32(0).End(),
         "array length 2147483647 exceeds what the stream can hold"},
        {"negative array length", Bytes{}.Header().Rec(RecordType::ArraySingleObject).I32(1).I32(-1).End(), "negative array length -1"},
        {"a billion nulls",
         Bytes{}.Header().Rec(RecordType::ArraySingleObject).I32(1).I32(1000000000).Rec(RecordType::ObjectNullMultiple)
             .I32(1000000000).End(),
         "more than 1048576 values"},
        {"null run overruns",
         Bytes{}.Header().Rec(RecordType::ArraySingleObject).I32(1).I32(2).Rec(RecordType::ObjectNullMultiple256).U8(3).End(),
         "a run of nulls overruns its array"},
        {"null run as a member", Bytes{}.Header().ObjClass(1).Rec(RecordType::ObjectNullMultiple256).U8(2).End(),
         "only allowed inside an array"},
        {"dangling reference", Bytes{}.Header().ObjClass(1).Rec(RecordType::MemberReference).I32(9).End(),
         "reference to object id 9 that is never defined"},
        {"unknown metadata", Bytes{}.Header().Rec(RecordType::ClassWithId).I32(1).I32(7).End(), "class metadata id 7 is not defined"},
        {"duplicate id",
         Bytes{}.Header().ObjClass(1).Rec(RecordType::BinaryObjectString).I32(1).Str("x").End(), "object id 1 defined twice"},
        {"undefined library",
         Bytes{}.Header().Rec(RecordType::ClassWithMembersAndTypes).I32(1).Str("C").I32(0).I32(4).End(),
         "undefined library id 4"},
        {"member count beyond the stream",
         Bytes{}.Header().Rec(RecordType::SystemClassWithMembersAndTypes).I32(1).Str("C").I32(1 << 30).End(),
         "member count 1073741824 exceeds"},
        {"overlong string length", Bytes{}.Header().Rec(RecordType::BinaryObjectString).I32(1).U8(0xFF).U8(0xFF).U8(0xFF).U8(0xFF).U8(0xFF).U8(1),
         "string length out of range"},
        {"string longer than the stream", Bytes{}.Header().Rec(RecordType::BinaryObjectString).I32(1).U8(100).U8('a'),
         "the stream ends too early"},
        {"bad primitive type", Bytes{}.Header().ObjClass(1).Rec(RecordType::MemberPrimitiveTyped).U8(18).End(),
         "invalid primitive type 18"},
        {"multi-dimensional array", Bytes{}.Header().Rec(RecordType::BinaryArray).I32(1).U8(2).I32(2).End(),
         "unsupported array shape 2 of rank 2"},
        {"nesting bomb", deep, "records nested deeper than 64"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        // The second read runs just when the check fails, to print the message that actually came.
        EXPECT_NE(ReadError(row.stream.b).find(row.error), std::string::npos) << ReadError(row.stream.b);
    }
}

TEST(NrbfReader, EveryTruncationAndByteFlipOfARealStreamFailsCleanly) {
    const std::vector<std::uint8_t> good = Serialize(NrbfTest::FullFake());
    // Starts at 0, the empty input, and stops one short of the full length, since the whole stream
    // is valid and must not throw.
    for (std::size_t n = 0; n < good.size(); ++n) {
        const std::vector<std::uint8_t> cut(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(n));
        ASSERT_THROW(Reader::Read(cut), NrbfException) << "prefix of " << n << " bytes";
    }
    // A flipped byte either still parses or raises NrbfException (anything else fails the test).
    for (std::size_t i = 0; i < good.size(); ++i) {
        // A fresh copy each round keeps the damage to one byte at a time.
        std::vector<std::uint8_t> bad = good;
        // XOR with a nonzero constant changes the byte whatever its value was, so no round tests
        // the undamaged stream.
        bad[i] ^= 0x5A;
        try {
            // Damage that still parses may leave odd contents behind, so the document also goes
            // through the text dump and the typed mapping, which must cope or raise the same
            // exception.
            const Document d = Reader::Read(bad);
            (void)TextDump::Write(d);
            (void)Deserialize<NrbfTest::FakeRecord>(bad);
        } catch (const NrbfException&) {
        }
    }
}

TEST(NrbfReader, ForwardReferencesAndSharedObjectsResolve) {
    // The root refers to object 2 before it appears; two members share one string.
    Bytes s;
    // Names come first, then one type byte per member, then the values in member order: "a" is a
    // reference to 2, "b" defines string 3 in place, "c" refers back to 3. Array 2 follows as a
    // record of its own after the root is complete.
    s.Header()
        .Rec(RecordType::SystemClassWithMembersAndTypes).I32(1).Str("C").I32(3).Str("a").Str("b").Str("c").U8(2).U8(1).U8(1)
        .Rec(RecordType::MemberReference).I32(2)
        .Rec(RecordType::BinaryObjectString).I32(3).Str("shared")
        .Rec(RecordType::MemberReference).I32(3)
        .Rec(RecordType::ArraySinglePrimitive).I32(2).I32(2).U8(8).I32(7).I32(-7)
        .End();
    const Document doc = Reader::Read(s.b);
    const ObjectIndex root = doc.Root();
    const Object& array = doc.At(doc.FindMember(root, "a")->AsObject());
    // Stops the test here if the array is short, because the next check indexes element 1.
    ASSERT_EQ(array.Values.size(), 2u);
    EXPECT_EQ(array.Values[1].AsPrimitive(), Primitive::FromInt32(-7));
    // Compares object indices, not text, so two equal but separate strings would fail.
    EXPECT_EQ(doc.FindMember(root, "b")->AsObject(), doc.FindMember(root, "c")->AsObject());
    // Written again, the shared string stays one object referenced twice.
    EXPECT_EQ(Reader::Read(Writer::Write(doc)).ObjectCount(), doc.ObjectCount());
}

// Ids need not be small: far beyond the stream's length, negative, or both, they resolve the same,
// and one defined twice is still refused.
TEST(NrbfReader, IdsOfAnySizeResolveAndDuplicatesAreRefused) {
    // Root id 7 is kept out of this list, so it never clashes with the id under test.
    for (const std::int32_t id : {2, 1000000, 2147483647, -5, -2147483647}) {
        SCOPED_TRACE(id);
        Bytes s;
        // The reference precedes the definition, so the id cannot be resolved at the moment it is
        // read.
        s.Header(7).ObjClass(7).Rec(RecordType::MemberReference).I32(id)
            .Rec(RecordType::BinaryObjectString).I32(id).Str("far").End();
        const Document doc = Reader::Read(s.b);
        const Object& text = doc.At(doc.FindMember(doc.Root(), "m")->AsObject());
        EXPECT_EQ(text.Text, "far");
        Bytes twice;
        twice.Header(7).ObjClass(7).Rec(RecordType::BinaryObjectString).I32(id).Str("a").End();
        // Removes the one-byte MessageEnd so that a second definition of the same id can follow
        // the first.
        twice.b.pop_back();
        twice.Rec(RecordType::BinaryObjectString).I32(id).Str("b").End();
        EXPECT_NE(ReadError(twice.b).find("defined twice"), std::string::npos) << ReadError(twice.b);
    }
}

TEST(NrbfWriter, PrimitivesAndNullRunsSurviveARoundTrip) {
    // Mostly values at the edge of their type, where a wrong width or sign would show, plus a
    // character beyond 16 bits.
    const std::vector<Primitive> all = {
        Primitive::FromBoolean(true), Primitive::FromByte(255), Primitive::FromSByte(-128), Primitive::FromChar(U'\U0001F600'),
        Primitive::FromInt16(-2), Primitive::FromUInt16(65535), Primitive::FromInt32(INT32_MIN), Primitive::FromUInt32(UINT32_MAX),
        Primitive::FromInt64(INT64_MIN), Primitive::FromUInt64(UINT64_MAX), Primitive::FromSingle(-0.0f),
        Primitive::FromDouble(1e300), Primitive::FromTimeSpanTicks(-1), Primitive::FromDateTimeRaw(1ull << 63),
        Primitive::FromDecimal("-79228162514264337593543950335"),
    };
    Document doc;
    std::vector<Value> elements;
    for (const Primitive& p : all) elements.push_back(Value::Of(p));
    // Runs of 1, 3 and 300 nulls take the three null forms.
    elements.push_back(Value::Null());
    // The strings keep the null runs apart; without them the 1 and the 3 would merge into a run of
    // 4.
    elements.push_back(Value::Ref(doc.AddString("x")));
    for (int i = 0; i < 3; ++i) elements.push_back(Value::Null());
    elements.push_back(Value::Ref(doc.AddString("y")));
    // 300 does not fit the one-byte count of the shorter multiple-null record, so the form with a
    // 32-bit count is needed.
    for (int i = 0; i < 300; ++i) elements.push_back(Value::Null());
    doc.SetRoot(doc.AddArray(ArrayKind::Object, MemberType::Object(), elements));

    const auto bytes = Writer::Write(doc);
    const Document back = Reader::Read(bytes);
    const Object& array = back.At(back.Root());
    ASSERT_EQ(array.Values.size(), elements.size());
    for (std::size_t i = 0; i < all.size(); ++i) EXPECT_EQ(array.Values[i].AsPrimitive(), all[i]) << i;
    EXPECT_TRUE(array.Values[all.size()].IsNull());
    // With 15 primitives, index 15 is the single null, 16 is "x", 17 to 19 are nulls and 20, which
    // is 15 + 5, is "y".
    EXPECT_EQ(back.At(array.Values[all.size() + 5].AsObject()).Text, "y");
    EXPECT_TRUE(array.Values.back().IsNull());
    // Writing what was read must give identical bytes, so the choice of null forms and ids has to
    // be repeatable.
    EXPECT_EQ(Writer::Write(back), bytes);
}

TEST(NrbfWriter, RefusesValuesThatDoNotFitTheirMembers) {
    Document doc;
    ClassInfo info;
    info.Name = "C";
    info.MemberNames = {"n"};
    info.MemberTypes = {MemberType::Of(PrimitiveType::Int32)};
    // The number 1 would fit an Int32, yet the value's type is Int64, and the type is what counts.
    // Building the instance must not throw; the refusal comes when it is written.
    doc.SetRoot(doc.AddInstance(doc.InternClass(info), {Value::Of(Primitive::FromInt64(1))}));
    EXPECT_THROW(Writer::Write(doc), Engine::ArgumentException);
    // An empty document has no root to write.
    EXPECT_THROW(Writer::Write(Document{}), Engine::InvalidOperationException);
}
