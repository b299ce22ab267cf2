// libFuzzer target: any bytes through the reader, the text dump, the writer and the record
// mapping. Anything but a clean NrbfException (a crash, a sanitizer report, a hang, a huge
// allocation) is a finding.
#include "engine/nrbf/Codec.h"
#include "engine/nrbf/TextDump.h"

#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace {

enum class FuzzKind : std::int32_t { A = 0, B = 1 };

struct FuzzItem {
    std::int32_t A = 0;
    std::optional<std::string> B;
};

struct FuzzRecord {
    std::int32_t Count = 0;
    std::int64_t Big = 0;
    bool Flag = false;
    std::optional<std::string> Name;
    FuzzItem Inner;
    std::vector<std::int32_t> Numbers;
    std::vector<FuzzItem> Items;
    std::map<std::int32_t, std::map<FuzzKind, std::string>> Nested;
    std::set<std::int32_t> Ids;
    FuzzKind Kind = FuzzKind::A;
    float Score = 0;
};

} // namespace

template <> struct Engine::Nrbf::NrbfTraits<FuzzKind> {
    static TypeRef Type() { return TypeRef::Enum("Client.FakeKind", std::string(GameLibraryName)); }
};
template <> struct Engine::Nrbf::NrbfTraits<FuzzItem> {
    static TypeRef Type() { return TypeRef::Class("Client.FakeInner", std::string(GameLibraryName)); }
    static void Write(ClassWriter& w, const FuzzItem& v) { w.Member("A", v.A).Member("B", v.B); }
    static void Read(const ClassReader& r, FuzzItem& v) {
        r.Member("A", v.A);
        r.Member("B", v.B);
    }
};
template <> struct Engine::Nrbf::NrbfTraits<FuzzRecord> {
    static TypeRef Type() { return TypeRef::Class("Client.FakeRecord", std::string(GameLibraryName)); }
    static void Write(ClassWriter& w, const FuzzRecord& v) {
        w.Member("Count", v.Count).Member("Big", v.Big).Member("Flag", v.Flag).Member("Name", v.Name).Member("Inner", v.Inner)
            .Member("Numbers", v.Numbers).Member("Items", v.Items).Member("Nested", v.Nested).Member("Ids", v.Ids)
            .Member("Kind", v.Kind).Member("Score", v.Score);
    }
    static void Read(const ClassReader& r, FuzzRecord& v) {
        r.Member("Count", v.Count);
        r.Member("Big", v.Big);
        r.Member("Flag", v.Flag);
        r.Member("Name", v.Name);
        r.Member("Inner", v.Inner);
        r.Member("Numbers", v.Numbers);
        r.Member("Items", v.Items);
        r.Member("Nested", v.Nested);
        r.Member("Ids", v.Ids);
        r.Member("Kind", v.Kind);
        r.Member("Score", v.Score);
    }
};

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace Engine::Nrbf;
    const std::span<const std::uint8_t> bytes(data, size);
    try {
        const Document doc = Reader::Read(bytes);
        (void)TextDump::Write(doc);
        try {
            // What was read must write and read back.
            const auto again = Writer::Write(doc);
            (void)Reader::Read(again);
        } catch (const Engine::ArgumentException&) {
            // A graph whose values do not fit their declared members is refused by the writer.
        }
        (void)Deserialize<FuzzRecord>(bytes);
    } catch (const NrbfException&) {
    }
    return 0;
}
