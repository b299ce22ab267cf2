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
    Value Comparer(const TypeRef& key);
    Value Array(const TypeRef& element, std::vector<Value> items);

    Document& doc_;
    std::map<std::string, ObjectIndex> comparers_;
    std::map<std::string, ObjectIndex> emptyArrays_;
};

} // namespace Engine::Nrbf
