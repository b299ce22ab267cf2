// Writes the seed corpus of the NRBF fuzz target: valid streams of every record form.
//   nrbf_seed_writer <folder>
#include "engine/nrbf/Codec.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

enum class SeedKind : std::int32_t { A = 0, B = 1 };

// The traits below give this type the class name that the fuzz target gives its FuzzItem, so the
// seeds carry a name the target's mapping knows. The same holds for SeedRecord and SeedKind.
struct SeedItem {
    std::int32_t A = 0;
    std::optional<std::string> B;
};

struct SeedRecord {
    std::int32_t Count = 0;
    std::optional<std::string> Name;
    std::vector<std::int32_t> Numbers;
    std::vector<SeedItem> Items;
    std::vector<std::string> Words;
    std::map<std::int32_t, std::map<SeedKind, std::string>> Nested;
    std::map<std::string, std::int32_t> ByName;
    std::set<std::int32_t> Ids;
    SeedKind Kind = SeedKind::A;
    double Ratio = 0;
};

// The folder must exist already; main creates it first. Binary mode keeps bytes equal to a newline
// from being translated, and a file of the same name is replaced.
void Save(const std::filesystem::path& dir, const std::string& name, const std::vector<std::uint8_t>& bytes) {
    std::ofstream(dir / name, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

} // namespace

template <> struct Engine::Nrbf::NrbfTraits<SeedKind> {
    static TypeRef Type() { return TypeRef::Enum("Client.FakeKind", std::string(GameLibraryName)); }
};
template <> struct Engine::Nrbf::NrbfTraits<SeedItem> {
    static TypeRef Type() { return TypeRef::Class("Client.FakeInner", std::string(GameLibraryName)); }
    static void Write(ClassWriter& w, const SeedItem& v) { w.Member("A", v.A).Member("B", v.B); }
    // This program only serializes, so the reading half is empty; reading through it would leave
    // the item untouched.
    static void Read(const ClassReader&, SeedItem&) {}
};
template <> struct Engine::Nrbf::NrbfTraits<SeedRecord> {
    static TypeRef Type() { return TypeRef::Class("Client.FakeRecord", std::string(GameLibraryName)); }
    // The strings are the names stored in the stream, and the fuzz target looks members up by
    // name, so a renamed member here no longer fills its counterpart there.
    static void Write(ClassWriter& w, const SeedRecord& v) {
        w.Member("Count", v.Count).Member("Name", v.Name).Member("Numbers", v.Numbers).Member("Items", v.Items)
            .Member("Words", v.Words).Member("Nested", v.Nested).Member("ByName", v.ByName).Member("Ids", v.Ids)
            .Member("Kind", v.Kind).Member("Ratio", v.Ratio);
    }
    static void Read(const ClassReader&, SeedRecord&) {}
};

int main(int argc, char** argv) {
    using namespace Engine::Nrbf;
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <folder>\n", argv[0]);
        return 2;
    }
    const std::filesystem::path dir = argv[1];
    std::filesystem::create_directories(dir);

    // The default record gives the empty form of each member: no items in the containers, an
    // absent Name and zero numbers.
    Save(dir, "empty-record.bin", Serialize(SeedRecord{}));
    SeedRecord full;
    full.Count = 3;
    // Letters outside ASCII make the byte length differ from the letter count: 6 letters take 12
    // bytes in UTF-8.
    full.Name = "Вантор";
    full.Numbers = {1, 2, 3, 4, 5};
    // The middle item has no text, so a null member stands between two filled ones.
    full.Items = {{1, "one"}, {2, std::nullopt}, {3, "three"}};
    full.Words = {"a", "b"};
    // Key 1 leads to an inner map with one entry, key 2 to an empty one.
    full.Nested = {{1, {{SeedKind::B, "x"}}}, {2, {}}};
    full.ByName = {{"k", 1}};
    full.Ids = {4, 5, 6, 7};
    full.Kind = SeedKind::B;
    full.Ratio = 0.5;
    Save(dir, "full-record.bin", Serialize(full));

    // Every primitive in an object array, and runs of nulls of each form.
    Document doc;
    std::vector<Value> values = {
        Value::Of(Primitive::FromBoolean(true)), Value::Of(Primitive::FromByte(1)), Value::Of(Primitive::FromChar(U'Ж')),
        Value::Of(Primitive::FromDecimal("1.5")), Value::Of(Primitive::FromDouble(2)), Value::Of(Primitive::FromInt16(3)),
        Value::Of(Primitive::FromInt64(4)), Value::Of(Primitive::FromSByte(-5)), Value::Of(Primitive::FromSingle(6)),
        Value::Of(Primitive::FromTimeSpanTicks(7)), Value::Of(Primitive::FromDateTimeRaw(8)), Value::Of(Primitive::FromUInt16(9)),
        Value::Of(Primitive::FromUInt32(10)), Value::Of(Primitive::FromUInt64(11)), Value::Null(),
        Value::Ref(doc.AddString("s")), Value::Null(), Value::Null()};
    // One null already stands alone between the UInt64 and the string. The two at the end of the
    // list join these 260 into a run of 262, more than a one-byte count can hold.
    for (int i = 0; i < 260; ++i) values.push_back(Value::Null());
    doc.SetRoot(doc.AddArray(ArrayKind::Object, MemberType::Object(), values));
    Save(dir, "primitives.bin", Writer::Write(doc));
    return 0;
}
