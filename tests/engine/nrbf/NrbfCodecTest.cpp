// Records through NrbfTraits: round trips, the runtime's collection forms, and the errors a
// foreign or damaged graph gives when the game materialises it.
#include "tests/engine/nrbf/FakeRecord.h"

#include "engine/nrbf/TextDump.h"

#include <gtest/gtest.h>

using namespace Engine::Nrbf;
using NrbfTest::FakeInner;
using NrbfTest::FakeRecord;

namespace {

// A record that can contain itself, for the cycle and depth guards.
struct Node {
    std::int32_t V = 0;
    std::vector<Node> Children;
};

} // namespace

template <> struct Engine::Nrbf::NrbfTraits<Node> {
    static TypeRef Type() { return TypeRef::Class("Client.Node", std::string(GameLibraryName)); }
    static void Write(ClassWriter& w, const Node& v) { w.Member("V", v.V).Member("Children", v.Children); }
    static void Read(const ClassReader& r, Node& v) {
        r.Member("V", v.V);
        r.Member("Children", v.Children);
    }
};

TEST(NrbfCodec, RecordsRoundTrip) {
    for (const FakeRecord& r : {NrbfTest::FullFake(), FakeRecord{}}) EXPECT_EQ(Deserialize<FakeRecord>(Serialize(r)), r);
}

TEST(NrbfCodec, CollectionSizesFollowTheRuntime) {
    struct Row {
        std::size_t count, listCapacity, hashSize;
    };
    for (const Row& row : std::vector<Row>{{0, 0, 0}, {1, 4, 3}, {3, 4, 3}, {4, 4, 7}, {5, 8, 7}, {8, 8, 17},
                                           {17, 32, 17}, {18, 32, 37}, {40, 64, 89}, {100, 128, 197}}) {
        EXPECT_EQ(GraphBuilder::ListCapacityFor(row.count), row.listCapacity) << row.count;
        EXPECT_EQ(GraphBuilder::HashSizeFor(row.count), row.hashSize) << row.count;
    }
}

TEST(NrbfCodec, GraphSharesWhatTheRuntimeShares) {
    const Document doc = Reader::Read(Serialize(NrbfTest::FullFake()));
    const ObjectIndex root = doc.Root();
    auto member = [&](ObjectIndex o, const char* name) { return doc.FindMember(o, name)->AsObject(); };
    // One EqualityComparer<int> for every int-keyed collection; enum keys use the enum comparer.
    EXPECT_EQ(member(member(root, "Labels"), "Comparer"), member(member(root, "Ids"), "Comparer"));
    const ObjectIndex nested = member(root, "Nested");
    const ObjectIndex paint = doc.At(member(nested, "KeyValuePairs")).Values[0].AsObject();
    EXPECT_EQ(doc.ClassOf(member(member(paint, "value"), "Comparer")).Name,
              "System.Collections.Generic.EnumEqualityComparer`1[[Client.FakeKind, " + std::string(GameLibraryName) + "]]");
    // The empty dictionary records no KeyValuePairs; the list keeps its spare capacity.
    const ObjectIndex empty = doc.At(member(nested, "KeyValuePairs")).Values[1].AsObject();
    EXPECT_EQ(doc.FindMember(member(empty, "value"), "KeyValuePairs"), nullptr);
    EXPECT_EQ(doc.At(member(member(root, "Numbers"), "_items")).Values.size(), 8u);
    // The second FakeInner reuses the first one's metadata: one class entry for three instances.
    std::size_t inner = 0;
    for (std::size_t i = 0; i < doc.ClassCount(); ++i) inner += doc.Class(static_cast<std::uint32_t>(i)).Name == "Client.FakeInner";
    EXPECT_EQ(inner, 1u);

    // Two empty List<int>s share the runtime's one empty array.
    Document two;
    GraphBuilder b(two);
    const Value a = b.List(TypeRef::Of(PrimitiveType::Int32), {});
    const Value c = b.List(TypeRef::Of(PrimitiveType::Int32), {});
    EXPECT_EQ(two.FindMember(a.AsObject(), "_items")->AsObject(), two.FindMember(c.AsObject(), "_items")->AsObject());
}

