/*
 * Supplies a record that mixes primitives, strings, a nested record, collections and an enum, with
 * the traits that map it to named class members. Serialize goes through Write and Deserialize
 * through Read, so both must use the same member names. The order in Write matters as well, since
 * the interop tests compare the resulting bytes with the runtime's. The defaulted equality
 * operators let a test check a whole round trip in one comparison.
 */
#pragma once
// The C++ side of the test records in interop/FakeRecords.cs, described through NrbfTraits as
// the game's save records are.
#include "engine/nrbf/Codec.h"

#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace NrbfTest {

// The gap before Far shows that the number itself is stored: Far is fourth in the list but must
// come back as 40.
enum class FakeKind : std::int32_t { None = 0, Red = 1, Blue = 2, Far = 40 };

struct FakeInner {
    std::int32_t A = 0;
    // An unset optional stands for a null string, which is distinct from an empty one.
    std::optional<std::string> B;
    bool operator==(const FakeInner&) const = default;
};

// A new field needs a line in both Write and Read: equality covers every member, so a non-default
// value that is not carried over breaks the round trip.
struct FakeRecord {
    std::int32_t Count = 0;
    std::int64_t Big = 0;
    bool Flag = false;
    std::optional<std::string> Name;
    std::optional<std::string> Missing;
    FakeInner Inner;
    std::vector<std::int32_t> Numbers;
    std::vector<FakeInner> Items;
    std::map<std::int32_t, std::optional<std::string>> Labels;
    std::map<std::int32_t, std::map<FakeKind, std::optional<std::string>>> Nested;
    std::set<std::int32_t> Ids;
    FakeKind Kind = FakeKind::None;
    float Score = 0;
    std::int32_t Level = 0;
    bool operator==(const FakeRecord&) const = default;
};

// The values of the "fake" case of FakeRecords.cs.
inline FakeRecord FullFake() {
    FakeRecord r;
    r.Count = -7;
    // The cast must come before the shift, as shifting a 32-bit int by 40 is undefined. The
    // result, 1099511627776, does not fit in 32 bits.
    r.Big = std::int64_t(1) << 40;
    r.Flag = true;
    r.Name = "Вантор ✅";
    r.Inner = {3, "inner"};
    r.Numbers = {1, 2, 3, 4, 5};
    r.Items = {{10, "ten"}, {11, std::nullopt}};
    r.Labels = {{2, "two"}, {5, "five"}};
    r.Nested[7] = {{FakeKind::Blue, "0,0,1"}, {FakeKind::Far, "Gloss"}};
    // Stores key 8 with an empty inner map, which is not the same as leaving the key out.
    r.Nested[8] = {};
    r.Ids = {10, 20, 30};
    r.Kind = FakeKind::Blue;
    r.Score = 2.5f;
    r.Level = 12;
    return r;
}

} // namespace NrbfTest

template <> struct Engine::Nrbf::NrbfTraits<NrbfTest::FakeKind> {
    static TypeRef Type() { return TypeRef::Enum("Client.FakeKind", std::string(GameLibraryName)); }
};

template <> struct Engine::Nrbf::NrbfTraits<NrbfTest::FakeInner> {
    static TypeRef Type() { return TypeRef::Class("Client.FakeInner", std::string(GameLibraryName)); }
    static void Write(ClassWriter& w, const NrbfTest::FakeInner& v) { w.Member("A", v.A).Member("B", v.B); }
    static void Read(const ClassReader& r, NrbfTest::FakeInner& v) {
        r.Member("A", v.A);
        r.Member("B", v.B);
    }
};

template <> struct Engine::Nrbf::NrbfTraits<NrbfTest::FakeRecord> {
    static TypeRef Type() { return TypeRef::Class("Client.FakeRecord", std::string(GameLibraryName)); }
    static void Write(ClassWriter& w, const NrbfTest::FakeRecord& v) {
        w.Member("Count", v.Count).Member("Big", v.Big).Member("Flag", v.Flag).Member("Name", v.Name)
            .Member("Missing", v.Missing).Member("Inner", v.Inner).Member("Numbers", v.Numbers)
            .Member("Items", v.Items).Member("Labels", v.Labels).Member("Nested", v.Nested).Member("Ids", v.Ids)
            .Member("Kind", v.Kind).Member("Score", v.Score)
            // An auto-property is stored under its compiler-made backing field.
            .Member("<Level>k__BackingField", v.Level);
    }
    static void Read(const ClassReader& r, NrbfTest::FakeRecord& v) {
        r.Member("Count", v.Count);
        r.Member("Big", v.Big);
        r.Member("Flag", v.Flag);
        r.Member("Name", v.Name);
        r.Member("Missing", v.Missing);
        r.Member("Inner", v.Inner);
        r.Member("Numbers", v.Numbers);
        r.Member("Items", v.Items);
        r.Member("Labels", v.Labels);
        r.Member("Nested", v.Nested);
        r.Member("Ids", v.Ids);
        r.Member("Kind", v.Kind);
        r.Member("Score", v.Score);
        // Must repeat the exact string used in Write, since members are looked up by name.
        r.Member("<Level>k__BackingField", v.Level);
    }
};
