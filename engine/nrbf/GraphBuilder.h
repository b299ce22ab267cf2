#pragma once
// Builds a Document the way the .NET runtime lays out the same objects: strings, enums and the
// library collections (List<T>, Dictionary<K,V>, HashSet<T>) in their standard serialised form,
// including the details .NET readers and byte-for-byte comparisons depend on: list capacity
// growth, the prime hash sizes, and the runtime's shared comparer and empty-array singletons.
#include "engine/nrbf/Document.h"
#include "engine/nrbf/TypeRef.h"

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace Engine::Nrbf {

class GraphBuilder {
public:
    // Does not own `document`, which must outlive the builder.
    explicit GraphBuilder(Document& document) : doc_(document) {}

    Document& Doc() { return doc_; }

    Value String(std::string_view text);
    Value NullableString(const std::optional<std::string>& text);
    // An enum value: a value-type instance with the one member "value__".
    Value Enum(const TypeRef& type, std::int64_t value);
    // The zero value of a type: 0 for primitives, the zero enum, null for reference types.
    Value DefaultOf(const TypeRef& type);

    // A class instance from parallel member lists (see ClassWriter for the usual way).
    Value Instance(const TypeRef& type, std::vector<std::string> names, std::vector<MemberType> types, std::vector<Value> values);
    // The class entry the last instance of `type` used, if any, and an instance of a known entry:
    // what lets ClassWriter skip building a layout it has already seen.
    std::optional<std::uint32_t> LastLayout(const TypeRef& type) const;
    Value InstanceOf(std::uint32_t classIndex, std::vector<Value> values);

    // `capacity` defaults to what adding the items one by one gives (0, 4, 8, 16 …); a list
    // copied from another collection has exactly its count. `_version` counts the adds.
    Value List(const TypeRef& element, std::vector<Value> items, std::optional<std::size_t> capacity = {});
    // Entries in insertion order, which is the order the runtime enumerates and writes them.
    Value Dictionary(const TypeRef& key, const TypeRef& value, std::vector<std::pair<Value, Value>> entries);
    Value HashSet(const TypeRef& element, std::vector<Value> items);

    // The hash size the runtime reaches after `count` adds to a new Dictionary or HashSet.
    static std::size_t HashSizeFor(std::size_t count);
    // The capacity a List reaches after `count` adds.
    static std::size_t ListCapacityFor(std::size_t count);

private:
    // What a collection of one element type always looks like, worked out once per document:
    // the type names are long and their layouts never change.
    struct ArrayShape {
        ArrayKind Kind = ArrayKind::Binary;
        MemberType Element;     // the array record's element type
        MemberType Member;      // the declared type of a member holding such an array
    };
    struct ListShape {
        ArrayShape Items;
        std::uint32_t Class = 0;
    };
    struct MapShape { // Dictionary and HashSet
        TypeRef Type;
        MemberType ComparerMember;
        ArrayShape Entries;      // KeyValuePair[] or T[]
        TypeRef Pair;            // Dictionary only
        std::uint32_t PairClass = 0;
        std::optional<std::uint32_t> EmptyClass, FilledClass;
    };

    Value Comparer(const TypeRef& key);
    ArrayShape ShapeOfArray(const TypeRef& element) const;
    const ListShape& ShapeOfList(const TypeRef& element);
    MapShape& ShapeOfDictionary(const TypeRef& key, const TypeRef& value);
    MapShape& ShapeOfHashSet(const TypeRef& element);
    Value Array(const ArrayShape& shape, std::vector<Value> items);
    // Instance of a collection whose layout is either empty or filled.
    Value Collection(MapShape& shape, bool filled, std::vector<std::string> names, std::vector<MemberType> types,
                     std::vector<Value> values);

    Document& doc_;
    std::map<std::string, ObjectIndex> comparers_;
    std::map<std::string, ObjectIndex> emptyArrays_;
    std::unordered_map<std::string, std::uint32_t> lastLayout_;
    std::unordered_map<std::string, ListShape> lists_;
    std::unordered_map<std::string, std::unordered_map<std::string, MapShape>> dictionaries_; // key, value names
    std::unordered_map<std::string, MapShape> hashSets_;
};

} // namespace Engine::Nrbf