TEST(NrbfCodec, MissingMembersKeepTheirValueAndUnknownOnesAreIgnored) {
    // A FakeInner stored by an older build: "B" only, plus a member this build no longer has.
    Document doc;
    GraphBuilder b(doc);
    const Value v = b.Instance(NrbfTraits<FakeInner>::Type(), {"Old", "B"}, {MemberType::Of(PrimitiveType::Int32), MemberType::String()},
                               {Value::Of(Primitive::FromInt32(9)), b.String("kept")});
    GraphReader reader(doc);
    FakeInner out{42, std::nullopt};
    Codec<FakeInner>::Read(reader, v, out);
    EXPECT_EQ(out, (FakeInner{42, "kept"}));
}

TEST(NrbfCodec, ForeignGraphsGiveErrorsNamingThePlace) {
    auto error = [](auto&& read) -> std::string {
        try {
            read();
        } catch (const NrbfException& e) {
            return e.what();
        }
        return "<no error>";
    };
    // Another root class.
    EXPECT_EQ(error([] { Deserialize<FakeRecord>(Serialize(FakeInner{})); }),
              "found class 'Client.FakeInner' where class 'Client.FakeRecord' is expected");

    // A member of another type.
    Document doc;
    GraphBuilder b(doc);
    const Value wrong = b.Instance(NrbfTraits<FakeInner>::Type(), {"A"}, {MemberType::String()}, {b.String("3")});
    GraphReader reader(doc);
    FakeInner out;
    EXPECT_EQ(error([&] { Codec<FakeInner>::Read(reader, wrong, out); }),
              "Client.FakeInner.A: found a string where a System.Int32 is expected");

    // A list whose _size claims more than its _items hold.
    Document list;
    GraphBuilder lb(list);
    const Value l = lb.List(TypeRef::Of(PrimitiveType::Int32), {Value::Of(Primitive::FromInt32(1))});
    list.At(l.AsObject()).Values[1] = Value::Of(Primitive::FromInt32(5));
    GraphReader lr(list);
    std::vector<std::int32_t> items;
    EXPECT_EQ(error([&] { Codec<std::vector<std::int32_t>>::Read(lr, l, items); }), "list _size 5 outside its _items of 4");
}

TEST(NrbfCodec, CyclesAndDeepChainsAreRefused) {
    // A node that lists itself among its children.
    Document doc;
    GraphBuilder b(doc);
    const TypeRef node = NrbfTraits<Node>::Type();
    const Value list = b.List(node, {Value::Null()});
    const Value self = b.Instance(node, {"V", "Children"}, {MemberType::Of(PrimitiveType::Int32), TypeRef::List(node).Member()},
                                  {Value::Of(Primitive::FromInt32(1)), list});
    doc.At(doc.FindMember(list.AsObject(), "_items")->AsObject()).Values[0] = self;
    doc.SetRoot(self.AsObject());
    const auto bytes = Writer::Write(doc);
    EXPECT_NO_THROW(TextDump::Write(Reader::Read(bytes)));
    try {
        Deserialize<Node>(bytes);
        ADD_FAILURE() << "a cycle was accepted";
    } catch (const NrbfException& e) {
        EXPECT_NE(std::string(e.what()).find("cyclic reference"), std::string::npos) << e.what();
    }

    // A chain of 100 nodes passes the reader (lists are references, not nesting) but not the
    // materialising depth limit.
    Node chain;
    Node* tip = &chain;
    for (int i = 0; i < 100; ++i) {
        tip->Children.emplace_back();
        tip = &tip->Children.back();
    }
    try {
        Deserialize<Node>(Serialize(chain));
        ADD_FAILURE() << "a 100-deep chain was accepted";
    } catch (const NrbfException& e) {
        EXPECT_NE(std::string(e.what()).find("nested deeper than 64"), std::string::npos) << e.what();
    }
}
